// velaqua phreeqc run as a user runs it, against stand-ins that play PHREEQC's parts: the
// recorded output of PHREEQC 3.8.9 for three analyses, a refused input, a run that never ends.
#include "command_run.hpp"
#include "support/scratch_directory.hpp"

#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sstream>

namespace velaqua::test {
namespace {

using testing::HasSubstr;

std::string read(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Rows of tab-separated cells, line ends and the tab that ends each row dropped.
std::vector<std::vector<std::string>> cells(const std::string& text) {
    std::vector<std::vector<std::string>> rows;
    std::stringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        while (!line.empty() && (line.back() == '\r' || line.back() == '\t')) {
            line.pop_back();
        }
        rows.emplace_back();
        std::stringstream fields(line);
        std::string field;
        while (std::getline(fields, field, '\t')) {
            rows.back().push_back(field);
        }
    }
    return rows;
}

std::string phreeqc_args(const std::string& stand_in) {
    return "phreeqc '" + test_data("phreeqc/samples.tsv").string() + "' --phreeqc '" +
           test_data("phreeqc/" + stand_in).string() + "'";
}

TEST(PhreeqcCommand, WritesTheIndexTableAndSaysWhereItsFilesAre) {
    const ScratchDirectory scratch;
    const auto run = run_velaqua(phreeqc_args("phreeqc_records.sh") + " -o si.tsv", scratch.path());
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(cells(read(scratch.file("si.tsv"))),
              cells(read(test_data("phreeqc/expected_indices.tsv"))));
    EXPECT_EQ(read(scratch.file("in.pqi")), read(test_data("phreeqc/in.pqi")));
    EXPECT_THAT(run.out, HasSubstr(scratch.file("in.pqi").string()));
    EXPECT_THAT(run.out, HasSubstr(scratch.file("resume.pq").string()));
}

TEST(PhreeqcCommand, AVlqOutputGetsTheIndicesAsColumns) {
    const ScratchDirectory scratch;
    const auto run = run_velaqua(phreeqc_args("phreeqc_records.sh") + " -o si.vlq", scratch.path());
    ASSERT_EQ(run.status, 0) << run.err;
    const auto back = run_velaqua("convert si.vlq back.tsv --no-calc", scratch.path());
    ASSERT_EQ(back.status, 0) << back.err;
    const auto table = cells(read(scratch.file("back.tsv")));
    const auto& header = table.front();
    const auto calcite = std::find(header.begin(), header.end(), "SI Calcite (PHREEQC)");
    ASSERT_NE(calcite, header.end());
    const auto column = static_cast<std::size_t>(calcite - header.begin());
    const auto name =
        static_cast<std::size_t>(std::find(header.begin(), header.end(), "Nom") - header.begin());
    // expected_indices.tsv: calcite 0.07, 0.16, 2.02 for F 1.1, F 7.2, F 2.3.
    const std::vector<std::pair<std::string, std::string>> expected{
        {"F 1.1", "0.07"}, {"F 7.2", "0.16"}, {"F 2.3", "2.02"}};
    ASSERT_EQ(table.size(), 4u);
    for (std::size_t row = 1; row < 4; ++row) {
        EXPECT_EQ(table[row][name], expected[row - 1].first);
        EXPECT_EQ(table[row][column], expected[row - 1].second);
    }
}

TEST(PhreeqcCommand, FailuresAreReportedAndNothingIsWritten) {
    struct Case {
        std::string arguments;
        std::string reported;
    };
    const std::vector<Case> cases{
        {"phreeqc '" + test_data("phreeqc/samples.tsv").string() +
             "' --phreeqc /nonexistent/phreeqc",
         "https://www.usgs.gov/software/phreeqc-version-3"},
        {phreeqc_args("phreeqc_errors.sh"),
         "ERROR: Expected element name to begin with upper case letter."},
        {phreeqc_args("phreeqc_fails.sh"), "Phreeqc"},
        {phreeqc_args("phreeqc_hangs.sh") + " --time-limit 0.01", "0.01"},
        {phreeqc_args("phreeqc_records.sh") + " --database /nonexistent/base.dat",
         "/nonexistent/base.dat"},
    };
    for (const Case& c : cases) {
        const ScratchDirectory scratch;
        const auto run = run_velaqua(c.arguments + " -o si.tsv", scratch.path());
        EXPECT_EQ(run.status, 1) << c.arguments;
        EXPECT_THAT(run.err, HasSubstr(c.reported)) << c.arguments;
        EXPECT_FALSE(std::filesystem::exists(scratch.file("si.tsv"))) << c.arguments;
    }
}

} // namespace
} // namespace velaqua::test
