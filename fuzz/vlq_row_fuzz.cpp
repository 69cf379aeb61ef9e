// The row-line rule must read any line, and a row written from what was read must read back
// to the same cells.
#include "io/vlq_row.hpp"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view line(reinterpret_cast<const char*>(data), size);
    const auto cells = velaqua::lire_ligne_vlq(line);
    bool line_break = false;
    for (const auto& cell : cells) {
        line_break = line_break || cell.find_first_of("\r\n") != std::string::npos;
    }
    if (!cells.empty() && !line_break &&
        velaqua::lire_ligne_vlq(velaqua::ecrire_ligne_vlq(cells)) != cells) {
        __builtin_trap();
    }
    return 0;
}
