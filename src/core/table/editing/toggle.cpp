#include "table/editing/toggle.hpp"

#include "table/analysis_table.hpp"
#include "table/editing/flags.hpp"
#include "table/editing/selection_list.hpp"
#include "table/text_fields.hpp"

#include <string>

namespace velaqua {

bool inverse_groupe_ou_aff(AnalysisTable& table, int row, int column, int groupe_selectionne,
                           SelectionList& schoeller, SelectionList& stiff) {
    if (row < 1 || row >= table.row_count() || column < 0 || column >= table.column_count()) {
        return false;
    }
    const std::string header = ote_espaces(table.header(column));
    const std::string before(table.cell(row, column));
    if (header == "Schoeller" || header == "Stiff") {
        SelectionList& list = header == "Schoeller" ? schoeller : stiff;
        list.lire(table);
        if (header == "Schoeller") {
            list.bascule_premier_libre(table, row);
        } else {
            list.bascule_renumerote(table, row);
        }
        return table.cell(row, column) != before;
    }
    std::string after = before;
    if (header == "Groupe") {
        if (groupe_selectionne < 1 || groupe_selectionne > 30) {
            return false;
        }
        after = bascule_groupe(before, groupe_selectionne);
    } else if (header == "Piper") {
        after = piper_suivant(before);
    } else if (header == "XY") {
        after = bascule_xy(before);
    } else if (header == "Korjinski" || header == "Stat" || header == "Phreeq") {
        after = bascule_oui(before);
    }
    if (after == before) {
        return false;
    }
    table.set_cell(row, column, after);
    return true;
}

} // namespace velaqua
