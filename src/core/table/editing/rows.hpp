#pragma once

#include <optional>
#include <string_view>

namespace velaqua {

class AnalysisTable;

/// Inserts an empty analysis before grid row `row` (`avant`) or after it; a table without
/// analyses uses its empty row. Returns the row of the new analysis.
int inserer_analyse(AnalysisTable& table, int row, bool avant);

enum class Suppression {
    courante,     ///< the current analysis only
    vers_le_bas,  ///< the current analysis and every one below it
    vers_le_haut, ///< the current analysis and every one above it
};

/// Deletes analyses around grid row `row`; at least one empty row always remains.
/// Returns false (and changes nothing) when the row holds no analysis.
bool effacer_analyse(AnalysisTable& table, int row, Suppression mode);

enum class Tri { alpha_croissant, alpha_decroissant, nombre_croissant, nombre_decroissant };

/// Sorts the analyses on one column: the alphabetic modes compare the texts byte by byte,
/// the numeric ones `lire_nombre` of the cells, or the dates on the "Date" column (an empty
/// date sorts as day 0). Equal keys may change order. A date that cannot be read is reported
/// with its row and the table is left unchanged (returns false).
bool trier(AnalysisTable& table, int column, Tri mode);

/// The first row after (`vers_le_bas`) or before `from_row` whose "Nom" or "Libellé" holds
/// the trimmed text, compared in upper case.
std::optional<int> rechercher(const AnalysisTable& table, std::string_view text, int from_row,
                              bool vers_le_bas);

} // namespace velaqua
