#pragma once

// The search of the constants window: a reaction found by its mineral or equilibrium text.

#include "chem/constants_table.hpp"

#include <optional>
#include <string_view>

namespace velaqua {

/// The first row after `from_row` (downward) or before it (upward) whose "minéral_ions" or
/// "équilibre" cell contains `text`, both upper-cased (ASCII letters) and the text trimmed;
/// nothing when no row holds it or the text is empty.
std::optional<int> rechercher_constante(const ConstantsTable& table, std::string_view text,
                                        int from_row, bool vers_le_bas);

} // namespace velaqua
