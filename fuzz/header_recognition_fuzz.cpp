// Header recognition sees whatever a laboratory typed in its header cells: every rule must
// cope with any text, accents and broken UTF-8 included.
#include "base/text_file.hpp"
#include "io/column_recognition.hpp"
#include "io/text_import.hpp"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const velaqua::Correspondance correspondance("Ca,Calcium total,,Ca dissous\nCl,x\n");
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const auto lines = velaqua::split_lines(bytes);
    velaqua::GridSheet sheet;
    for (const auto line : lines) {
        std::vector<std::string> cells(1);
        for (const char c : line) {
            if (c == '\t') {
                cells.emplace_back();
            } else {
                cells.back() += c;
            }
        }
        sheet.add_row(std::move(cells));
    }
    velaqua::RecognitionContext ctx;
    ctx.correspondance = &correspondance;
    for (const auto target : velaqua::colonnes_import_texte()) {
        for (const auto line : lines) {
            (void)velaqua::intitule_reconnu(line, target, ctx);
        }
        (void)velaqua::chercher_colonne(sheet, target, 1, 3, true, ctx);
    }
    const auto nom = velaqua::chercher_intitule(sheet, "NOM");
    if (nom.trouve()) {
        (void)velaqua::message_confirmation_nom(sheet, nom.position);
    }
    (void)velaqua::chercher_intitule(sheet, "LIEU");
    (void)velaqua::deviner_colonne_nom(sheet, 1);
    (void)velaqua::detecter_presence_libelle(sheet, 1);
    (void)velaqua::normaliser_intitules_texte(bytes, correspondance);
    return 0;
}
