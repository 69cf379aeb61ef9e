#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace velaqua {

/// Cuts one line of the comma notation of the constants file into cells: cells are separated
/// by a comma or by any run of whitespace (characters up to the space); a cell between double
/// quotes may hold spaces and commas, a doubled quote standing for one; two commas in a row
/// give an empty cell, whitespace alone never does.
std::vector<std::string> lire_ligne_virgules(std::string_view line);

/// Joins cells with commas, quoting (and doubling inner quotes in) every cell that holds a
/// space, a control character, a comma or a double quote.
std::string ecrire_ligne_virgules(const std::vector<std::string>& cells);

} // namespace velaqua
