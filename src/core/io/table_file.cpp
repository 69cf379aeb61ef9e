#include "io/table_file.hpp"

#include "base/text_file.hpp"
#include "io/csv.hpp"
#include "io/data_files.hpp"
#include "table/standard_columns.hpp"

#include <algorithm>

namespace velaqua {

LoadResult load_table_file(std::string path, Workspace& workspace, const LoadOptions& options) {
    DataFileOptions data;
    data.chargement = options;
    return read_data_file(std::move(path), workspace, data);
}

LoadResult append_table_file(const std::filesystem::path& path, Workspace& workspace,
                             const LoadOptions& options) {
    LoadResult result;
    result.kind = TableFileKind::vlq;
    result.analyses = ajouter_fichier_vlq(path, workspace.table);
    result.lu = result.analyses > 0;
    if (result.lu && options.after_load) {
        options.after_load(workspace);
    }
    return result;
}

std::string texte_tabule(const AnalysisTable& table) {
    const int four_parts = table.find_column(colonne_ryznar_langelier);
    // Reserved once: the export of a large table is never held twice while it grows.
    std::size_t size = 0;
    for (int row = 0; row <= table.analysis_count(); ++row) {
        for (const auto& cell : table.row(row)) {
            size += cell.size() + 1;
        }
        size += 2;
    }
    std::string out;
    out.reserve(size + size / 64 + 64);
    std::string cell;
    for (int row = 0; row <= table.analysis_count(); ++row) {
        for (int column = 0; column < table.column_count(); ++column) {
            if (column > 0) {
                out += '\t';
            }
            const std::string_view text = table.cell(row, column);
            // Most cells go out as they are.
            if (column != four_parts && text.find_first_of("\t\r\n\"") == std::string::npos) {
                out += text;
                continue;
            }
            cell.assign(text);
            std::replace_if(
                cell.begin(), cell.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
            // Exactly three tabs in the four-part column, none elsewhere.
            const int allowed = column == four_parts ? 3 : 0;
            int tabs = 0;
            for (auto& c : cell) {
                if (c == '\t' && ++tabs > allowed) {
                    c = ' ';
                }
            }
            cell.append(static_cast<std::size_t>(std::max(0, allowed - tabs)), '\t');
            // A cell that begins with a quote would open a quoted field for every reader of
            // tab-separated text, ours included: it is written quoted.
            const auto lead = cell.find_first_not_of(' ');
            out += lead != std::string::npos && cell[lead] == '"' ? csv_field(cell, "\t") : cell;
        }
        out += "\r\n";
    }
    return out;
}

std::optional<std::string> save_table_file(const std::filesystem::path& path,
                                           const Workspace& workspace) {
    return write_data_file(path, workspace);
}

} // namespace velaqua
