#pragma once

// The clusters R sends back ("acp_res_clusters.txt"): a first line that is skipped, then one
// line per analysis, its unique key and its cluster number separated by a tab. Clusters are
// matched to the analyses by that key, never by line position, so a table sorted between the
// export and the return still gets each cluster on the right analysis.

#include "io/r_export.hpp"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velaqua {

class AnalysisTable;

inline constexpr std::string_view fichier_clusters_r = "acp_res_clusters.txt";

struct AffectationCluster {
    int row = 0; ///< table row 1..n
    int cluster = 0;
};

struct ClustersLus {
    /// Why the file is refused; when set, nothing may be written into the table.
    std::optional<std::string> refus;
    std::vector<AffectationCluster> affectations;
    int plus_grand_cluster = 0;
    /// Analyses of the table the file does not name: their group stays as it is.
    int analyses_absentes = 0;
};

/// Matches the text of a cluster file to the table's analyses by their keys under `cle`.
/// Refused, naming the file, the line and the key: a key no analysis has, a key several
/// analyses share, a key given twice, a cluster number that is not a whole number from 1, more
/// than 30 clusters (the groups go from 1 to 30), a file without any cluster line.
ClustersLus lire_clusters_texte(std::string_view text, const AnalysisTable& table,
                                const CleLigne& cle, const std::string& source);

/// The same from the file.
ClustersLus lire_clusters(const std::filesystem::path& path, const AnalysisTable& table,
                          const CleLigne& cle);

} // namespace velaqua
