#include "base/external_process.hpp"
#include "support/scratch_directory.hpp"

#include <csignal>
#include <gtest/gtest.h>
#include <thread>

namespace velaqua {
namespace {

using namespace std::chrono_literals;

ExternalCommand shell(const std::string& script) {
    return ExternalCommand{"sh", {"-c", script}, {}, 0ms};
}

TEST(ExternalProcess, CapturesBothOutputsAndTheExitCode) {
    const auto result = run_external(shell("echo calcite; echo 'ERROR: no database' >&2; exit 3"));
    EXPECT_EQ(result.status, ExternalStatus::finished);
    EXPECT_EQ(result.exit_code, 3);
    EXPECT_FALSE(result.succeeded());
    EXPECT_EQ(result.standard_output, "calcite\n");
    EXPECT_EQ(result.standard_error, "ERROR: no database\n");
}

TEST(ExternalProcess, CapturesOutputLargerThanAPipeBuffer) {
    // 200,000 lines of "0123456789": far beyond the 64 KiB a pipe holds.
    const auto result = run_external(shell("yes 0123456789 | head -n 200000"));
    ASSERT_TRUE(result.succeeded());
    EXPECT_EQ(result.standard_output.size(), 200000U * 11U);
}

TEST(ExternalProcess, RunsInTheGivenFolder) {
    const test::ScratchDirectory scratch;
    auto command = shell("pwd");
    command.working_directory = scratch.path();
    const auto result = run_external(command);
    ASSERT_TRUE(result.succeeded());
    EXPECT_EQ(
        std::filesystem::path(result.standard_output.substr(0, result.standard_output.size() - 1)),
        std::filesystem::canonical(scratch.path()));
}

TEST(ExternalProcess, AMissingProgramIsReportedNotRun) {
    const auto result = run_external(ExternalCommand{"velaqua-no-such-program", {}, {}, 0ms});
    EXPECT_EQ(result.status, ExternalStatus::not_found);
    EXPECT_NE(result.failure.find("velaqua-no-such-program"), std::string::npos);
    EXPECT_FALSE(find_program("/nonexistent/phreeqc"));
    EXPECT_TRUE(find_program("sh"));
}

TEST(ExternalProcess, StopsAHangingProgramAndItsChildrenAtTheTimeLimit) {
    const test::ScratchDirectory scratch;
    // The child writes a mark after 3 s unless it was stopped with its parent.
    const auto mark = scratch.path() / "child-survived";
    auto command = shell("(sleep 3; touch '" + mark.string() + "') & wait");
    command.time_limit = 200ms;
    const auto result = run_external(command);
    EXPECT_EQ(result.status, ExternalStatus::timed_out);
    std::this_thread::sleep_for(3500ms);
    EXPECT_FALSE(std::filesystem::exists(mark));
}

TEST(ExternalProcess, ACancelStopsTheProgram) {
    int calls = 0;
    const auto result = run_external(shell("sleep 30"),
                                     [&calls](std::chrono::milliseconds) { return ++calls < 3; });
    EXPECT_EQ(result.status, ExternalStatus::cancelled);
    EXPECT_EQ(calls, 3);
}

TEST(ExternalProcess, ACrashIsNotAnExitCode) {
    const auto result = run_external(shell("kill -SEGV $$"));
    EXPECT_EQ(result.status, ExternalStatus::killed_by_signal);
    EXPECT_EQ(result.exit_code, SIGSEGV);
}

} // namespace
} // namespace velaqua
