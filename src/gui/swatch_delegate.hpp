#pragma once

#include <QStyledItemDelegate>
#include <set>

namespace velaqua::gui {

/// Paints the colour cells of a grid (a group's fill and border) with their colour even on the
/// selected row, where the plain view would paint the selection over them: the selection shows
/// there as a frame instead.
class SwatchDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    SwatchDelegate(std::set<int> colonnes, QObject* parent);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

private:
    std::set<int> colonnes_;
};

} // namespace velaqua::gui
