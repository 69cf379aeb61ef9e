#include "base/text_codec.hpp"
#include "base/text_file.hpp"
#include "support/scratch_directory.hpp"

#include <gtest/gtest.h>
#include <stdexcept>

namespace velaqua {
namespace {

TEST(TextFile, DecodesBomUtf8AndWindows1252) {
    EXPECT_EQ(decode_text("\xEF\xBB\xBF"
                          "caf\xC3\xA9")
                  .text,
              "café");
    EXPECT_EQ(decode_text("caf\xC3\xA9").encoding, TextEncoding::utf8);
    const auto latin = decode_text("T\xB0"
                                   "C \x80");
    EXPECT_EQ(latin.text, "T°C €");
    EXPECT_EQ(latin.encoding, TextEncoding::windows1252);
}

TEST(TextFile, SplitsEveryLineEndConvention) {
    const auto lines = split_lines("a\r\nb\nc\rd\r\n\r\ne");
    EXPECT_EQ(lines, (std::vector<std::string_view>{"a", "b", "c", "d", "", "e"}));
    EXPECT_TRUE(split_lines("").empty());
    EXPECT_EQ(split_lines("x\n").size(), 1U);
}

TEST(TextFile, EncodesWindows1252WhenPossibleElseUtf8WithBom) {
    EXPECT_EQ(encode_for_file("T°C"), "T\xB0"
                                      "C");
    EXPECT_EQ(encode_for_file("Σ-1"), "\xEF\xBB\xBF"
                                      "Σ-1");
    EXPECT_EQ(decode_text(encode_for_file("Ζάκυνθος")).text, "Ζάκυνθος");
    EXPECT_EQ(utf8_length("Libellé"), 7U);
}

TEST(TextFile, AFailedWriteLeavesThePreviousFileIntact) {
    test::ScratchDirectory scratch;
    scratch.write("data.vlq", "previous");
    const auto error = write_file_atomic(scratch.file("data.vlq"), [](std::ostream& out) {
        out << "half of the new content";
        throw std::runtime_error("simulated crash");
    });
    ASSERT_TRUE(error);
    EXPECT_NE(error->find("data.vlq"), std::string::npos);
    EXPECT_EQ(scratch.read("data.vlq"), "previous");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(scratch.path()),
                            std::filesystem::directory_iterator()),
              1);
}

TEST(TextFile, WritingIntoAMissingFolderNamesThePath) {
    test::ScratchDirectory scratch;
    const auto error = write_text_file_atomic(scratch.file("no/such/dir/x.txt"), {"a"});
    ASSERT_TRUE(error);
    EXPECT_NE(error->find("no/such/dir/x.txt"), std::string::npos);
    EXPECT_FALSE(write_text_file_atomic(scratch.file("ok.txt"), {"a", "b"}));
    EXPECT_EQ(scratch.read("ok.txt"), "a\r\nb\r\n");
}

} // namespace
} // namespace velaqua
