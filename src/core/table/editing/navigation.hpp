#pragma once

namespace velaqua {

class AnalysisTable;

/// The navigation buttons over the table's columns.
enum class Navigation { debut, gauche, cations, anions, droite, fin };

/// The first visible (scrolled) column after a navigation command, given the one shown now and
/// the number of frozen columns: the first free column, 10 columns either way (never into the
/// frozen columns, at most column count - 9 to the right), "Ca" or "HCO3" first, or the last
/// 26 columns. The result is always a column of the table right of the frozen ones.
int colonne_apres_navigation(const AnalysisTable& table, Navigation commande, int premiere,
                             int colonnes_figees);

} // namespace velaqua
