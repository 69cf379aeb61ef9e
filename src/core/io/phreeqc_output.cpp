/*
 * Reads PHREEQC's text output in two passes. resume_phreeqc cuts the output at the batch-reaction
 * part. For each "Initial solution" section, it keeps the lines up to the species distribution
 * plus the saturation-index block, with separator lines between solutions.
 * extract_saturation_indices then scans that summary: it opens a row at each solution title and
 * fills it from the following saturation block. saturation_index_grid and saturation_index_lines
 * lay the table out for the file, while phreeqc_error_lines gathers "ERROR:" lines from any texts
 * on its own.
 */
#include "io/phreeqc_output.hpp"

#include "base/text_file.hpp"
#include "table/numbers.hpp"
#include "table/text_fields.hpp"

#include <algorithm>

namespace velaqua {

namespace {

// Markers searched for as substrings anywhere in a line, not only at its start.
constexpr std::string_view initial_solution = "Initial solution";
constexpr std::string_view distribution = "Distribution of species";
constexpr std::string_view saturation = "Saturation indices";
constexpr std::string_view batch_reaction = "Beginning of batch-reaction calculations";
// Length of the "_" and "=" separator lines between solutions in the summary.
constexpr std::size_t separator_width = 90;

bool contains(std::string_view line, std::string_view text) {
    return line.find(text) != std::string_view::npos;
}

// The fields of a line separated by runs of spaces and tabs.
std::vector<std::string_view> fields(std::string_view line) {
    // Example: "  Calcite\t  -0.25  -8.73" gives "Calcite", "-0.25", "-8.73". A blank line gives
    // no field.
    std::vector<std::string_view> items;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) {
            ++i;
        }
        const std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') {
            ++i;
        }
        if (i > start) {
            items.push_back(line.substr(start, i - start));
        }
    }
    return items;
}

// What follows "Initial solution" on a line: " 1.\tF11".
std::string_view after_title(std::string_view line) {
    // Only called on lines already known to contain the title, so find does not miss here.
    return line.substr(line.find(initial_solution) + initial_solution.size());
}

} // namespace

std::vector<std::string> resume_phreeqc(std::string_view output) {
    // Everything from the first batch-reaction line onwards is dropped.
    std::vector<std::string_view> lines = split_lines(output);
    // The batch-reaction part of a run is not about the initial solutions.
    const auto end = std::find_if(lines.begin(), lines.end(), [](std::string_view line) {
        return contains(line, batch_reaction);
    });
    lines.erase(end, lines.end());

    std::vector<std::string> summary;
    std::string title;
    // Dashed lines get the current solution's title in front, so each underline in the summary
    // names the solution it belongs to.
    const auto copy = [&](std::string_view line) {
        if (contains(line, initial_solution)) {
            title = std::string(after_title(line));
        }
        summary.push_back(contains(line, "------") ? title + std::string(line) : std::string(line));
    };
    // Returns lines.size() when no line from `from` on contains the text, which ends the copy
    // loops and the outer loop.
    const auto next = [&](std::size_t from, std::string_view text) {
        while (from < lines.size() && !contains(lines[from], text)) {
            ++from;
        }
        return from;
    };

    // Lines before the first solution title are never copied.
    std::size_t i = next(0, initial_solution);
    bool first = true;
    while (i < lines.size()) {
        // The first solution is preceded by an underscore line and a blank line. Each later one is
        // preceded by a "=" line, two blank lines, an underscore line and a blank line.
        if (first) {
            summary.emplace_back(separator_width, '_');
            summary.emplace_back();
            first = false;
        } else {
            summary.emplace_back(separator_width, '=');
            summary.emplace_back();
            summary.emplace_back();
            summary.emplace_back(separator_width, '_');
            summary.emplace_back();
        }
        // Copies from the title up to, but not including, the species distribution. With no
        // distribution line, the rest of the output is copied.
        const std::size_t species = next(i, distribution);
        for (; i < species; ++i) {
            copy(lines[i]);
        }
        // Skips the species distribution. Without a later saturation block, i reaches the end and
        // the outer loop stops.
        i = next(species, saturation);
        // The next solution starts after this block's first line, even when a damaged output
        // names both on one line: the scan always moves on.
        const std::size_t following = i < lines.size() ? next(i + 1, initial_solution) : i;
        // Copies the saturation block up to, but not including, the next solution title.
        for (; i < following; ++i) {
            copy(lines[i]);
        }
    }
    return summary;
}

