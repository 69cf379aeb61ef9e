// .xls files: the compound-file walk and the BIFF8 records read for the formula results and
// the merged areas (the rest of the file goes to libfreexl) must never crash nor loop.
#include "io/workbook/xls_formulas.hpp"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto complements =
        velaqua::lire_complements_xls(std::span<const std::uint8_t>(data, size), 100'000);
    std::size_t total = 0;
    for (const auto& cell : complements.cellules) {
        total += cell.text.size();
    }
    for (const auto& area : complements.fusions) {
        total += static_cast<std::size_t>(area.range.last_row - area.range.first_row);
    }
    (void)total;
    return 0;
}
