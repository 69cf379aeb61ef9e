#pragma once

// Per-diagram label flags kept in the analysis table: the "Piper" column holds the letters
// C (cation triangle), A (anion triangle) and L (diamond), the "XY" column "oui" or nothing.

#include <string>
#include <string_view>

namespace velaqua {

/// Whether the cell asks for the label at a place: it contains the upper-case letter.
bool sigle_affiche(std::string_view cell, char lettre);

/// Upper-cased, reduced to the letters C, A and L it contains, in that order ("LCA" → "CAL",
/// "ac" → "CA").
std::string normaliser_sigles(std::string_view cell);

/// Single-sample edits: the trimmed cell with the letter appended at the end (unless already
/// there), or without its first occurrence; the order is kept ("L" + C gives "LC").
std::string ajouter_sigle(std::string_view cell, char lettre);
std::string retirer_sigle(std::string_view cell, char lettre);

/// Batch edit of a "Piper" cell: normalised, then the letter added or removed. Normalising
/// first makes hiding work on cells typed in lower case ("lac" hidden in the diamond gives
/// "CA", not "CAL").
std::string sigle_par_lot(std::string_view cell, char lettre, bool afficher);

} // namespace velaqua
