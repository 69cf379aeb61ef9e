#include "table/editing/cell_entry.hpp"

#include "table/analysis_table.hpp"
#include "table/editing/flags.hpp"
#include "table/editing/formula.hpp"
#include "table/numbers.hpp"
#include "table/standard_columns.hpp"
#include "table/text_fields.hpp"

#include <algorithm>

namespace velaqua {

bool est_colonne_concentration(std::string_view header) {
    const auto& columns = colonnes_standard();
    const auto first = std::find(columns.begin(), columns.end(), premiere_colonne_ion);
    const auto last = std::find(columns.begin(), columns.end(), std::string_view("SiO2"));
    const std::string trimmed = ote_espaces(header);
    return std::find(first, last + 1, std::string_view(trimmed)) != last + 1;
}

std::string valeur_courante(const AnalysisTable& table, int row, int column) {
    const std::string_view cell = table.cell(row, column);
    if (est_colonne_concentration(table.header(column))) {
        return nombre_texte(lire_nombre(cell));
    }
    return std::string(cell);
}

std::string saisir_cellule(AnalysisTable& table, int row, int column, std::string_view text,
                           const MasseMolaire& masse_molaire) {
    if (column < 0 || column >= table.column_count() || row < 1) {
        return {};
    }
    if (table.analysis_count() == 0) {
        table.set_analysis_count(1);
        row = 1;
    }
    if (row >= table.row_count()) {
        return {};
    }
    const std::string header = ote_espaces(table.header(column));
    const int xy = table.find_column("XY");
    std::string stored;
    if (header == "Groupe") {
        stored = chiffres_seulement(text);
    } else if (xy >= 0 && column <= xy) {
        stored = std::string(text);
    } else {
        stored = traite_formule(text, masse_molaire ? masse_molaire(header) : 0.0);
    }
    table.set_cell(row, column, stored);
    return stored;
}

} // namespace velaqua
