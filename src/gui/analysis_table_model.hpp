#pragma once

#include "table/editing/cell_entry.hpp"

#include <QAbstractTableModel>
#include <functional>

namespace velaqua {
class AnalysisTable;
}

namespace velaqua::gui {

/// The analysis table as a Qt model: model row r is analysis row r + 1 (the header row is
/// the horizontal header). Edits go through the table's entry rule (`saisir_cellule`).
class AnalysisTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    AnalysisTableModel(AnalysisTable& table, MasseMolaire masse_molaire, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

    /// Whether the grid accepts typing in every column (global mode) or only in "Groupe".
    void set_saisie_globale(bool value) { saisie_globale_ = value; }
    [[nodiscard]] bool saisie_globale() const { return saisie_globale_; }

    /// Tells the views that the table changed under them (rows inserted, sorted, read).
    void recharger();
    /// Tells the views that one cell changed.
    void cellule_modifiee(int table_row, int column);
    /// Tells the views that the cells of one analysis changed (it was calculated again).
    void ligne_modifiee(int table_row);

    /// The help line a header shows as its tooltip, under its full text.
    void set_aide_entete(std::function<QString(int column)> aide) {
        aide_entete_ = std::move(aide);
    }

    AnalysisTable& table() { return table_; }
    const AnalysisTable& table() const { return table_; }

signals:
    /// A cell was changed through the grid (table row, column).
    void modifiee(int table_row, int column);

private:
    AnalysisTable& table_;
    MasseMolaire masse_molaire_;
    std::function<QString(int)> aide_entete_;
    bool saisie_globale_ = false;
    int last_row_count_ = 0;
    int last_column_count_ = 0;
};

} // namespace velaqua::gui
