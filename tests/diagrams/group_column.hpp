#pragma once

#include "table/analysis_table.hpp"

#include <string>
#include <vector>

namespace velaqua::test {

/// The "Groupe" cell of every analysis, in row order.
inline std::vector<std::string> groups_of(const AnalysisTable& table) {
    std::vector<std::string> groups;
    for (int row = 1; row <= table.analysis_count(); ++row) {
        groups.emplace_back(table.cell(row, table.find_column("Groupe")));
    }
    return groups;
}

} // namespace velaqua::test
