#include "table/editing/flags.hpp"

#include <gtest/gtest.h>
#include <set>

namespace velaqua {
namespace {

TEST(PiperFlag, EightDoubleClicksVisitEveryCombinationAndReturnToEmpty) {
    std::string cell;
    std::set<std::string> seen;
    const char* expected[] = {"CAL", "C", "A", "L", "CA", "CL", "AL", ""};
    for (const char* next : expected) {
        cell = piper_suivant(cell);
        EXPECT_EQ(cell, next);
        seen.insert(cell);
    }
    EXPECT_EQ(seen.size(), 8U);
    EXPECT_EQ(piper_suivant(" LC "), " LC ") << "content outside the cycle is kept";
    EXPECT_EQ(piper_suivant(" CA "), "CL");
}

TEST(PiperFlag, LetterKeysToggleAndKeepTheOrderCAL) {
    struct Case {
        const char* cell;
        char letter;
        const char* result;
    };
    const Case cases[] = {
        {"", 'a', "A"}, {"L", 'C', "CL"}, {"CAL", 'A', "CL"}, {"LA", 'c', "CAL"}, {"C", 'C', ""}};
    for (const auto& c : cases) {
        EXPECT_EQ(piper_bascule_lettre(c.cell, c.letter), c.result) << c.cell << c.letter;
    }
}

TEST(OtherFlags, MarksToggle) {
    EXPECT_EQ(bascule_oui("oui"), "");
    EXPECT_EQ(bascule_oui(" oui "), "");
    EXPECT_EQ(bascule_oui("x"), "oui");
    EXPECT_EQ(bascule_oui(""), "oui");
    EXPECT_EQ(bascule_xy(""), "oui");
    EXPECT_EQ(bascule_xy("oui|12|3"), "     |12|3");
    EXPECT_EQ(bascule_xy("     |12|3"), "oui|12|3");
    EXPECT_EQ(bascule_groupe("", 4), "4");
    EXPECT_EQ(bascule_groupe(" 4", 4), "");
    EXPECT_EQ(bascule_groupe("3", 4), "4");
    EXPECT_EQ(chiffres_seulement("ab"), "");
    EXPECT_EQ(chiffres_seulement("1a2"), "12");
}

TEST(FrozenColumns, HeaderDoubleClickTogglesBetweenTheColumnAndTheOneBefore) {
    struct Case {
        int column, frozen, result;
    };
    const Case cases[] = {{0, 1, 0}, {0, 0, 1}, {0, 2, 1}, {1, 2, 1}, {1, 1, 2},
                          {3, 4, 3}, {3, 3, 4}, {4, 5, 4}, {4, 0, 5}, {7, 2, 2}};
    for (const auto& c : cases) {
        EXPECT_EQ(colonnes_figees_apres_double_clic(c.column, c.frozen), c.result)
            << c.column << " " << c.frozen;
    }
}

} // namespace
} // namespace velaqua
