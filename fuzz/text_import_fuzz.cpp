// Laboratory text and CSV files come in every shape; any bytes must import or be refused
// with a message, never crash, and a refusal must leave the table as it was.
#include "base/diagnostics.hpp"
#include "io/text_import.hpp"
#include "table/decimal_separator.hpp"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const velaqua::Correspondance correspondance("Ca,Calcium total\nc25°C,EC\n");
    velaqua::set_separateur_decimal(size % 2 == 0 ? '.' : ',');
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    velaqua::Diagnostics diagnostics;
    velaqua::DiagnosticScope scope(diagnostics);
    velaqua::AnalysisTable table;
    table.set_analysis_count(1);
    table.set_cell(1, 1, "before");
    velaqua::TextImportOptions options;
    options.copies_de_travail = false;
    options.correspondance = &correspondance;
    options.unite = velaqua::ImportUnit::meq_l;
    options.especes = [](std::string_view) {
        return std::optional<velaqua::SpeciesData>(velaqua::SpeciesData{40.08, 2});
    };
    const auto result = velaqua::importer_texte(bytes, "fuzz.txt", table, options);
    if (!result.importe && table.cell(1, 1) != "before") {
        __builtin_trap();
    }
    return 0;
}
