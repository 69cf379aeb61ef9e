#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace velaqua {

/// A cell value libfreexl leaves out: the stored result of a formula, or a boolean.
struct XlsCellOverlay {
    int sheet = 0; ///< index among the worksheets, from 0
    int row = 0;   ///< from 1
    int column = 0;
    std::string text;
};

/// The formula results and booleans of a BIFF8 workbook (.xls), read from its compound file
/// ("Workbook" stream): numbers in their general display, strings, "VRAI"/"FAUX" and error
/// texts. Anything malformed ends the walk with what was found so far; at most `max_cells`
/// values are returned.
std::vector<XlsCellOverlay> lire_resultats_formules_xls(std::span<const std::uint8_t> file,
                                                        std::size_t max_cells);

} // namespace velaqua
