#include "export_fixture.hpp"
#include "io/cluster_file.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace velaqua {
namespace {

using test::export_fixture;
using testing::HasSubstr;

const CleLigne nom_n{IndexUnique::nom_n, "_", "NA"};

/// The table row each cluster went to, as (name, n, cluster).
std::vector<std::tuple<std::string, std::string, int>> landed(const AnalysisTable& table,
                                                              const ClustersLus& clusters) {
    std::vector<std::tuple<std::string, std::string, int>> result;
    for (const auto& a : clusters.affectations) {
        result.emplace_back(table.cell(a.row, table.find_column("Nom")),
                            table.cell(a.row, table.find_column("n")), a.cluster);
    }
    std::ranges::sort(result);
    return result;
}

// R writes its clusters in any order; sorting the table between the export and the return
// (here analyses 1 and 3 change places) must not move a cluster to another analysis.
TEST(ClusterFile, ClustersFollowTheirKeysWhateverTheTableOrder) {
    const std::string file = "cle\tcluster\nP 2_3\t3\n'comment\n\nF1_1\t2\nF1_2\t1\n";
    AnalysisTable table = export_fixture();
    const auto before = lire_clusters_texte(file, table, nom_n, "clusters.txt");
    ASSERT_FALSE(before.refus) << *before.refus;
    table.swap_rows(1, 3);
    const auto after = lire_clusters_texte(file, table, nom_n, "clusters.txt");
    ASSERT_FALSE(after.refus);
    using Landed = std::vector<std::tuple<std::string, std::string, int>>;
    const Landed expected = {{"F1", "1", 2}, {"F1", "2", 1}, {"P'2", "3", 3}};
    EXPECT_EQ(landed(table, after), expected);
    EXPECT_EQ(after.affectations.front().row, 1) << "P'2 is now the first analysis";
    EXPECT_EQ(after.plus_grand_cluster, 3);
    EXPECT_EQ(after.analyses_absentes, 0);
}

TEST(ClusterFile, AnalysesTheFileDoesNotNameAreCounted) {
    const auto read =
        lire_clusters_texte("cle\tcluster\nF1_2\t1\n", export_fixture(), nom_n, "c.txt");
    ASSERT_FALSE(read.refus);
    EXPECT_EQ(read.analyses_absentes, 2);
}

// Every refusal names the file and, for a line, its number and the key or number at fault.
TEST(ClusterFile, FilesThatDoNotMatchTheTableAreRefused) {
    struct Case {
        const char* text;
        CleLigne key;
        std::vector<std::string> said;
    };
    const CleLigne nom{IndexUnique::nom, "_", "NA"};
    const Case cases[] = {
        // A line for an analysis the table does not have (more lines than analyses).
        {"cle\tcluster\nF1_1\t1\nF1_2\t1\nP 2_3\t2\nX_4\t2\n", nom_n, {"c.txt", "5", "<X_4>"}},
        // The key of another index: every key is unknown.
        {"cle\tcluster\n1\t1\n", nom_n, {"<1>"}},
        // Two analyses named F1: the key cannot tell them apart.
        {"cle\tcluster\nF1\t1\n", nom, {"<F1>"}},
        {"cle\tcluster\nF1_1\t1\nF1_1\t2\n", nom_n, {"3", "<F1_1>"}},
        {"cle\tcluster\nF1_1\tdeux\n", nom_n, {"<deux>"}},
        {"cle\tcluster\nF1_1\t0\n", nom_n, {"<0>"}},
        {"cle\tcluster\nF1_1\t31\n", nom_n, {"c.txt", "31"}},
        {"cle\tcluster\n", nom_n, {"c.txt"}},
        {"", nom_n, {"c.txt"}},
    };
    for (const auto& c : cases) {
        const auto read = lire_clusters_texte(c.text, export_fixture(), c.key, "c.txt");
        ASSERT_TRUE(read.refus) << c.text;
        for (const auto& part : c.said) {
            EXPECT_THAT(*read.refus, HasSubstr(part)) << c.text;
        }
        EXPECT_TRUE(read.affectations.empty());
    }
}

} // namespace
} // namespace velaqua
