// PHREEQC's output is another program's text (and a user may point the program at any file):
// any content must give a summary and an index table, every row with one cell per mineral.
#include "io/phreeqc_output.hpp"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto summary = velaqua::resume_phreeqc(text);
    const auto table =
        velaqua::extract_saturation_indices(summary, velaqua::default_minerals(), "nom");
    for (const auto& row : table.rows) {
        if (row.indices.size() != table.minerals.size()) {
            std::abort();
        }
    }
    (void)velaqua::phreeqc_error_lines({text});
    return 0;
}
