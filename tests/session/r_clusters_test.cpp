#include "io/cluster_file.hpp"
#include "session/r_clusters.hpp"
#include "session/session.hpp"
#include "support/scratch_directory.hpp"

#include <gtest/gtest.h>

namespace velaqua {
namespace {

// Three analyses in groups 5, 6, 7 with legends on groups 1 to 7; the table is sorted (its
// first and last analyses swapped) between the export and the return.
TEST(RClusters, ClustersBecomeGroupsOnTheRightAnalysesAndCanBeUndone) {
    test::ScratchDirectory scratch;
    Session session{Parametres{}};
    AnalysisTable& table = session.table();
    table.set_analysis_count(3);
    const int n = table.find_column("n");
    const int groupe = table.find_column("Groupe");
    const int libelle = table.find_column("Libellé");
    for (int row = 1; row <= 3; ++row) {
        table.set_cell(row, n, std::to_string(row));
        table.set_cell(row, groupe, std::to_string(row + 4));
    }
    for (int g = 1; g <= 7; ++g) {
        session.styles().slot(g).legende = "old " + std::to_string(g);
    }
    table.swap_rows(1, 3);
    const CleLigne key{IndexUnique::n, "_", "NA"};
    const ClustersLus clusters =
        lire_clusters_texte("cle\tcluster\n1\t2\n2\t1\n3\t2\n", table, key, "c.txt");
    ASSERT_FALSE(clusters.refus);

    const ReaffectationClusters done = reaffecter_clusters(session, clusters, true);
    EXPECT_EQ(done.affectations, 3);
    EXPECT_EQ(done.groupes, 2);
    // Row 1 now holds analysis n = 3 (cluster 2, formerly group 7).
    const std::vector<std::tuple<std::string, std::string, std::string>> expected = {
        {"3", "2", "7"}, {"2", "1", "6"}, {"1", "2", "5"}};
    for (int row = 1; row <= 3; ++row) {
        EXPECT_EQ(std::make_tuple(std::string(table.cell(row, n)),
                                  std::string(table.cell(row, groupe)),
                                  std::string(table.cell(row, libelle))),
                  expected[static_cast<std::size_t>(row - 1)]);
    }
    EXPECT_EQ(session.styles().slot(1).legende, "cluster 1");
    EXPECT_EQ(session.styles().slot(2).legende, "cluster 2");
    EXPECT_EQ(session.styles().slot(3).legende, "") << "legends past the clusters are cleared";
    EXPECT_TRUE(session.modified());

    ASSERT_TRUE(session.undo());
    EXPECT_EQ(table.cell(1, groupe), "7");
    EXPECT_EQ(table.cell(1, libelle), "");
    EXPECT_EQ(session.styles().slot(1).legende, "old 1");
}

} // namespace
} // namespace velaqua
