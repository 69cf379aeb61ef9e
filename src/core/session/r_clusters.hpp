#pragma once

// "clusters -> Groupes": R's clusters become the analyses' groups, as one change the user can
// undo.

#include "io/cluster_file.hpp"

#include <string>

namespace velaqua {

class Session;

struct ReaffectationClusters {
    int affectations = 0;
    int groupes = 0;
    /// count + " ré-affectations effectuées dans " + groups + " Groupes = clusters...".
    std::string message;
};

/// Writes each matched analysis's cluster into "Groupe" (after keeping its former group in
/// "Libellé" when `garder_groupes_dans_libelle`), clears the legends from group `depuis` to 30
/// and names groups 1 to the largest cluster "cluster N". `clusters` must not be refused.
ReaffectationClusters reaffecter_clusters(Session& session, const ClustersLus& clusters,
                                          bool garder_groupes_dans_libelle, int depuis = 1);

} // namespace velaqua
