#include "diagrams/piper/piper_labels.hpp"

#include "table/analysis_table.hpp"
#include "table/text_fields.hpp"

namespace velaqua::piper {
namespace {

constexpr std::string_view marque_modifie = " (modifié)";

const char* colonne_sigle(Sigle sigle) {
    switch (sigle) {
    case Sigle::libelle:
        return "Libellé";
    case Sigle::nom:
        return "Nom";
    case Sigle::numero:
        return "n";
    case Sigle::date:
        return "Date";
    case Sigle::rien:
        break;
    }
    return nullptr;
}

} // namespace

char lettre_etiquette(Figure figure) {
    switch (figure) {
    case Figure::cations:
        return 'C';
    case Figure::anions:
        return 'A';
    case Figure::losange:
        break;
    }
    return 'L';
}

LabelReader::LabelReader(const AnalysisTable& table, Sigle sigle)
    : table_(table), sigle_(sigle), piper_column_(table.find_column("Piper")) {
    if (const char* header = colonne_sigle(sigle)) {
        column_ = table.find_column(header);
    }
}

std::string LabelReader::texte(int row) const {
    if (column_ < 0) {
        return {};
    }
    const std::string_view cell = table_.cell(row, column_);
    if (sigle_ == Sigle::numero || sigle_ == Sigle::date) {
        return ote_espaces(cell);
    }
    return std::string(cell);
}

std::string_view LabelReader::lettres(int row) const {
    return piper_column_ < 0 ? std::string_view{} : table_.cell(row, piper_column_);
}

std::string titre_selon_options(std::string_view titre, CationOption cations, AnionOption anions) {
    std::string out(titre);
    if (const auto at = out.find(marque_modifie); at != std::string::npos) {
        out.erase(at, marque_modifie.size());
    }
    if (cations != CationOption::ca_mg || anions != AnionOption::clno3_so4) {
        out += marque_modifie;
    }
    return out;
}

} // namespace velaqua::piper
