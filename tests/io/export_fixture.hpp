#pragma once

#include "table/analysis_table.hpp"

#include <string>
#include <utility>
#include <vector>

namespace velaqua::test {

/// Three analyses as the calculation pass leaves them (ion cells with their fields): two of
/// them share a name and a date, the third has a blank name part, an apostrophe and no values.
inline AnalysisTable export_fixture() {
    AnalysisTable table;
    table.set_analysis_count(3);
    const auto put = [&](int row, const std::vector<std::pair<std::string, std::string>>& cells) {
        for (const auto& [header, text] : cells) {
            table.set_cell(row, table.find_column(header), text);
        }
    };
    put(1, {{"n", "1"},
            {"Nom", "F1"},
            {"Libellé", "amont"},
            {"Date", "2021-03-04"},
            {"Groupe", "2"},
            {"pH", "7.2"},
            {"TDS", "1880 | 1646"},
            {"Ca", "63.76 | 3.18160 | 0.51964 | 0.82666"},
            {"Na", "405 | 17.61700 | 0.84438 | 14.87500"},
            {"SiO2", "12 | 0.19972 | 1 | 0.2"},
            {"pCO2 éq.[atm]", "0.01"}});
    put(2, {{"n", "2"},
            {"Nom", "F1"},
            {"Libellé", "aval"},
            {"Date", "2021-03-04"},
            {"Groupe", "1"},
            {"pH", "6,8"},
            {"Ca", "<4.008"},
            {"Na", "22.98977 | 1.00000 | 0.9 | 0.9"},
            {"Cl", "35.453 | 1.00000 | 0.9 | 0.9"}});
    put(3, {{"n", "3"}, {"Nom", "P'2"}, {"Groupe", ""}, {"pH", "  "}});
    return table;
}

/// Marks for the named columns of the table.
inline std::vector<bool> marks(const AnalysisTable& table, const std::vector<std::string>& names) {
    std::vector<bool> result(static_cast<std::size_t>(table.column_count()), false);
    for (const auto& name : names) {
        result[static_cast<std::size_t>(table.find_column(name))] = true;
    }
    return result;
}

} // namespace velaqua::test
