// A pass whose rows run on several threads completes the table exactly as a pass on one
// thread: every cell, the statistics and the reports. The table is the calc fixture (the
// example analyses with a pH of 71.9, a nearly empty analysis and a saline water) repeated
// until it is large enough to be cut into blocks.
#include "base/diagnostics.hpp"
#include "base/paths.hpp"
#include "chem/calculation_pass.hpp"
#include "chem/constants_database.hpp"
#include "support/scratch_directory.hpp"
#include "table/decimal_separator.hpp"

#include <atomic>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace velaqua {
namespace {

// A trailing tab leaves no empty last field, and an empty line gives no fields.
std::vector<std::string> split_tabs(const std::string& line) {
    std::vector<std::string> fields;
    std::stringstream in(line);
    for (std::string field; std::getline(in, field, '\t');) {
        fields.push_back(field);
    }
    return fields;
}

/// The fixture's analyses repeated to `n` rows.
AnalysisTable repeated_fixture(int n) {
    // The fixture's first line holds the headers and every following line one analysis.
    std::ifstream in(test::test_data("cli/calc-fixture.txt"));
    std::string line;
    std::getline(in, line);
    const auto headers = split_tabs(line);
    std::vector<std::vector<std::string>> analyses;
    while (std::getline(in, line)) {
        analyses.push_back(split_tabs(line));
    }
    AnalysisTable table;
    std::vector<int> columns;
    for (const auto& header : headers) {
        const int column = table.find_column(header);
        // Each fixture header is matched to an existing column or given a new one, so columns[k]
        // is where field k goes.
        columns.push_back(column >= 0 ? column : table.add_column(header));
    }
    table.set_analysis_count(n);
    for (int r = 1; r <= n; ++r) {
        // Rows 1 to n cycle through the fixture's analyses in order.
        const auto& analysis = analyses[static_cast<std::size_t>(r - 1) % analyses.size()];
        // Fields past the last header are dropped.
        for (std::size_t k = 0; k < analysis.size() && k < columns.size(); ++k) {
            table.set_cell(r, columns[k], analysis[k]);
        }
    }
    return table;
}

// One pass's results: the completed table, its summary and every report joined into one text.
struct Pass {
    AnalysisTable table;
    CalculationSummary summary;
    std::string reports;
};

class ParallelPassTest : public ::testing::Test {
protected:
    void SetUp() override {
        set_separateur_decimal('.');
        set_resource_directory(VELAQUA_SOURCE_SHARE);
        constants = charger_constantes(25);
    }

    Pass run(int threads, const CalculationOptions& base) {
        // Each run completes its own fresh copy of the fixture, so runs with different thread
        // counts do not see each other's results.
        Pass pass{repeated_fixture(analyses), {}, {}};
        CalculationOptions options = base;
        options.threads = threads;
        Diagnostics diagnostics;
        {
            DiagnosticScope scope(diagnostics);
            pass.summary = calculer_tableau(pass.table, options, species, constants);
        }
        pass.reports = diagnostics.joined();
        return pass;
    }

    // 1999 rows keep the last block shorter than the others, so uneven blocks are covered too.
    static constexpr int analyses = 1999; // not a whole number of blocks
    SpeciesTable species;
    ConstantsTable constants;
};

TEST_F(ParallelPassTest, SeveralThreadsCompleteTheTableAsOneDoes) {
    struct Case {
        const char* name;
        bool concentration_factor;
        ModeBalance balance;
    };
    // The default options, the concentration factor on and the balance without H3O+ and OH- are
    // each compared between thread counts.
    const Case cases[] = {{"default", false, ModeBalance::avec_h},
                          {"concentration factor", true, ModeBalance::avec_h},
                          {"balance without H3O+ and OH-", false, ModeBalance::sans_h}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CalculationOptions options;
        options.facteur_concentration = c.concentration_factor;
        options.mode_balance = c.balance;
        const Pass one = run(1, options);
        ASSERT_TRUE(one.summary.ran);
        // Without a row of wrong pH there would be no reports to compare across thread counts.
        ASSERT_FALSE(one.summary.lignes_ph_errone.empty()) << "the fixture has a wrong pH";
        ASSERT_FALSE(one.reports.empty());
        for (const int threads : {2, 3}) {
            SCOPED_TRACE(threads);
            const Pass several = run(threads, options);
            int differing = 0;
            // Row 0 is included, so headers must match too.
            for (int r = 0; r <= analyses; ++r) {
                differing += several.table.row(r) == one.table.row(r) ? 0 : 1;
            }
            EXPECT_EQ(differing, 0) << "rows differ";
            EXPECT_EQ(several.summary.rows_done, analyses);
            EXPECT_FALSE(several.summary.aborted);
            // Sums in row order: the means are the same to the last bit.
            EXPECT_EQ(several.summary.balance_moyenne, one.summary.balance_moyenne);
            EXPECT_EQ(several.summary.cc_moyenne, one.summary.cc_moyenne);
            EXPECT_EQ(several.summary.cc_count, one.summary.cc_count);
            EXPECT_EQ(several.summary.texte_balance, one.summary.texte_balance);
            EXPECT_EQ(several.summary.texte_etendue_cc, one.summary.texte_etendue_cc);
            EXPECT_EQ(several.summary.lignes_ph_errone, one.summary.lignes_ph_errone);
            EXPECT_EQ(several.summary.rows_out_of_domain, one.summary.rows_out_of_domain);
            EXPECT_EQ(several.reports, one.reports);
        }
    }
}

TEST_F(ParallelPassTest, ACancelledPassKeepsTheFirstRowsDoneAndLeavesTheOthers) {
    AnalysisTable table = repeated_fixture(analyses);
    const AnalysisTable entered = table;
    CalculationOptions options;
    options.threads = 2;
    // Set by the progress callback and passed to the pass, which stops once it sees it set.
    std::atomic<bool> cancel{false};
    int reports = 0;
    Diagnostics diagnostics;
    const DiagnosticScope scope(diagnostics);
    const CalculationSummary summary = calculer_tableau(
        table, options, species, constants,
        [&](int, int) {
            // Cancelling at the second progress report leaves part of the table done.
            if (++reports == 2) {
                cancel = true;
            }
        },
        &cancel);
    EXPECT_TRUE(summary.aborted);
    EXPECT_GT(summary.rows_done, 0);
    EXPECT_LT(summary.rows_done, analyses);
    // An aborted pass writes no duration text.
    EXPECT_TRUE(summary.texte_duree.empty());
    for (int r = 1; r <= analyses; ++r) {
        // The rows done are a prefix: every row up to rows_done was completed and every row after
        // it is exactly as entered.
        if (r <= summary.rows_done) {
            ASSERT_NE(table.row(r), entered.row(r)) << r;
        } else {
            ASSERT_EQ(table.row(r), entered.row(r)) << r;
        }
    }
}

} // namespace
} // namespace velaqua
