/*
 * Checks inverse_groupe_ou_aff, the double-click toggle on one cell of an AnalysisTable. It takes
 * a group number and the Schoeller and Stiff SelectionLists, and returns whether the cell changed.
 * Each flag column follows its own rule, traced case by case, and Stiff numbers are checked again
 * after rows move.
 */
#include "table/analysis_table.hpp"
#include "table/editing/selection_list.hpp"
#include "table/editing/toggle.hpp"

#include <gtest/gtest.h>

namespace velaqua {
namespace {

TEST(DoubleClick, EachFlagColumnTogglesItsOwnWay) {
    AnalysisTable t;
    t.set_analysis_count(3);
    SelectionList schoeller("Schoeller", 25);
    SelectionList stiff("Stiff", 40);
    struct Case {
        const char* header;
        const char* before;
        const char* after;
    };
    // Each case writes before into row 2, clicks once with group 7 and expects after. "Nom" is no
    // flag column, so it keeps its text and the call returns false.
    const Case cases[] = {
        {"Groupe", "", "7"}, {"Groupe", "7", ""},    {"Piper", "", "CAL"},
        {"Piper", "AL", ""}, {"XY", "", "oui"},      {"Korjinski", "", "oui"},
        {"Stat", "oui", ""}, {"Phreeq", "x", "oui"}, {"Schoeller", "", "1"},
        {"Stiff", "", "1"},  {"Nom", "abc", "abc"},
    };
    for (const auto& c : cases) {
        const int col = t.find_column(c.header);
        t.set_cell(2, col, c.before);
        const bool changed = inverse_groupe_ou_aff(t, 2, col, 7, schoeller, stiff);
        EXPECT_EQ(t.cell(2, col), c.after) << c.header << " <" << c.before << ">";
        EXPECT_EQ(changed, std::string(c.before) != c.after) << c.header;
    }
    EXPECT_FALSE(inverse_groupe_ou_aff(t, 9, 0, 7, schoeller, stiff)) << "outside the table";
}

TEST(DoubleClick, StiffNumbersFollowRowsMovedSinceTheLastClick) {
    AnalysisTable t;
    t.set_analysis_count(4);
    SelectionList schoeller("Schoeller", 25);
    SelectionList stiff("Stiff", 40);
    const int col = t.find_column("Stiff");
    for (int r : {1, 2, 3}) {
        inverse_groupe_ou_aff(t, r, col, 1, schoeller, stiff);
    }
    t.swap_rows(1, 4); // row 4 now holds number 1, row 1 is empty
    // Rows 1 to 3 were numbered 1, 2, 3 in click order. After the swap, clearing row 2 leaves row
    // 4 with 1 and row 3 renumbered from 3 to 2.
    inverse_groupe_ou_aff(t, 2, col, 1, schoeller, stiff);
    EXPECT_EQ(t.cell(4, col), "1");
    EXPECT_EQ(t.cell(2, col), "");
    EXPECT_EQ(t.cell(3, col), "2");
}

} // namespace
} // namespace velaqua
