// Thermodynamic database files and saved constants come from users and must never crash the
// readers, nor make the log K evaluation fail.
#include "base/diagnostics.hpp"
#include "base/text_file.hpp"
#include "chem/constants_database.hpp"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const auto text = velaqua::decode_text(bytes);
    velaqua::Diagnostics diagnostics;
    velaqua::DiagnosticScope scope(diagnostics);
    velaqua::ConstantsTable database;
    velaqua::traite_wateq4f(database, text.text);
    velaqua::ConstantsTable saved;
    velaqua::lire_wateq4f_comma_texte(saved, text.text);
    for (auto* table : {&database, &saved}) {
        (void)table->calcul_tous_les_KT(10);
        (void)table->f_log("Ki13", 298.15);
    }
    return 0;
}
