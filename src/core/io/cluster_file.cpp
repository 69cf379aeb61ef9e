#include "io/cluster_file.hpp"

#include "base/messages.hpp"
#include "base/text_file.hpp"
#include "table/analysis_table.hpp"
#include "table/group_cell.hpp"
#include "table/text_fields.hpp"

#include <unordered_map>
#include <unordered_set>

namespace velaqua {

namespace {

constexpr int message_no_cluster_line = 1990;
constexpr int message_unknown_key = 1991;
constexpr int message_shared_key = 1992;
constexpr int message_repeated_key = 1993;
constexpr int message_bad_cluster = 1994;
constexpr int message_too_many_clusters = 1995;
constexpr int message_line = 1996;
constexpr int message_table_unchanged = 1997;
constexpr int message_cannot_read = 1998;

std::string unquoted(std::string text) {
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"') {
        return text.substr(1, text.size() - 2);
    }
    return text;
}

ClustersLus refused(std::string text) {
    ClustersLus result;
    result.refus = std::move(text) + "\n" + message(message_table_unchanged);
    return result;
}

} // namespace

ClustersLus lire_clusters_texte(std::string_view text, const AnalysisTable& table,
                                const CleLigne& cle, const std::string& source) {
    // Key -> table row; 0 marks a key several analyses share.
    std::unordered_map<std::string, int> rows;
    for (int row = 1; row <= table.analysis_count(); ++row) {
        const auto [where, fresh] = rows.emplace(cle_unique(table, row, cle), row);
        if (!fresh) {
            where->second = 0;
        }
    }
    const auto at_line = [&](std::size_t line, int what, const std::string& detail) {
        return refused(source + ", " + message(message_line) + " " + std::to_string(line + 1) +
                       " : " + message(what) + " <" + detail + ">");
    };
    ClustersLus result;
    std::unordered_set<std::string> seen;
    const auto lines = split_lines(text);
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::string line = ote_espaces(lines[i]);
        if (line.empty() || line.front() == '\'') {
            continue;
        }
        const std::string key = unquoted(ote_espaces(champ_strict(line, 1, '\t')));
        const std::string number = unquoted(ote_espaces(champ_strict(line, 2, '\t')));
        const auto found = rows.find(key);
        if (found == rows.end()) {
            return at_line(i, message_unknown_key, key);
        }
        if (found->second == 0) {
            return at_line(i, message_shared_key, key);
        }
        if (!seen.insert(key).second) {
            return at_line(i, message_repeated_key, key);
        }
        const auto cluster = entier_cellule(number);
        if (!cluster || *cluster < 1) {
            return at_line(i, message_bad_cluster, number);
        }
        if (*cluster > nombre_groupes) {
            return refused(source + " : " + std::to_string(*cluster) + " " +
                           message(message_too_many_clusters));
        }
        result.affectations.push_back({found->second, *cluster});
        result.plus_grand_cluster = std::max(result.plus_grand_cluster, *cluster);
    }
    if (result.affectations.empty()) {
        return refused(source + " : " + message(message_no_cluster_line));
    }
    result.analyses_absentes =
        table.analysis_count() - static_cast<int>(result.affectations.size());
    return result;
}

ClustersLus lire_clusters(const std::filesystem::path& path, const AnalysisTable& table,
                          const CleLigne& cle) {
    const auto text = read_text_file(path);
    if (!text) {
        return refused(path.string() + " : " + message(message_cannot_read));
    }
    return lire_clusters_texte(text->text, table, cle, path.string());
}

} // namespace velaqua
