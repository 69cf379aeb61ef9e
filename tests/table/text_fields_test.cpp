#include "table/decimal_separator.hpp"
#include "table/text_fields.hpp"

#include <gtest/gtest.h>

namespace velaqua {
namespace {

TEST(TextFields, OteEspacesAndSansBlancs) {
    EXPECT_EQ(ote_espaces("  a b  "), "a b");
    EXPECT_EQ(ote_espaces("    "), "");
    EXPECT_EQ(ote_espaces("\ta "), "\ta");
    EXPECT_EQ(sans_blancs(" a\tb c "), "abc");
}

struct FieldCase {
    const char* text;
    int n;
    char separator;
    const char* expected;
};

TEST(TextFields, ChampCollapsesRunsWhileChampStrictCountsEmptyFields) {
    const FieldCase loose[] = {
        {"a;b;c", 2, ';', "b"},    {"a;;b", 2, ';', "b"}, {";a;b;", 1, ';', "a"},
        {"a; b ;c", 2, ';', "b"},  {"a;b", 3, ';', ""},   {"", 1, ';', "_extraitUTIL<>"},
        {"key == v", 2, '=', "v"}, {"a;b", 0, ';', ""},
    };
    for (const auto& c : loose) {
        EXPECT_EQ(champ(c.text, c.n, c.separator), c.expected) << c.text << " #" << c.n;
    }
    EXPECT_EQ(champ_strict("a;;b", 2, ';'), "");
    EXPECT_EQ(champ_strict("a;;b", 3, ';'), "b");
}

TEST(TextFields, ChampCelluleReadsMultiFieldCells) {
    EXPECT_EQ(champ_cellule("12.5  | 0.62375  | 0.85  | 0.53", 2), "0.62375");
    EXPECT_EQ(champ_cellule("12.5  | 0.62375  | 0.85  | 0.53", 4), "0.53");
    EXPECT_EQ(champ_cellule("12.5", 1), "12.5");
    EXPECT_EQ(champ_cellule("12.5", 2), "");
    EXPECT_EQ(champ_cellule("", 1), "");
}

TEST(TextFields, PaddingCountsCharactersNotBytes) {
    EXPECT_EQ(complete_droite("ab", 4), "ab    ");
    EXPECT_EQ(complete_gauche("ab", 4), "    ab");
    EXPECT_EQ(complete_gauche("é", 2), "  é");
    EXPECT_EQ(complete_droite("abcdef", 4), "abcdef");
}

TEST(TextFields, AligneDecimaleLinesUpSeparators) {
    set_separateur_decimal('.');
    EXPECT_EQ(aligne_decimale("12.5", 4), "    12.5");
    EXPECT_EQ(aligne_decimale("125.5", 4), "  125.5");
    EXPECT_EQ(aligne_decimale("12", 4), "    12");
}

TEST(TextFields, LireDateReadsBothPatterns) {
    EXPECT_EQ(lire_date("1/12/1960"), (Date{1960, 12, 1}));
    EXPECT_EQ(lire_date("2024-02-29"), (Date{2024, 2, 29}));
    EXPECT_FALSE(lire_date("2023-02-29"));
    EXPECT_FALSE(lire_date("31/31/2000"));
    EXPECT_FALSE(lire_date("hier"));
    EXPECT_FALSE(lire_date("1/12"));
    EXPECT_DOUBLE_EQ(date_serial(Date{1960, 12, 1}), 22251);
}

TEST(TextFields, BooleansAreExactlyTrue) {
    EXPECT_EQ(texte_bool(true), "true");
    EXPECT_EQ(texte_bool(false), "false");
    EXPECT_TRUE(lire_bool("true"));
    EXPECT_FALSE(lire_bool("TRUE"));
    EXPECT_FALSE(lire_bool("True"));
    EXPECT_FALSE(lire_bool(""));
}

TEST(TextFields, LuminanceSeparatesDarkFromLightFills) {
    EXPECT_EQ(luminance({255, 255, 255}), 255);
    EXPECT_EQ(luminance({0, 0, 0}), 0);
    EXPECT_LT(luminance({0, 0, 128}), 130);   // navy: white text
    EXPECT_GE(luminance({255, 255, 0}), 130); // yellow: black text
    EXPECT_EQ(luminance({255, 0, 0}), 125);
}

} // namespace
} // namespace velaqua
