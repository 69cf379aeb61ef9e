#include "table/editing/column_actions.hpp"

#include "table/analysis_table.hpp"
#include "table/editing/selection_list.hpp"
#include "table/numbers.hpp"
#include "table/text_fields.hpp"

#include <array>
#include <string>
#include <string_view>

namespace velaqua {

namespace {

constexpr std::array<std::string_view, 10> colonnes_avec_action{
    "Libellé", "n", "Groupe", "Schoeller", "Stiff", "XY", "Korjinski", "Stat", "Phreeq", "Piper"};

/// The last row a group is written to: rows are taken until the first empty "Nom".
constexpr int derniere_ligne_groupe = 10499;

void remplir(AnalysisTable& table, int column, const std::string& text) {
    for (int r = 1; r < table.row_count(); ++r) {
        table.set_cell(r, column, text);
    }
}

} // namespace

bool a_action_colonne(const AnalysisTable& table, int column) {
    const std::string header = ote_espaces(table.header(column));
    for (const auto name : colonnes_avec_action) {
        if (header == name) {
            return true;
        }
    }
    return false;
}

bool action_colonne(AnalysisTable& table, int column, bool oui, int current_row, int groupe,
                    SelectionList& schoeller, SelectionList& stiff) {
    if (column < 0 || column >= table.column_count()) {
        return false;
    }
    const std::string header = ote_espaces(table.header(column));
    const int nom = table.find_column("Nom");
    if (header == "Libellé") {
        for (int r = 1; r < table.row_count(); ++r) {
            table.set_cell(r, column, oui ? std::to_string(r) : std::string(table.cell(r, nom)));
        }
    } else if (header == "n") {
        if (!oui) {
            return false;
        }
        for (int r = 1; r < table.row_count(); ++r) {
            table.set_cell(r, column,
                           format_fixe(3, 0, r) + "   | " + std::string(table.cell(r, column)));
        }
    } else if (header == "Groupe") {
        const std::string value = oui ? std::to_string(groupe) : std::string();
        for (int r = 1; r < table.row_count() && r <= derniere_ligne_groupe; ++r) {
            if (ote_espaces(table.cell(r, nom)).empty()) {
                break;
            }
            table.set_cell(r, column, value);
        }
    } else if (header == "Schoeller" || header == "Stiff") {
        SelectionList& list = header == "Schoeller" ? schoeller : stiff;
        if (oui) {
            list.numeroter_depuis(table, current_row);
        } else {
            list.vider(table);
        }
    } else if (header == "XY" || header == "Korjinski" || header == "Stat" || header == "Phreeq") {
        remplir(table, column, oui ? "oui" : "");
    } else if (header == "Piper") {
        remplir(table, column, oui ? "CAL" : "");
    } else {
        return false;
    }
    return true;
}

} // namespace velaqua
