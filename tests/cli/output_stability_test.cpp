// The files `velaqua calc` and `velaqua convert` write, compared byte for byte with the files
// the program wrote for the same commands before its reading, calculation and writing were
// made faster (tests/data/cli/calc-expected). The fixture is the example table with three
// awkward analyses added: a pH of 71.9 (cells left without a value), a name holding a comma
// and quotes, a name beginning with "~", a nearly empty analysis and a saline water.
#include "command_run.hpp"
#include "support/scratch_directory.hpp"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>

namespace velaqua::test {
namespace {

std::string file_bytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

/// The first byte where two texts differ, with a little context, for a readable failure.
std::string first_difference(const std::string& written, const std::string& expected) {
    std::size_t at = 0;
    while (at < written.size() && at < expected.size() && written[at] == expected[at]) {
        ++at;
    }
    const std::size_t from = at > 40 ? at - 40 : 0;
    return "byte " + std::to_string(at) + ": written \"" + written.substr(from, 80) +
           "\", expected \"" + expected.substr(from, 80) + "\"";
}

TEST(OutputStability, CalcAndConvertWriteTheSameBytesAsBefore) {
    struct Case {
        /// {in} is the fixture, {example} the example workspace, {expected} the folder of
        /// the expected files
        const char* arguments;
        const char* output;
    };
    const Case cases[] = {
        {"calc {in} -o calc.vlq --seed 1", "calc.vlq"},
        {"calc {in} -o calc-bca.tsv --seed 7 --bca --concentration-factor", "calc-bca.tsv"},
        {"calc {in} -o calc-association.tsv --speciation association --model davies",
         "calc-association.tsv"},
        {"convert {in} convert.vlq", "convert.vlq"},
        {"convert {example} convert-example.tsv --no-calc", "convert-example.tsv"},
        {"convert {expected}/calc.vlq reread.vlq --no-calc", "reread.vlq"},
        {"calc {expected}/calc.vlq -o recalc.tsv --seed 1", "recalc.tsv"},
    };
    const auto expected_folder = test_data("cli/calc-expected");
    for (const Case& c : cases) {
        ScratchDirectory scratch;
        std::string arguments = c.arguments;
        auto substitute = [&arguments](const std::string& key, const std::string& value) {
            if (const auto at = arguments.find(key); at != std::string::npos) {
                arguments.replace(at, key.size(), "'" + value + "'");
            }
        };
        substitute("{in}", test_data("cli/calc-fixture.txt").string());
        substitute("{example}", example_file("velaqua-example.vlq").string());
        substitute("{expected}", expected_folder.string());
        SCOPED_TRACE(arguments);
        const CommandRun run = run_velaqua(arguments, scratch.path());
        ASSERT_EQ(run.status, 0) << run.err;
        const std::string written = scratch.read(c.output);
        const std::string expected = file_bytes(expected_folder / c.output);
        ASSERT_FALSE(expected.empty());
        EXPECT_TRUE(written == expected) << first_difference(written, expected);
    }
}

} // namespace
} // namespace velaqua::test
