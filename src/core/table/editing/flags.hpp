#pragma once

#include <string>
#include <string_view>

namespace velaqua {

/// The next value of a "Piper" cell on a double click: empty, "CAL", "C", "A", "L", "CA",
/// "CL", "AL", then empty again. Any other content is left as it is.
std::string piper_suivant(std::string_view cell);

/// The letters of a "Piper" cell in their fixed order C, A, L; other characters are dropped.
std::string piper_normalise(std::string_view cell);

/// Toggles one label letter ("C", "A" or "L") of a "Piper" cell, then normalises it.
std::string piper_bascule_lettre(std::string_view cell, char lettre);

/// "oui" becomes empty, anything else "oui" (the "Korjinski", "Stat" and "Phreeq" marks).
std::string bascule_oui(std::string_view cell);

/// The "XY" cell: its first "|"-field becomes "oui", or five spaces when it was "oui"; the
/// other fields are kept.
std::string bascule_xy(std::string_view cell);

/// The "Groupe" cell on a double click: the selected group number, or empty when the cell
/// already holds it.
std::string bascule_groupe(std::string_view cell, int groupe_selectionne);

/// What typing leaves in a "Groupe" cell: its digits only.
std::string chiffres_seulement(std::string_view text);

/// How many columns are frozen after a double click on the header of column `colonne`
/// (0 "n" … 4 "Groupe"): that column and the ones before it, or one fewer when exactly those
/// were frozen already. Other columns leave `figees` unchanged.
int colonnes_figees_apres_double_clic(int colonne, int figees);

} // namespace velaqua
