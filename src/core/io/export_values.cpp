#include "io/export_values.hpp"

#include "chem/species_table.hpp"
#include "table/analysis_table.hpp"
#include "table/numbers.hpp"
#include "table/numeric_view.hpp"
#include "table/standard_columns.hpp"
#include "table/text_fields.hpp"

#include <algorithm>
#include <array>

namespace velaqua {

namespace {

constexpr std::string_view derniere_colonne_ion_export = "SiO2";

} // namespace

int champ_choisi(ChoixValeur choix) {
    switch (choix) {
    case ChoixValeur::mg_l_et_meq_l:
    case ChoixValeur::mmol_l:
        return 1;
    default:
        return static_cast<int>(choix) + 1;
    }
}

std::string libelle_unite(ChoixValeur choix, std::string_view header) {
    static constexpr std::array<std::string_view, nombre_choix_valeur> units = {
        "mg/L", "meq/L", "coef activité", "activité (mmol/L)", "F.C.", "mg/L", "mmol/L"};
    if (choix == ChoixValeur::meq_l && ote_espaces(header) == "SiO2") {
        return "mmol/L";
    }
    return std::string(units.at(static_cast<std::size_t>(choix)));
}

std::string valeur_champ(std::string_view cell, int field) {
    const auto fields = std::count(cell.begin(), cell.end(), '|') + 1;
    return champ_cellule(cell, fields < field ? 1 : field);
}

bool colonne_ion_export(const AnalysisTable& table, int column) {
    const int first = table.find_column(premiere_colonne_ion);
    const int last = table.find_column(derniere_colonne_ion_export);
    return first >= 0 && last >= first && column >= first && column <= last;
}

std::string valeur_ion(std::string_view cell, std::string_view header, ChoixValeur choix,
                       const SpeciesTable& species) {
    if (choix != ChoixValeur::mmol_l) {
        return champ_cellule(cell, champ_choisi(choix));
    }
    const CellValue mg = read_cell_value(cell, 1);
    // g/mol
    const double molar_mass = species.valeur_espece('M', ote_espaces(header));
    if (mg.state == ValueState::absent || !(molar_mass > 0)) {
        return {};
    }
    // mmol/L
    const std::string text = ote_espaces(format_fixe(5, 5, mg.value / molar_mass));
    return mg.state == ValueState::below_limit ? "<" + text : text;
}

} // namespace velaqua
