// Writes the model workbooks into a directory (share/velaqua in the repository):
//   make_workbook_models share/velaqua
#include "io/outcome_text.hpp"
#include "io/workbook/model_workbooks.hpp"

#include <filesystem>
#include <iostream>
#include <string>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: make_workbook_models DIRECTORY\n";
        return 2;
    }
    const std::filesystem::path directory(argv[1]);
    int status = 0;
    for (const auto& model : velaqua::modeles_classeur()) {
        const auto path = directory / (std::string(model.nom) + ".xlsx");
        if (const velaqua::Outcome written = velaqua::ecrire_modele(model.nom, path);
            written.failed()) {
            std::cerr << velaqua::describe(written) << '\n';
            status = 1;
        } else {
            std::cout << path.string() << '\n';
        }
    }
    const auto formatting = directory / "oreHplus_NEW_à_renommer.xlsx";
    if (const velaqua::Outcome written = velaqua::ecrire_modele_formatage_bdh(formatting);
        written.failed()) {
        std::cerr << velaqua::describe(written) << '\n';
        status = 1;
    } else {
        std::cout << formatting.string() << '\n';
    }
    return status;
}
