#include "io/workbook/cell_text.hpp"

#include <cstdlib>
#include <gtest/gtest.h>

namespace velaqua {
namespace {

TEST(CellText, NumbersReadWithoutBinaryNoise) {
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {0.1, "0.1"},
        {0.1 + 0.2, "0.3"},
        {0, "0"},
        {-2.5, "-2.5"},
        {1234567.891, "1234567.891"},
        {1e-5, "1E-05"},
        {123456789012345678.0, "1.23456789012346E+17"},
        {7.0, "7"},
        {250, "250"},
        {40, "40"},
        {1e15, "1E+15"},
        {123456789012345.0, "123456789012345"},
        {1.0 / 3.0, "0.333333333333333"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(texte_nombre_classeur(c.value), c.text) << c.value;
    }
}

// Stored texts already in general form are kept; the others go through the conversion, and
// both ways give the same text.
TEST(CellText, StoredNumberTextsGiveTheSameDisplay) {
    for (const char* stored :
         {"0", "-0", "0.1", "250", "-2.5", "1234567.891", "0.0001", "0.00001", "1.50", "007",
          "0.30000000000000004", "1E-05", "2.5E+02", "123456789012345", "1234567890123456",
          "-0.000123", ".5", "5.", "1e3"}) {
        const double value = std::strtod(stored, nullptr);
        EXPECT_EQ(texte_nombre_cellule(stored, value), texte_nombre_classeur(value)) << stored;
    }
}

TEST(CellText, DateSerialsFollowBothDateSystems) {
    const struct {
        double serial;
        bool date1904;
        NumberDisplay display;
        const char* text;
    } cases[] = {
        {45363, false, NumberDisplay::date, "12/03/2024"},
        {1, false, NumberDisplay::date, "01/01/1900"},
        {59, false, NumberDisplay::date, "28/02/1900"},
        {61, false, NumberDisplay::date, "01/03/1900"},
        {0, true, NumberDisplay::date, "01/01/1904"},
        {45363.4375, false, NumberDisplay::date_time, "12/03/2024 10:30:00"},
        {45363, false, NumberDisplay::date_time, "12/03/2024"},
        {0.5, false, NumberDisplay::time, "12:00:00"},
        {0.99999999, false, NumberDisplay::time, "00:00:00"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(texte_date_classeur(c.serial, c.date1904, c.display), c.text) << c.serial;
    }
    EXPECT_FALSE(texte_date_classeur(-1, false, NumberDisplay::date));
    EXPECT_FALSE(texte_date_classeur(1e300, false, NumberDisplay::date));
}

TEST(CellText, FormatCodesTellDatesFromNumbers) {
    const struct {
        const char* code;
        NumberDisplay display;
    } cases[] = {
        {"General", NumberDisplay::number},
        {"0.00E+00", NumberDisplay::number},
        {"#,##0.00 \"mg/L\"", NumberDisplay::number},
        {"[Red]0.0;[Blue]-0.0", NumberDisplay::number},
        {"dd/mm/yyyy", NumberDisplay::date},
        {"[$-40C]d\\ mmmm\\ yyyy", NumberDisplay::date},
        {"mm/yy", NumberDisplay::date},
        {"hh:mm", NumberDisplay::time},
        {"[h]:mm:ss", NumberDisplay::time},
        {"h:mm AM/PM", NumberDisplay::time},
        {"dd/mm/yyyy hh:mm", NumberDisplay::date_time},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(affichage_format(c.code), c.display) << c.code;
    }
    EXPECT_EQ(affichage_format_interne(14), NumberDisplay::date);
    EXPECT_EQ(affichage_format_interne(22), NumberDisplay::date_time);
    EXPECT_EQ(affichage_format_interne(20), NumberDisplay::time);
    EXPECT_EQ(affichage_format_interne(2), NumberDisplay::number);
}

TEST(CellText, IsoTextsAndReferences) {
    EXPECT_EQ(texte_date_iso("2024-03-12"), "12/03/2024");
    EXPECT_EQ(texte_date_iso("2024-03-12T00:00:00"), "12/03/2024");
    EXPECT_EQ(texte_date_iso("2024-03-12T10:30:00"), "12/03/2024 10:30:00");
    EXPECT_FALSE(texte_date_iso("12/03/2024"));
    EXPECT_EQ(texte_duree_iso("PT10H30M00S"), "10:30:00");
    EXPECT_EQ(texte_duree_iso("PT01H00M00.5S"), "01:00:01");
    EXPECT_FALSE(texte_duree_iso("P1D"));

    const auto b12 = lire_reference("$B$12");
    ASSERT_TRUE(b12);
    EXPECT_EQ(b12->row, 12);
    EXPECT_EQ(b12->column, 2);
    EXPECT_EQ(lire_reference("XFD1")->column, 16384);
    for (const char* bad : {"", "12", "B", "B0", "B-1", "ZZZZZZZ1", "B99999999999"}) {
        EXPECT_FALSE(lire_reference(bad)) << bad;
    }
}

} // namespace
} // namespace velaqua