const std::vector<std::string>& default_minerals() {
    // Built once on first call and returned by reference.
    static const std::vector<std::string> minerals{
        "Anhydrite", "Aragonite", "Calcite",    "CO2(g)",     "Dolomite", "Fluorite",
        "Gypsum",    "Halite",    "Chalcedony", "Chrysotile", "Quartz",   "Sepiolite(d)",
        "Sepiolite", "SiO2(a)",   "Talc",       "Mirabilite"};
    return minerals;
}

SaturationIndexTable extract_saturation_indices(const std::vector<std::string>& summary,
                                                std::vector<std::string> minerals,
                                                std::string name_header) {
    SaturationIndexTable table;
    table.name_header = std::move(name_header);
    table.minerals = std::move(minerals);
    // Set only between a saturation header and the next solution title, so numbers in the
    // description part are never read as indices.
    bool in_indices = false;
    for (const std::string& line : summary) {
        if (contains(line, initial_solution)) {
            std::string title(after_title(line));
            std::replace(title.begin(), title.end(), '\t', ' ');
            const std::size_t dot = title.find('.');
            SaturationIndexRow row;
            // Example: " 1.\tF11" becomes " 1. F11", giving solution 1 and name "F11". Without a
            // dot the name is empty and the whole title is read as the number.
            row.solution = lire_entier(title.substr(0, dot));
            row.name =
                dot == std::string::npos ? std::string() : ote_espaces(title.substr(dot + 1));
            // Pre-sized so that a mineral with no line stays an empty text in its slot.
            row.indices.resize(table.minerals.size());
            table.rows.push_back(std::move(row));
            in_indices = false;
            continue;
        }
        if (contains(line, saturation)) {
            in_indices = true;
            continue;
        }
        // Lines outside a saturation block, or before any solution title, carry no index.
        if (!in_indices || table.rows.empty()) {
            continue;
        }
        const auto items = fields(line);
        if (items.size() < 2) {
            continue;
        }
        // The first field must equal a listed name exactly, case included. With a name listed
        // twice, only its first slot is filled.
        const auto mineral = std::find(table.minerals.begin(), table.minerals.end(), items[0]);
        if (mineral != table.minerals.end()) {
            // A later line for the same mineral in the same block overwrites the earlier one.
            table.rows.back().indices[static_cast<std::size_t>(mineral - table.minerals.begin())] =
                separateur_local(items[1]);
        }
    }
    return table;
}

std::vector<std::vector<std::string>> saturation_index_grid(const SaturationIndexTable& table) {
    std::vector<std::vector<std::string>> grid;
    // Header row: the name header, then one column per mineral in list order.
    grid.push_back({table.name_header});
    grid.front().insert(grid.front().end(), table.minerals.begin(), table.minerals.end());
    for (const SaturationIndexRow& row : table.rows) {
        // Rows carry the solution's name, not its number.
        grid.push_back({row.name});
        grid.back().insert(grid.back().end(), row.indices.begin(), row.indices.end());
    }
    return grid;
}

std::vector<std::string> saturation_index_lines(const SaturationIndexTable& table) {
    std::vector<std::string> lines;
    for (const auto& row : saturation_index_grid(table)) {
        std::string line;
        for (const std::string& cell : row) {
            // Every cell, the last included, is followed by a tab.
            line += cell;
            line += '\t';
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

std::vector<std::string> phreeqc_error_lines(const std::vector<std::string_view>& texts) {
    std::vector<std::string> errors;
    for (const std::string_view text : texts) {
        for (const std::string_view line : split_lines(text)) {
            // Lines are compared after trimming. The same error seen in the output and on the
            // console is kept once, in the position where it first appears.
            if (contains(line, "ERROR:")) {
                std::string error = ote_espaces(line);
                if (std::find(errors.begin(), errors.end(), error) == errors.end()) {
                    errors.push_back(std::move(error));
                }
            }
        }
    }
    return errors;
}

} // namespace velaqua
