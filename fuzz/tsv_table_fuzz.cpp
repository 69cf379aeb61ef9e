// Tab-separated tables come from users and other programs and must never crash the reader.
#include "base/diagnostics.hpp"
#include "base/text_file.hpp"
#include "io/table_file.hpp"
#include "io/tsv_table.hpp"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const auto text = velaqua::decode_text(bytes);
    velaqua::Diagnostics diagnostics;
    velaqua::DiagnosticScope scope(diagnostics);
    velaqua::AnalysisTable table;
    if (!velaqua::lire_tableau_tsv_texte(text.text, table, "fuzz.tsv")) {
        (void)velaqua::texte_tabule(table);
    }
    return 0;
}
