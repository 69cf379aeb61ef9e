// Analyser printouts come from instruments and from users' hands: whatever the reader accepts
// or refuses, it must not crash, and what it accepts must fill a table.
#include "base/diagnostics.hpp"
#include "io/prn_file.hpp"
#include "table/analysis_table.hpp"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    velaqua::Diagnostics diagnostics;
    velaqua::DiagnosticScope scope(diagnostics);
    // The first byte chooses the options, the rest is the file.
    const unsigned choice = data[0];
    velaqua::PrnOptions options;
    options.avec_etalons = (choice & 1U) != 0;
    options.dilutions_fin = (choice & 2U) != 0;
    options.absorbance = (choice & 4U) != 0;
    options.calcul = static_cast<velaqua::PrnCalcul>((choice >> 3U) % 3U);
    options.facteur_global = 1 + static_cast<int>((choice >> 5U) & 3U);
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    const velaqua::PrnLecture lecture = velaqua::lire_prn_texte(text, "fuzz.prn", options);
    if (lecture.outcome.ok()) {
        velaqua::AnalysisTable table;
        velaqua::remplir_table_prn(lecture, table);
    }
    return 0;
}
