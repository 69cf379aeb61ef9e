#include "export_fixture.hpp"
#include "io/group_extract.hpp"
#include "table/decimal_separator.hpp"

#include <gtest/gtest.h>

namespace velaqua {
namespace {

using Lines = std::vector<std::string>;

// Groups 1 and 2 have legends, group 3 none (left out). With 10 analyses every column is
// 13 lines long; the longest group has one analysis, so blank lines from the 7th on go.
TEST(GroupExtract, OneColumnPerNamedGroup) {
    set_separateur_decimal('.');
    AnalysisTable table = test::export_fixture();
    table.set_analysis_count(10);
    const int groupe = table.find_column("Groupe");
    table.set_cell(3, groupe, "3");
    std::vector<std::string> legends(31);
    legends[1] = "amont";
    legends[2] = " aval ";
    const auto lines = extraire_par_groupe(table, {"pH", 1, std::nullopt}, legends);
    ASSERT_TRUE(lines);
    EXPECT_EQ(*lines, (Lines{"1      \t2     ", "amont \taval", "6,8 \t7.2", " \t", " \t", " \t"}));

    const auto precise = extraire_par_groupe(table, {"pH", 1, std::pair{5, 2}}, legends);
    ASSERT_TRUE(precise);
    EXPECT_EQ((*precise)[2], "  6.80 \t  7.20");
}

TEST(GroupExtract, ValuesThatAreNotNumbersBecomeASpaceUnderPrecision) {
    AnalysisTable table = test::export_fixture();
    table.set_cell(1, table.find_column("pH"), "n.d.");
    std::vector<std::string> legends(31);
    legends[2] = "aval";
    const auto lines = extraire_par_groupe(table, {"pH", 1, std::pair{5, 2}}, legends);
    ASSERT_TRUE(lines);
    EXPECT_EQ((*lines)[2], " ");
}

TEST(GroupExtract, NothingWithoutANamedGroupOrColumn) {
    const AnalysisTable table = test::export_fixture();
    EXPECT_FALSE(extraire_par_groupe(table, {"pH", 1, std::nullopt}, std::vector<std::string>(31)));
    std::vector<std::string> legends(31);
    legends[1] = "amont";
    EXPECT_FALSE(extraire_par_groupe(table, {"Calcium", 1, std::nullopt}, legends));
}

} // namespace
} // namespace velaqua
