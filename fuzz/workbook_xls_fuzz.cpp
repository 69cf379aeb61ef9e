// .xls files: the compound-file walk and the BIFF8 records read for the formula results
// (the rest of the file goes to libfreexl) must never crash nor loop.
#include "io/workbook/xls_formulas.hpp"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto cells =
        velaqua::lire_resultats_formules_xls(std::span<const std::uint8_t>(data, size), 100'000);
    std::size_t total = 0;
    for (const auto& cell : cells) {
        total += cell.text.size();
    }
    (void)total;
    return 0;
}
