#include "io/tsv_table.hpp"

#include "base/diagnostics.hpp"
#include "base/text_file.hpp"
#include "table/standard_columns.hpp"
#include "table/text_fields.hpp"

#include <array>
#include <vector>

namespace velaqua {

namespace {

/// Unknown headers add columns up to this many; a wider header is not a table of analyses,
/// and every column costs a cell in every row.
constexpr int colonnes_max = 4096;

constexpr std::array<std::string_view, 4> ryznar_parts{"Ryznar", "R-tendance", "Langelier",
                                                       "L-tendance"};

std::vector<std::string_view> split_tabs(std::string_view line) {
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    while (true) {
        const auto tab = line.find('\t', start);
        fields.push_back(line.substr(start, tab == std::string_view::npos ? tab : tab - start));
        if (tab == std::string_view::npos) {
            return fields;
        }
        start = tab + 1;
    }
}

bool is_blank_line(std::string_view line) {
    return line.find_first_not_of(" \t") == std::string_view::npos;
}

/// Where the fields of one header position go: a table column and how many fields it takes.
struct Target {
    int column = -1;
    int width = 1;
};

} // namespace

std::optional<std::string> lire_tableau_tsv_texte(std::string_view text, AnalysisTable& table,
                                                  const std::string& source) {
    if (text.substr(0, 3) == "\xEF\xBB\xBF") {
        text.remove_prefix(3);
    }
    const auto lines = split_lines(text);
    std::size_t first = 0;
    while (first < lines.size() && is_blank_line(lines[first])) {
        ++first;
    }
    if (first == lines.size()) {
        return source + " : fichier vide, aucune ligne d'en-tête";
    }
    table.reinitialiser();
    const auto header = split_tabs(lines[first]);
    std::vector<Target> targets;
    int width = 0;
    int dropped = 0;
    for (std::size_t k = 0; k < header.size();) {
        bool ryznar = k + 4 <= header.size();
        for (std::size_t p = 0; ryznar && p < 4; ++p) {
            ryznar = ote_espaces(header[k + p]) == ryznar_parts[p];
        }
        Target target;
        if (ryznar) {
            target = {table.find_column(colonne_ryznar_langelier), 4};
        } else if (const std::string name = ote_espaces(header[k]); !name.empty()) {
            target.column = table.find_column(name);
            if (target.column < 0 && table.column_count() < colonnes_max) {
                target.column = table.add_column(name);
            } else if (target.column < 0) {
                ++dropped;
            }
        }
        targets.push_back(target);
        k += static_cast<std::size_t>(target.width);
        width += target.width;
    }

    if (dropped > 0) {
        report_diagnostic(Severity::warning, source + ", ligne " + std::to_string(first + 1) +
                                                 " : " + std::to_string(dropped) +
                                                 " colonnes au-delà de " +
                                                 std::to_string(colonnes_max) + " ignorées");
    }

    std::vector<std::size_t> data_lines;
    for (std::size_t i = first + 1; i < lines.size(); ++i) {
        if (!is_blank_line(lines[i])) {
            data_lines.push_back(i);
        }
    }
    table.set_analysis_count(static_cast<int>(data_lines.size()));
    int row = 0;
    for (const std::size_t i : data_lines) {
        ++row;
        const auto fields = split_tabs(lines[i]);
        if (static_cast<int>(fields.size()) > width) {
            report_diagnostic(Severity::warning, source + ", ligne " + std::to_string(i + 1) +
                                                     " : " + std::to_string(fields.size()) +
                                                     " champs pour " + std::to_string(width) +
                                                     " colonnes, les derniers sont ignorés");
        }
        std::size_t f = 0;
        for (const Target& target : targets) {
            std::string cell;
            for (int p = 0; p < target.width && f < fields.size(); ++p, ++f) {
                if (p > 0) {
                    cell += '\t';
                }
                cell += fields[f];
            }
            // Four empty Ryznar/Langelier fields are an empty cell.
            if (target.column >= 0 && cell.find_first_not_of('\t') != std::string::npos) {
                table.set_cell(row, target.column, std::move(cell));
            }
        }
    }
    return std::nullopt;
}

std::optional<std::string> lire_tableau_tsv(const std::filesystem::path& path,
                                            AnalysisTable& table) {
    const auto decoded = read_text_file(path);
    if (!decoded) {
        return path.string() + " : lecture impossible";
    }
    return lire_tableau_tsv_texte(decoded->text, table, path.string());
}

} // namespace velaqua
