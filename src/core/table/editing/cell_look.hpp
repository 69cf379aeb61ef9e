#pragma once

#include "table/text_fields.hpp"

#include <functional>

namespace velaqua {

class AnalysisTable;

/// How the main table paints one cell.
struct CellLook {
    Rgb background;
    Rgb text;
    bool bold = false;
};

inline constexpr Rgb couleur_grille{184, 252, 240};
inline constexpr Rgb couleur_panneau{243, 227, 195};

/// The fill colour of a group (1..30; anything else is slot 0, no group).
using CouleurGroupe = std::function<Rgb(int groupe)>;

/// The look of a header cell of the given column.
CellLook apparence_entete(const AnalysisTable& table, int column);

/// The look of data cell (row ≥ 1, column) given the current cell: the current cell, the rest
/// of the current row, group cells and "n" cells coloured by their group (text black or white
/// by luminance), the grid's default otherwise.
CellLook apparence_cellule(const AnalysisTable& table, int row, int column, int current_row,
                           int current_column, const CouleurGroupe& couleur_groupe);

} // namespace velaqua
