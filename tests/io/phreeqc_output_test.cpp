#include "base/text_file.hpp"
#include "io/phreeqc_lists.hpp"
#include "io/phreeqc_output.hpp"
#include "support/scratch_directory.hpp"
#include "table/decimal_separator.hpp"

#include <algorithm>
#include <gtest/gtest.h>

namespace velaqua {
namespace {

std::string text_of(const std::string& name) {
    const auto file = read_text_file(test::test_data(name));
    EXPECT_TRUE(file) << name;
    return file ? file->text : std::string();
}

// A tab-separated file as rows of cells.
std::vector<std::vector<std::string>> tsv(const std::string& name) {
    std::vector<std::vector<std::string>> rows;
    const std::string text = text_of(name);
    for (const std::string_view line : split_lines(text)) {
        rows.emplace_back();
        std::size_t start = 0;
        for (std::size_t tab = line.find('\t');; tab = line.find('\t', start)) {
            rows.back().emplace_back(line.substr(start, tab - start));
            if (tab == std::string_view::npos) {
                break;
            }
            start = tab + 1;
        }
    }
    return rows;
}

class PhreeqcOutput : public ::testing::Test {
protected:
    void SetUp() override { set_separateur_decimal('.'); }
    void TearDown() override { set_separateur_decimal('.'); }
};

TEST_F(PhreeqcOutput, TheRecordedOutputGivesThePublishedIndices) {
    const auto summary = resume_phreeqc(text_of("phreeqc/out.pqo"));
    const SaturationIndexTable table = extract_saturation_indices(summary, default_minerals());
    EXPECT_EQ(saturation_index_grid(table), tsv("phreeqc/expected_indices.tsv"));
    ASSERT_EQ(table.rows.size(), 3u);
    EXPECT_EQ(table.rows[2].solution, 3);
}

TEST_F(PhreeqcOutput, TheSummaryKeepsEachSolutionsDescriptionAndIndicesOnly) {
    const auto summary = resume_phreeqc(text_of("phreeqc/out.pqo"));
    const auto count = [&](std::string_view text) {
        return std::count_if(summary.begin(), summary.end(), [&](const std::string& line) {
            return line.find(text) != std::string::npos;
        });
    };
    EXPECT_EQ(summary.front(), std::string(90, '_'));
    EXPECT_EQ(count("Initial solution"), 3);
    EXPECT_EQ(count("Saturation indices"), 3);
    EXPECT_EQ(count("Distribution of species"), 0);
    EXPECT_EQ(count("Reading data base"), 0);
    EXPECT_EQ(count(std::string(90, '=')), 2);
    // Title lines carry their solution, so a person reading any part knows which it is.
    EXPECT_EQ(count(" 2.\tF72------------------------------Saturation indices"), 1);
}

TEST_F(PhreeqcOutput, IndicesUseTheLocaleSeparatorAndMissingMineralsStayEmpty) {
    set_separateur_decimal(',');
    const auto summary = resume_phreeqc(text_of("phreeqc/out.pqo"));
    const auto table = extract_saturation_indices(summary, {"Calcite", "Sepiolite", "Unobtainium"},
                                                  "nom[wateq4f.dat]");
    const auto grid = saturation_index_grid(table);
    EXPECT_EQ(grid[0], (std::vector<std::string>{"nom[wateq4f.dat]", "Calcite", "Sepiolite",
                                                 "Unobtainium"}));
    EXPECT_EQ(grid[1], (std::vector<std::string>{"F11", "0,07", "-3,55", ""}));
    EXPECT_EQ(saturation_index_lines(table)[3], "F23\t2,02\t1,51\t\t");
}

TEST_F(PhreeqcOutput, AnOutputWithoutSolutionsGivesNoRowAndItsErrorLines) {
    const std::string output = "ERROR: Could not open database.\r\n   ERROR: No solution.  \n";
    EXPECT_TRUE(resume_phreeqc(output).empty());
    EXPECT_TRUE(extract_saturation_indices({}, default_minerals()).rows.empty());
    EXPECT_EQ(phreeqc_error_lines({output, "ERROR: Could not open database.\n", "Done."}),
              (std::vector<std::string>{"ERROR: Could not open database.", "ERROR: No solution."}));
}

// Found by fuzzing: a line naming both a saturation block and a new solution made the summary
// grow without end.
TEST_F(PhreeqcOutput, ALineNamingBothBlocksEndsTheSummary) {
    const std::string output = "Initial solution 1.\tA\n"
                               "Initial solution 2 Distribution of species Saturation indices\n"
                               "  Calcite   0.50  -8.0  -8.5  CaCO3\n";
    const auto summary = resume_phreeqc(output);
    EXPECT_LT(summary.size(), 20u);
    EXPECT_EQ(extract_saturation_indices(summary, {"Calcite"}).rows.size(), 2u);
}

TEST_F(PhreeqcOutput, BatchReactionsEndTheSummary) {
    const std::string output = "Initial solution 1.\tA\n------Saturation indices------\n"
                               "  Calcite   0.50  -8.0  -8.5  CaCO3\n"
                               "Beginning of batch-reaction calculations.\n"
                               "  Calcite   9.99  -8.0  -8.5  CaCO3\n";
    const auto table = extract_saturation_indices(resume_phreeqc(output), {"Calcite"});
    ASSERT_EQ(table.rows.size(), 1u);
    EXPECT_EQ(table.rows[0].indices, (std::vector<std::string>{"0.50"}));
}

TEST(PhreeqcLists, TheMineralListFileReplacesTheDefaultOnes) {
    const test::ScratchDirectory scratch;
    const auto defaults = choose_minerals(scratch.file("phreeqc_indices.txt"), "/x/wateq4f.dat");
    EXPECT_EQ(defaults.name_header, "nom");
    ASSERT_EQ(defaults.minerals.size(), 16u);
    EXPECT_EQ(defaults.minerals.front(), "Anhydrite");
    EXPECT_EQ(defaults.minerals.back(), "Mirabilite");
    scratch.write("phreeqc_indices.txt", "'minerals\r\n Calcite \r\n\r\nBarite\r\n");
    const auto listed = choose_minerals(scratch.file("phreeqc_indices.txt"), "/x/llnl.dat");
    EXPECT_EQ(listed.name_header, "nom[llnl.dat]");
    EXPECT_EQ(listed.minerals, (std::vector<std::string>{"Calcite", "Barite"}));
}

} // namespace
} // namespace velaqua
