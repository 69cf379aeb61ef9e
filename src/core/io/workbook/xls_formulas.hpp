#pragma once

#include "io/workbook/workbook.hpp"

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

/// A merged area of one worksheet (libfreexl does not give them either).
struct XlsMergedArea {
    int sheet = 0; ///< index among the worksheets, from 0
    MergedRange range;
};

/// What an .xls file holds beyond what libfreexl reads.
struct ComplementsXls {
    std::vector<XlsCellOverlay> cellules;
    std::vector<XlsMergedArea> fusions;
};

/// The formula results, booleans and merged areas of a BIFF8 workbook (.xls), read from its
/// compound file ("Workbook" stream): numbers in their general display, strings,
/// "VRAI"/"FAUX" and error texts; MERGECELLS ranges. Anything malformed ends the walk with
/// what was found so far; at most `max_cells` values and as many merged areas are returned.
ComplementsXls lire_complements_xls(std::span<const std::uint8_t> file, std::size_t max_cells);

} // namespace velaqua
