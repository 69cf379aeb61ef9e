/*
 * Brings the saturation indices of a PHREEQC run into the analysis table as extra columns. It adds
 * any missing columns and overwrites the cells of the rows that were sent.
 */
#include "io/phreeqc_columns.hpp"

namespace velaqua {

std::string saturation_index_header(std::string_view mineral) {
    return "SI " + std::string(mineral) + " (PHREEQC)";
}

int add_saturation_index_columns(AnalysisTable& table, const PhreeqcRunResult& result) {
    std::vector<int> columns;
    for (const std::string& mineral : result.indices.minerals) {
        const std::string header = saturation_index_header(mineral);
        const int existing = table.find_column(header);
        // Reusing a column that already exists makes a second run overwrite the first run's values
        // rather than add duplicate columns.
        columns.push_back(existing >= 0 ? existing : table.add_column(header));
    }
    int written = 0;
    for (const auto& [row, indices] : indices_by_table_row(result)) {
        for (std::size_t m = 0; m < columns.size(); ++m) {
            table.set_cell(row, columns[m], indices[m]);
            // Empty indices are still written, which clears an old value, but they are not
            // counted.
            written += indices[m].empty() ? 0 : 1;
        }
    }
    return written;
}

} // namespace velaqua
