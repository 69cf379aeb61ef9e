// velaqua convert on analyser printouts: the options of the "PRN (Cations)" panel, and a
// refused printout that leaves the output file as it was.
#include "command_run.hpp"
#include "support/scratch_directory.hpp"

#include <filesystem>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>

namespace velaqua::test {
namespace {

using testing::HasSubstr;

class PrnCli : public testing::Test {
protected:
    ScratchDirectory scratch_;
    CommandRun run(const std::string& arguments) const {
        return run_velaqua(arguments, scratch_.path());
    }
    std::string fixture() const {
        return "'" + test_data("io/prn/cations_virgules.prn").string() + "'";
    }
};

// P1 x10 reads 4.125 mg/L of Ca: with the global factor 3, 4.125 × 30 = 123.75, shown with
// four significant digits as 123.8; P2 (no marker) 12.5 × 3 = 37.5.
TEST_F(PrnCli, ConvertAppliesTheDilutionOptions) {
    const auto done = run("convert --no-calc " + fixture() + " out.tsv --global-factor 3");
    ASSERT_EQ(done.status, 0) << done.err;
    EXPECT_THAT(done.out, HasSubstr("4 analyses"));
    const std::string text = scratch_.read("out.tsv");
    EXPECT_THAT(text, HasSubstr("Ca dilution"));
    EXPECT_THAT(text, HasSubstr("\tP1\t"));
    EXPECT_THAT(text, HasSubstr("123.8"));
    EXPECT_THAT(text, HasSubstr("37.500"));

    const auto standards =
        run("convert --no-calc " + fixture() + " std.tsv --with-standards --mode precision");
    ASSERT_EQ(standards.status, 0) << standards.err;
    EXPECT_THAT(standards.out, HasSubstr("11 analyses"));
    EXPECT_THAT(scratch_.read("std.tsv"), HasSubstr("Ca précision"));
    EXPECT_EQ(run("convert " + fixture() + " x.tsv --mode dilute").status, 2);
}

TEST_F(PrnCli, ARefusedPrintoutWritesNothing) {
    scratch_.write("bad.prn",
                   "\"\",\"\",\"Ca\"\n\"1\",\"\",\"P1\",\"1,2,3\",\"mg/L\",\"1\",\"\",\"\"\n");
    scratch_.write("keep.vlq", "keep\n");
    const auto refused = run("convert bad.prn keep.vlq");
    EXPECT_EQ(refused.status, 1);
    EXPECT_THAT(refused.err, HasSubstr("bad.prn, ligne 2"));
    EXPECT_THAT(refused.err, HasSubstr("\"1,2,3\""));
    EXPECT_EQ(scratch_.read("keep.vlq"), "keep\n");
    const auto missing_list = run("convert " + fixture() + " keep.vlq --end-dilutions");
    EXPECT_EQ(missing_list.status, 0) << "the fixture has its dilution list";
}

} // namespace
} // namespace velaqua::test
