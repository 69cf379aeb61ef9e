#include "base/external_process.hpp"
#include "command_run.hpp"
#include "support/scratch_directory.hpp"

#include <filesystem>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <map>
#include <sstream>
#include <string>

namespace velaqua::test {
namespace {

using testing::HasSubstr;

/// Key -> second field of each line after the first, of a tab-separated text.
std::map<std::string, std::string> by_key(const std::string& text) {
    std::map<std::string, std::string> result;
    std::stringstream in(text);
    std::string line;
    std::getline(in, line);
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        const auto tab = line.find('\t');
        if (tab != std::string::npos) {
            result[line.substr(0, tab)] = line.substr(tab + 1);
        }
    }
    return result;
}

class ExportRCli : public testing::Test {
protected:
    ScratchDirectory scratch_;
    [[nodiscard]] CommandRun run(const std::string& arguments) const {
        return run_velaqua(arguments, scratch_.path());
    }
    /// Names a stand-in for R in the tool-location file (line 9, the executable; line 10, the
    /// script): a shell script that does what `body` says with R's arguments ($2 the file
    /// written for R, $3 the folder of the results).
    void stand_in_r(const std::string& body) const {
        scratch_.write("fake_r.sh", "#!/bin/sh\n" + body + "\n");
        std::filesystem::permissions(scratch_.file("fake_r.sh"), std::filesystem::perms::owner_all);
        scratch_.write("rep_nom_R_script.txt",
                       "\n\n\n\n\n\n\n\n" + scratch_.file("fake_r.sh").string() + "\nscript.R\n");
        scratch_.write("script.R", "# not read by the stand-in\n");
    }
    const std::string example_ = "\"" + example_file("velaqua-example.vlq").string() + "\"";
};

TEST_F(ExportRCli, LayoutsAndTheirChoices) {
    const auto r = run("export " + example_ +
                       " --layout r-a --index nom --columns Nom,pH,Ca --values meq -o p.txt");
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string text = scratch_.read("p.txt");
    EXPECT_EQ(text.substr(0, text.find('\r')), "pH\tCa[meq/L]") << "format a: no title for the key";
    EXPECT_THAT(text, HasSubstr("Source de la Loue\t7.19\t"));

    const auto balance = run("export " + example_ + " --layout balance --no-header -o b.txt");
    ASSERT_EQ(balance.status, 0) << balance.err;
    EXPECT_THAT(scratch_.read("b.txt"), testing::StartsWith("Source de la Loue\t"));

    const auto unknown = run("export " + example_ + " --columns Nom,Calcium -o u.txt");
    EXPECT_EQ(unknown.status, 2);
    EXPECT_THAT(unknown.err, HasSubstr("Calcium"));
    EXPECT_FALSE(std::filesystem::exists(scratch_.file("u.txt")));
}

// The Liu et al. (2021) table names its wells W17, W18, …: one name per well, one analysis per
// year, so "nom" is not unique and the command's default key is "nom + n".
TEST_F(ExportRCli, RealRBringsItsClustersBackIntoTheGroups) {
    if (!find_program("Rscript")) {
        GTEST_SKIP() << "Rscript is not installed (Debian: r-base-core r-cran-factominer "
                        "r-cran-ggridges)";
    }
    const std::string liu = "\"" + test_data("io/data_Liu_et_al_2021.csv").string() + "\"";
    const auto r = run("r " + liu + " -o out.vlq");
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_THAT(r.out, HasSubstr("378 ré-affectations"));
    for (const auto* result : {"acp_res_clusters.txt", "acp_res_graphiques.pdf",
                               "acp_res_ridges.png", "presse_papier.txt", "out.vlq"}) {
        EXPECT_TRUE(std::filesystem::exists(scratch_.file(result))) << result;
    }
    const auto clusters = by_key(scratch_.read("acp_res_clusters.txt"));
    ASSERT_EQ(clusters.size(), 378U);
    // The groups of the saved table, read with the same keys.
    const auto groups = run("export out.vlq --no-calc --layout r-a --index nom+n --columns Groupe "
                            "-o groups.txt");
    ASSERT_EQ(groups.status, 0) << groups.err;
    const auto written = by_key("title\n" + scratch_.read("groups.txt"));
    EXPECT_EQ(written, clusters);
    EXPECT_THAT(scratch_.read("out.vlq"), HasSubstr("cluster 1"));
}

TEST_F(ExportRCli, ClusterFilesThatDoNotMatchAreRefusedAndNothingIsWritten) {
    struct Case {
        const char* clusters;
        const char* said;
    };
    const Case cases[] = {
        {"cle\\tcluster\\nnobody\\t1\\n", "<nobody>"},
        {"cle\\tcluster\\n1\\t31\\n", "31"},
    };
    for (const auto& c : cases) {
        stand_in_r(std::string("printf '") + c.clusters + "' > \"$3/acp_res_clusters.txt\"");
        const auto r = run("r " + example_ + " --index n -o out.vlq");
        EXPECT_EQ(r.status, 1) << c.clusters;
        EXPECT_THAT(r.err, HasSubstr(c.said));
        EXPECT_FALSE(std::filesystem::exists(scratch_.file("out.vlq")));
    }
}

TEST_F(ExportRCli, RIsStoppedAtTheTimeLimitOrWhenItFails) {
    stand_in_r("sleep 30");
    const auto hung = run("r " + example_ + " --index n --time-limit 1 -o out.vlq");
    EXPECT_EQ(hung.status, 1);
    EXPECT_THAT(hung.err, HasSubstr("(1 s)"));
    EXPECT_FALSE(std::filesystem::exists(scratch_.file("out.vlq")));

    stand_in_r("echo 'Error in PCA: not enough columns' >&2; exit 1");
    const auto failed = run("r " + example_ + " --index n -o out.vlq");
    EXPECT_EQ(failed.status, 1);
    EXPECT_THAT(failed.err, HasSubstr("Error in PCA: not enough columns"));

    // Two analyses of the same name cannot be told apart by R: it is not started.
    stand_in_r("touch \"$3/started\"");
    scratch_.write("dup.txt", "Nom\tpH\nA\t7\nA\t8\n");
    const auto duplicates = run("r dup.txt --index nom -o out.vlq");
    EXPECT_EQ(duplicates.status, 1);
    EXPECT_THAT(duplicates.err, HasSubstr("<A>"));
    EXPECT_FALSE(std::filesystem::exists(scratch_.file("started")));
}

} // namespace
} // namespace velaqua::test
