#include "base/external_process.hpp"
#include "io/phreeqc_columns.hpp"
#include "io/phreeqc_run.hpp"
#include "io/tsv_table.hpp"
#include "support/scratch_directory.hpp"
#include "table/decimal_separator.hpp"

#include <chrono>
#include <gtest/gtest.h>

namespace velaqua {
namespace {

using namespace std::chrono_literals;

// The three samples, sent to a stand-in PHREEQC of the test data folder.
class PhreeqcRun : public ::testing::Test {
protected:
    void SetUp() override {
        set_separateur_decimal('.');
        ASSERT_FALSE(lire_tableau_tsv(test::test_data("phreeqc/samples.tsv"), table_));
        input_ = build_phreeqc_input(table_, {1, 2, 3}, {});
    }

    PhreeqcRunResult run(const std::string& stand_in, std::chrono::milliseconds limit = 30s,
                         const KeepRunning& keep_running = {}) {
        PhreeqcRunRequest request;
        request.program = test::test_data("phreeqc/" + stand_in);
        request.database = "wateq4f.dat";
        request.minerals = {"Calcite", "Dolomite"};
        request.time_limit = limit;
        return run_phreeqc(input_, request, phreeqc_files(scratch_.path()), keep_running);
    }

    test::ScratchDirectory scratch_;
    AnalysisTable table_;
    PhreeqcInput input_;
};

TEST_F(PhreeqcRun, ACompletedRunLeavesItsFilesAndMapsSolutionsToTheirRows) {
    // Sent in another order than the table's: solution k belongs to the k-th row sent.
    input_ = build_phreeqc_input(table_, {3, 1, 2}, {});
    const PhreeqcRunResult result = run("phreeqc_records.sh");
    ASSERT_EQ(result.status, PhreeqcRunStatus::done) << result.failure;
    EXPECT_TRUE(result.errors.empty());
    EXPECT_EQ(result.table_rows, (std::vector<int>{3, 1, 2}));
    EXPECT_EQ(scratch_.read("in.pqi").substr(0, 22), "SOLUTION      1  F23\r\n");
    EXPECT_EQ(scratch_.read("indices.txt"), "nom\tCalcite\tDolomite\t\r\n"
                                            "F11\t0.07\t0.04\t\r\n"
                                            "F72\t0.16\t0.08\t\r\n"
                                            "F23\t2.02\t4.08\t\r\n");
    EXPECT_NE(scratch_.read("resume.pq").find("Initial solution 3."), std::string::npos);
}

TEST_F(PhreeqcRun, IndicesBecomeColumnsOnTheRowsTheyBelongTo) {
    input_ = build_phreeqc_input(table_, {2, 3}, {});
    // The stand-in answers for three solutions: the third was not sent and goes nowhere.
    const PhreeqcRunResult result = run("phreeqc_records.sh");
    ASSERT_EQ(result.status, PhreeqcRunStatus::done);
    EXPECT_EQ(result.table_rows, (std::vector<int>{2, 3, 0}));
    EXPECT_EQ(add_saturation_index_columns(table_, result), 4);
    const int calcite = table_.find_column("SI Calcite (PHREEQC)");
    ASSERT_GE(calcite, 0);
    EXPECT_EQ(table_.cell(1, calcite), "");
    EXPECT_EQ(table_.cell(2, calcite), "0.07");
    EXPECT_EQ(table_.cell(3, calcite), "0.16");
    // A second run writes the same columns again rather than adding more.
    const int columns = table_.column_count();
    EXPECT_EQ(add_saturation_index_columns(table_, result), 4);
    EXPECT_EQ(table_.column_count(), columns);
}

TEST_F(PhreeqcRun, FailuresAreToldApart) {
    const auto failed = run("phreeqc_fails.sh");
    EXPECT_EQ(failed.status, PhreeqcRunStatus::failed);
    EXPECT_EQ(failed.exit_code, 1);
    EXPECT_TRUE(failed.indices.rows.empty());

    const auto refused = run("phreeqc_errors.sh");
    EXPECT_EQ(refused.status, PhreeqcRunStatus::done);
    EXPECT_EQ(refused.errors, (std::vector<std::string>{
                                  "ERROR: Expected element name to begin with upper case letter.",
                                  "ERROR: Calculations terminating due to input errors."}));
    ASSERT_EQ(refused.indices.rows.size(), 1u);

    const auto missing = run("no_such_phreeqc");
    EXPECT_EQ(missing.status, PhreeqcRunStatus::not_started);
    EXPECT_NE(missing.failure.find("no_such_phreeqc"), std::string::npos);
}

TEST_F(PhreeqcRun, AnEarlierOutputDoesNotPassForThisRunsOne) {
    ASSERT_EQ(run("phreeqc_records.sh").status, PhreeqcRunStatus::done);
    const auto failed = run("phreeqc_fails.sh");
    EXPECT_EQ(failed.status, PhreeqcRunStatus::failed);
    EXPECT_EQ(scratch_.read("indices.txt"), "nom\tCalcite\tDolomite\t\r\n");
}

TEST_F(PhreeqcRun, AHangingRunIsStoppedAtItsTimeLimitOrByTheUser) {
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(run("phreeqc_hangs.sh", 300ms).status, PhreeqcRunStatus::timed_out);
    int asked = 0;
    const auto cancelled =
        run("phreeqc_hangs.sh", 30s, [&](std::chrono::milliseconds) { return ++asked < 3; });
    EXPECT_EQ(cancelled.status, PhreeqcRunStatus::cancelled);
    EXPECT_EQ(asked, 3);
    EXPECT_LT(std::chrono::steady_clock::now() - start, 20s);
}

TEST(PhreeqcRealProgram, ComputesTheRecordedIndices) {
    const auto program = find_program("phreeqc");
    if (!program) {
        GTEST_SKIP() << "phreeqc is not on the PATH";
    }
    set_separateur_decimal('.');
    const test::ScratchDirectory scratch;
    AnalysisTable table;
    ASSERT_FALSE(lire_tableau_tsv(test::test_data("phreeqc/samples.tsv"), table));
    PhreeqcRunRequest request;
    request.program = *program;
    request.database = std::filesystem::path(VELAQUA_SOURCE_SHARE) / "wateq4f.dat";
    request.minerals = {"Calcite", "Gypsum"};
    request.time_limit = 60s;
    const auto result = run_phreeqc(build_phreeqc_input(table, {1, 2, 3}, {}), request,
                                    phreeqc_files(scratch.path()));
    ASSERT_EQ(result.status, PhreeqcRunStatus::done) << result.failure;
    ASSERT_EQ(result.indices.rows.size(), 3u);
    // Published by PHREEQC 3.8.9 for these samples (expected_indices.tsv).
    EXPECT_EQ(result.indices.rows[0].indices, (std::vector<std::string>{"0.07", "-3.26"}));
    EXPECT_EQ(result.indices.rows[2].indices, (std::vector<std::string>{"2.02", "-2.35"}));
}

} // namespace
} // namespace velaqua
