#include "session/r_clusters.hpp"

#include "base/messages.hpp"
#include "diagrams/common/group_legends.hpp"
#include "session/session.hpp"

namespace velaqua {

namespace {

constexpr int message_reassigned = 1999;
constexpr int message_groups_clusters = 2000;
constexpr int message_without_cluster = 2001;
constexpr int message_undo_label = 2002;

} // namespace

ReaffectationClusters reaffecter_clusters(Session& session, const ClustersLus& clusters,
                                          bool garder_groupes_dans_libelle, int depuis) {
    ReaffectationClusters result;
    if (clusters.refus) {
        return result;
    }
    const Session::Change change(session, message(message_undo_label));
    AnalysisTable& table = session.table();
    const int groupe = table.indice_colonne("Groupe");
    const int libelle = table.indice_colonne("Libellé");
    for (const AffectationCluster& a : clusters.affectations) {
        if (garder_groupes_dans_libelle && libelle >= 0) {
            table.set_cell(a.row, libelle, std::string(table.cell(a.row, groupe)));
        }
        table.set_cell(a.row, groupe, std::to_string(a.cluster));
        ++result.affectations;
    }
    effacer_legendes(session.styles(), std::max(1, depuis));
    for (int g = 1; g <= clusters.plus_grand_cluster; ++g) {
        session.styles().slot(g).legende = "cluster " + std::to_string(g);
    }
    result.groupes = clusters.plus_grand_cluster;
    // The language files drop trailing spaces: the one before the count is added here.
    result.message = std::to_string(result.affectations) + message(message_reassigned) + " " +
                     std::to_string(result.groupes) + message(message_groups_clusters);
    if (clusters.analyses_absentes > 0) {
        result.message +=
            "\n" + std::to_string(clusters.analyses_absentes) + message(message_without_cluster);
    }
    return result;
}

} // namespace velaqua
