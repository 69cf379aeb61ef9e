// velaqua plot piper on a real table: the analyses missing a major ion are left out and counted
// in the legend, and --set draws them hollow instead.

#include "command_run.hpp"
#include "support/scratch_directory.hpp"

#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sstream>

namespace velaqua::test {
namespace {

using testing::HasSubstr;
using testing::Not;

#ifdef VELAQUA_HAVE_GUI
std::string read_all(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// 145 of the 378 Liu et al. (2021) analyses have a blank Ca, Mg, Na, K, HCO3, Cl or SO4 cell
// (row 26 has no anion at all and a balance of +100 %).
TEST(PlotQuality, PiperOfTheLiuTableLeavesOutAndCountsIncompleteAnalyses) {
    ScratchDirectory scratch;
    const std::string liu = "'" + test_data("io/data_Liu_et_al_2021.csv").string() + "'";
    const auto plain = run_velaqua("plot piper " + liu + " -o plain.svg", scratch.path());
    ASSERT_EQ(plain.status, 0) << plain.err;
    const std::string svg = read_all(scratch.file("plain.svg"));
    EXPECT_THAT(svg, HasSubstr("145 analyses omises (ions manquants)"));

    const auto hollow =
        run_velaqua("plot piper " + liu + " --set 'Analyses incomplètes creuses=x' -o hollow.svg",
                    scratch.path());
    ASSERT_EQ(hollow.status, 0) << hollow.err;
    const std::string hollow_svg = read_all(scratch.file("hollow.svg"));
    EXPECT_THAT(hollow_svg, HasSubstr("145 analyses creuses (ions manquants)"));
    EXPECT_THAT(hollow_svg, Not(HasSubstr("omises")));

    const auto refused =
        run_velaqua("plot piper " + liu + " --set 'Balance max %=-3' -o no.svg", scratch.path());
    EXPECT_EQ(refused.status, 2);
    EXPECT_THAT(refused.err, HasSubstr("Balance max %"));
    EXPECT_FALSE(std::filesystem::exists(scratch.file("no.svg")));
}
#endif

} // namespace
} // namespace velaqua::test
