#include "io/balance_export.hpp"

#include "table/analysis_table.hpp"
#include "table/text_fields.hpp"

#include <array>
#include <string_view>

namespace velaqua {

namespace {

constexpr std::array<std::string_view, 8> description = {"Nom", "Libellé", "Date", "T°C",
                                                         "pH",  "c25°C",   "O2",   "c25Lab"};
constexpr std::array<std::string_view, 15> ions = {"HCO3", "F",   "Cl",  "NO2", "Br",
                                                   "NO3",  "PO4", "SO4", "Na",  "NH4",
                                                   "K",    "Mg",  "Ca",  "TOC", "SiO2"};

std::string joined(const std::vector<std::string>& fields) {
    std::string line;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        line += (i > 0 ? "\t" : "") + fields[i];
    }
    return line;
}

} // namespace

std::vector<std::string> exporter_modele_balance(const AnalysisTable& table,
                                                 const SpeciesTable& species, ChoixValeur choix,
                                                 bool intitule) {
    std::vector<std::string> lines;
    if (intitule) {
        std::vector<std::string> header(description.begin(), description.end());
        for (const auto ion : ions) {
            header.push_back(std::string(ion) + "[" + libelle_unite(choix, ion) + "]");
        }
        lines.push_back(joined(header));
    }
    for (int row = 1; row <= table.analysis_count(); ++row) {
        std::vector<std::string> fields;
        fields.reserve(description.size() + ions.size());
        for (const auto header : description) {
            fields.emplace_back(table.cell(row, table.find_column(header)));
        }
        for (const auto ion : ions) {
            const int column = table.find_column(ion);
            if (column < 0) {
                fields.push_back("problème <" + std::string(ion) + ">");
            } else if (colonne_ion_export(table, column)) {
                fields.push_back(valeur_ion(table.cell(row, column), ion, choix, species));
            } else {
                fields.push_back(valeur_champ(table.cell(row, column), champ_choisi(choix)));
            }
        }
        lines.push_back(joined(fields));
    }
    return lines;
}

} // namespace velaqua
