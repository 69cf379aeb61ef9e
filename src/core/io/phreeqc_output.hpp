#pragma once

// Reading PHREEQC's output: the summary kept for a person (per solution, its initial-solution
// description and its saturation indices), the saturation-index table extracted from it, and
// the error lines PHREEQC wrote instead of results.

#include <string>
#include <string_view>
#include <vector>

namespace velaqua {

/// The lines of the summary ("resume.pq") of a PHREEQC output text.
std::vector<std::string> resume_phreeqc(std::string_view output);

struct SaturationIndexRow {
    /// The SOLUTION number PHREEQC reports (1 for the first block sent).
    int solution = 0;
    /// The solution's description, as PHREEQC echoes it.
    std::string name;
    /// One text per mineral of the table, in its order; empty when PHREEQC gave none.
    std::vector<std::string> indices;
};

struct SaturationIndexTable {
    /// Header of the name column: "nom", or "nom[" + database + "]" with a mineral list file.
    std::string name_header = "nom";
    std::vector<std::string> minerals;
    std::vector<SaturationIndexRow> rows;
};

/// The minerals whose index is extracted when no list file says otherwise.
const std::vector<std::string>& default_minerals();

/// The saturation indices of `minerals` for every solution of a summary, in output order;
/// an index is the second field of the line of the saturation-index block that starts with
/// the mineral's name, written with the locale decimal separator.
SaturationIndexTable extract_saturation_indices(const std::vector<std::string>& summary,
                                                std::vector<std::string> minerals,
                                                std::string name_header = "nom");

/// The table as a grid: header row, then one row per solution.
std::vector<std::vector<std::string>> saturation_index_grid(const SaturationIndexTable& table);

/// "indices.txt": one line per grid row, every cell followed by a tab.
std::vector<std::string> saturation_index_lines(const SaturationIndexTable& table);

/// Every distinct line of PHREEQC's texts (its output file, its console) that holds "ERROR:",
/// trimmed, in order of appearance.
std::vector<std::string> phreeqc_error_lines(const std::vector<std::string_view>& texts);

} // namespace velaqua
