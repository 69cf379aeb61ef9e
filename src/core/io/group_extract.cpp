#include "io/group_extract.hpp"

#include "io/export_values.hpp"
#include "table/analysis_table.hpp"
#include "table/group_cell.hpp"
#include "table/numbers.hpp"
#include "table/numeric_view.hpp"
#include "table/text_fields.hpp"

#include <algorithm>

namespace velaqua {

namespace {

/// Lines of a column beyond its two titles that stay however short the groups are.
constexpr std::size_t spare_lines = 5;

std::string value(std::string_view cell, const OptionsExtraitGroupes& options) {
    std::string text = valeur_champ(cell, options.champ);
    if (!options.precision) {
        return text;
    }
    std::ranges::replace(text, ',', '.');
    const CellValue number = read_value(text);
    if (number.state != ValueState::measured) {
        return " ";
    }
    return format_fixe(options.precision->first, options.precision->second, number.value);
}

bool blank(std::string_view line) {
    return line.find_first_not_of(" \t") == std::string_view::npos;
}

} // namespace

std::optional<std::vector<std::string>>
extraire_par_groupe(const AnalysisTable& table, const OptionsExtraitGroupes& options,
                    const std::vector<std::string>& legendes) {
    const int column = table.find_column(options.colonne);
    const int groupe = table.find_column("Groupe");
    if (column < 0) {
        return std::nullopt;
    }
    const auto height = static_cast<std::size_t>(table.analysis_count()) + 3;
    std::vector<std::string> lines(height);
    std::size_t longest = 0;
    bool first = true;
    for (int g = 1; g <= nombre_groupes && static_cast<std::size_t>(g) < legendes.size(); ++g) {
        const std::string legend = ote_espaces(legendes[static_cast<std::size_t>(g)]);
        if (legend.empty()) {
            continue;
        }
        std::vector<std::string> cells;
        std::string number = std::to_string(g);
        number.resize(std::max<std::size_t>(number.size(), 6), ' ');
        cells.push_back(number);
        cells.push_back(legend);
        for (int row = 1; row <= table.analysis_count(); ++row) {
            if (entier_cellule(table.cell(row, groupe)) == g) {
                cells.push_back(value(table.cell(row, column), options));
            }
        }
        longest = std::max(longest, cells.size() - 2);
        cells.resize(height);
        for (std::size_t i = 0; i < height; ++i) {
            lines[i] += (first ? "" : " \t") + cells[i];
        }
        first = false;
    }
    if (first) {
        return std::nullopt;
    }
    std::vector<std::string> kept;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i < longest + spare_lines || !blank(lines[i])) {
            kept.push_back(std::move(lines[i]));
        }
    }
    return kept;
}

} // namespace velaqua
