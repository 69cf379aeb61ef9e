// A .vlq file comes from anywhere (mail, old versions, other programs): any content must
// read without crashing, in both layouts, and whatever is read must save and read back.
#include "base/diagnostics.hpp"
#include "base/text_file.hpp"
#include "io/vlq_file.hpp"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    velaqua::Diagnostics diagnostics;
    velaqua::DiagnosticScope scope(diagnostics);
    velaqua::Workspace workspace;
    velaqua::VlqReadOptions options;
    options.complet = size % 2 == 0;
    options.conserver_groupes = [](const std::string&) { return true; };
    const auto text = velaqua::decode_text(bytes).text;
    const auto first = velaqua::lire_texte_vlq(text, "fuzz.vlq", workspace, options);
    if (first.lu) {
        velaqua::Workspace again;
        const auto second =
            velaqua::lire_texte_vlq(velaqua::texte_vlq(workspace), "again.vlq", again, options);
        if (!second.lu || again.table.analysis_count() != workspace.table.analysis_count()) {
            __builtin_trap();
        }
    }
    velaqua::AnalysisTable table;
    (void)velaqua::ajouter_texte_vlq(text, "fuzz.vlq", table);
    return 0;
}
