#pragma once

#include "table/editing/cell_look.hpp"

#include <QStyledItemDelegate>

namespace velaqua {
class AnalysisTable;
}

namespace velaqua::gui {

/// Paints the cells of the analysis table (colours of the current row and cell, group fills)
/// and gives the grid editor the table's typing rules: "." and "," type the locale decimal
/// separator, and in the computed columns releasing "M" ends the entry so "2m" is converted
/// at once.
class CellDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    CellDelegate(const AnalysisTable& table, CouleurGroupe couleur_groupe,
                 QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;

protected:
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    const AnalysisTable& table_;
    CouleurGroupe couleur_groupe_;
};

} // namespace velaqua::gui
