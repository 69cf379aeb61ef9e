#include "io/phreeqc_input.hpp"
#include "io/phreeqc_lists.hpp"
#include "io/tsv_table.hpp"
#include "support/scratch_directory.hpp"

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace velaqua {
namespace {

std::string bytes_of(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

AnalysisTable samples() {
    AnalysisTable table;
    EXPECT_FALSE(lire_tableau_tsv(test::test_data("phreeqc/samples.tsv"), table));
    return table;
}

// A one-analysis table from header/value pairs.
AnalysisTable one_analysis(const std::vector<std::pair<std::string, std::string>>& cells) {
    AnalysisTable table;
    table.set_analysis_count(1);
    for (const auto& [header, value] : cells) {
        int column = table.find_column(header);
        if (column < 0) {
            column = table.add_column(header);
        }
        table.set_cell(1, column, value);
    }
    return table;
}

std::vector<std::string> block_of(const AnalysisTable& table,
                                  const PhreeqcInputOptions& options = {}) {
    return build_phreeqc_input(table, {1}, options).lines;
}

bool has_line(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

TEST(PhreeqcInput, TheThreeSamplesGiveTheRecordedInputFileByteForByte) {
    AnalysisTable table = samples();
    const int marks = table.find_column("Phreeq");
    for (int row = 1; row <= 3; ++row) {
        table.set_cell(row, marks, "oui");
    }
    const std::vector<int> rows = rows_to_send(table, 1, table.analysis_count());
    ASSERT_EQ(rows, (std::vector<int>{1, 2, 3}));
    const PhreeqcInput input = build_phreeqc_input(table, rows, {});
    EXPECT_EQ(phreeqc_input_text(input), bytes_of(test::test_data("phreeqc/in.pqi")));
    EXPECT_EQ(input.names, (std::vector<std::string>{"F11", "F72", "F23"}));
    EXPECT_TRUE(input.warnings.empty());
}

TEST(PhreeqcInput, OnlyMarkedRowsAreSentUnlessTheRequestIsForOneRow) {
    AnalysisTable table = samples();
    EXPECT_TRUE(rows_to_send(table, 1, 3).empty());
    EXPECT_EQ(rows_to_send(table, 2, 2), (std::vector<int>{2}));
    table.set_cell(3, table.find_column("Phreeq"), " x ");
    table.set_cell(1, table.find_column("Phreeq"), "   ");
    EXPECT_EQ(rows_to_send(table, 1, 3), (std::vector<int>{3}));
}

TEST(PhreeqcInput, BlocksAreNumberedInOrderWhateverTheNamesAndNumbers) {
    // Names that clean to nothing or to the same text, and numbers that are not numbers,
    // would make PHREEQC mix the solutions up.
    AnalysisTable table;
    table.set_analysis_count(3);
    const std::vector<std::pair<std::string, std::string>> rows{
        {"a", "°°"}, {"12b", "P 1"}, {"x", "P-1"}};
    for (int row = 1; row <= 3; ++row) {
        table.set_cell(row, table.find_column("n"), rows[static_cast<std::size_t>(row - 1)].first);
        table.set_cell(row, table.find_column("Nom"),
                       rows[static_cast<std::size_t>(row - 1)].second);
    }
    const PhreeqcInput input = build_phreeqc_input(table, {3, 1, 2}, {});
    std::vector<std::string> solution_lines;
    std::copy_if(input.lines.begin(), input.lines.end(), std::back_inserter(solution_lines),
                 [](const std::string& line) { return line.starts_with("SOLUTION"); });
    EXPECT_EQ(solution_lines, (std::vector<std::string>{"SOLUTION      1  P1", "SOLUTION      2  ",
                                                        "SOLUTION      3  P1"}));
    EXPECT_EQ(input.rows, (std::vector<int>{3, 1, 2}));
}

TEST(PhreeqcInput, NamesKeepOnlyUnaccentedLettersAndDigits) {
    EXPECT_EQ(clean_solution_name("Forage é è ê à â ç 12°C (bis)|note"), "Forageeeeaac12Cbis");
    EXPECT_EQ(clean_solution_name("Source du Pré-Saint-Gervais"), "SourceduPreSaintGervais");
    EXPECT_EQ(clean_solution_name("ÉÀ"), "");
}

TEST(PhreeqcInput, PeFollowsEhAndTemperature) {
    // pe = Eh F / (ln 10 R T): 0.2 V × 96485.30929 / (2.302585 × 8.3145107 × 298.15 K).
    EXPECT_NEAR(pe_from_eh(200, 25), 3.380679, 1e-6);
    EXPECT_NEAR(pe_from_eh(-100, 10), -1.779886, 1e-6);
    EXPECT_TRUE(has_line(block_of(one_analysis({{"eH", "200"}, {"T°C", "25"}})),
                         "    pe        3.38067942191905"));
    EXPECT_TRUE(has_line(block_of(one_analysis({{"eH", " "}})), "    pe        4"));
}

TEST(PhreeqcInput, CellValuesAreSentAsPhreeqcReadsThem) {
    struct Case {
        std::string header;
        std::string cell;
        std::string line;
    };
    const std::vector<Case> cases{
        {"Ca", "<0,5", "    Ca        0.5"},
        {"Na", "n.a.", "    Na        0"},
        {"Mg", " 12.5|0.51|0.9|0.4 ", "    Mg        12.5"},
        {"Cl", ".", "    Cl        0"},
        {"K", "3,25", "    K         3.25"},
        {"SO4", "7\n END", "    S(6)      7  END as SO4"},
        {"pH", "", "    pH        7"},
        {"T°C", "", "    temp      25"},
        {"densité", "", "    density   1"},
        {"HCO3", "122", "    Alkalinity 122 as HCO3"},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(has_line(block_of(one_analysis({{c.header, c.cell}})), c.line)) << c.cell;
    }
    PhreeqcInputOptions warm;
    warm.default_temperature = "12";
    EXPECT_TRUE(has_line(block_of(one_analysis({}), warm), "    temp      12"));
}

TEST(PhreeqcInput, AZeroPhIsSentAsSevenAndReported) {
    const auto input =
        build_phreeqc_input(one_analysis({{"Nom", "Puits 3"}, {"pH", "0"}}), {1}, {});
    EXPECT_TRUE(has_line(input.lines, "    pH        7"));
    EXPECT_EQ(input.warnings,
              (std::vector<std::string>{"Puits3 pH = 0  impossible donc pH = 7 !"}));
}

TEST(PhreeqcInput, IronGoesAsTotalIronOnlyWhenItsTwoFormsAreBlank) {
    const auto total = block_of(one_analysis({{"Fer", "0.3"}, {"Fe(II)", ""}, {"Fe(III)", " "}}));
    EXPECT_TRUE(has_line(total, "    Fe     0.3"));
    const auto forms = block_of(one_analysis({{"Fer", "0.3"}, {"Fe(II)", "0.2"}}));
    EXPECT_TRUE(has_line(forms, "    Fe(+2) 0.2"));
    EXPECT_TRUE(has_line(forms, "    Fe(+3) 0"));
    EXPECT_FALSE(has_line(forms, "    Fe     0.3"));
}

TEST(PhreeqcInput, ArsenicAndListedElementsOnlyWhenTheTableHasTheirColumn) {
    const test::ScratchDirectory scratch;
    scratch.write("phreeqc_elements.txt",
                  "' elements sent as well\r\n  Li+  \r\n\r\nBa\r\nCarbone_organique\r\n");
    PhreeqcInputOptions options;
    options.extra_elements = read_phreeqc_list(scratch.file("phreeqc_elements.txt"));
    ASSERT_EQ(options.extra_elements, (std::vector<std::string>{"Li+", "Ba", "Carbone_organique"}));
    const auto lines = block_of(
        one_analysis({{"As(+5)", "0.01"}, {"Li+", "0.2"}, {"Carbone_organique", "3"}}), options);
    EXPECT_TRUE(has_line(lines, "    As(+5)    0.01"));
    EXPECT_FALSE(has_line(lines, "    As        0"));
    EXPECT_TRUE(has_line(lines, "    Li+       0.2"));
    EXPECT_TRUE(has_line(lines, "    Carbone_organique3"));
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.starts_with("    Ba"); }),
              0);
    EXPECT_EQ(lines.back(), "    -water    1 # kg");
}

} // namespace
} // namespace velaqua
