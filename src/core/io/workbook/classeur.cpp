#include "base/text_file.hpp"
#include "io/language.hpp"
#include "io/workbook/workbook_import.hpp"

#include <algorithm>
#include <cctype>

namespace velaqua {

bool Classeur::ouvrir_classeur(const std::filesystem::path& path, int feuille,
                               std::string& erreur) {
    WorkbookResult result = lire_classeur(path);
    if (!result.ok()) {
        fermer_classeur();
        erreur = result.error;
        return false;
    }
    return ouvrir_classeur(std::move(*result.workbook), path, feuille, erreur);
}

bool Classeur::ouvrir_classeur(Workbook workbook, std::filesystem::path path, int feuille,
                               std::string& erreur) {
    if (feuille < 1 || feuille > static_cast<int>(workbook.sheets.size())) {
        fermer_classeur();
        erreur =
            message(1117) + path.string() + message(1118) + std::to_string(feuille) + " \n\n ...\n";
        return false;
    }
    workbook_ = std::move(workbook);
    path_ = std::move(path);
    feuille_ = feuille;
    return true;
}

const Worksheet* Classeur::feuille() const {
    return workbook_ ? &workbook_->sheets[static_cast<std::size_t>(feuille_ - 1)] : nullptr;
}

std::string Classeur::lire_cellule(int ligne, int colonne) const {
    const Worksheet* sheet = feuille();
    return sheet != nullptr ? sheet->cell(ligne, colonne) : std::string("???");
}

void Classeur::ecrire_cellule(int ligne, int colonne, std::string texte) {
    if (workbook_) {
        workbook_->sheets[static_cast<std::size_t>(feuille_ - 1)].set_cell(ligne, colonne,
                                                                           std::move(texte));
    }
}

void Classeur::fermer_classeur() {
    workbook_.reset();
}

std::vector<std::string> Classeur::noms_feuilles() const {
    return workbook_ ? workbook_->sheet_names() : std::vector<std::string>{};
}

std::vector<ApercuFeuille> apercu_classeur(const Workbook& workbook, int lignes, int colonnes) {
    std::vector<ApercuFeuille> apercu;
    for (const auto& sheet : workbook.sheets) {
        ApercuFeuille item{sheet.name(), sheet.last_row(), sheet.last_column(), {}};
        const int rows = std::min(lignes, sheet.last_row());
        const int columns = std::min(colonnes, sheet.last_column());
        for (int r = 1; r <= rows; ++r) {
            std::vector<std::string> row;
            row.reserve(static_cast<std::size_t>(columns));
            for (int c = 1; c <= columns; ++c) {
                row.push_back(sheet.cell(r, c));
            }
            item.premieres_lignes.push_back(std::move(row));
        }
        apercu.push_back(std::move(item));
    }
    return apercu;
}

ConvertisseurUnite convertisseur_unite(const AnalysisTable& table, ImportUnit unite,
                                       SpeciesLookup especes) {
    if (unite == ImportUnit::mg_l) {
        return {};
    }
    return [&table, unite, especes = std::move(especes)](std::string_view valeur,
                                                         std::string_view colonne) {
        return convertir_unite(valeur, table.find_column(colonne), table, unite, especes);
    };
}

bool est_fichier_classeur(const std::string& path) {
    std::string extension = std::filesystem::path(path).extension().string();
    for (auto& c : extension) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return extension == ".xlsx" || extension == ".xls" || extension == ".ods";
}

void JournalImport::commencer(const std::filesystem::path& path) {
    path_ = path;
    lignes_ = {message(840), ""};
    erreurs_ = 0;
}

void JournalImport::ajouter(int ligne, std::string_view colonne) {
    lignes_.push_back(message(841) + " " + std::to_string(ligne) + " : " + std::string(colonne) +
                      " = " + message(842));
    ++erreurs_;
}

bool JournalImport::terminer() {
    if (!path_.empty()) {
        if (auto error = write_text_file_atomic(path_, lignes_)) {
            report_diagnostic(Severity::warning, *error);
        }
    }
    return erreurs_ > 0;
}

} // namespace velaqua
