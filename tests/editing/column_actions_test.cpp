#include "table/analysis_table.hpp"
#include "table/decimal_separator.hpp"
#include "table/editing/column_actions.hpp"
#include "table/editing/flags.hpp"
#include "table/editing/selection_list.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace velaqua {
namespace {

std::vector<std::string> column(const AnalysisTable& t, const char* header) {
    std::vector<std::string> cells;
    for (int r = 1; r < t.row_count(); ++r) {
        cells.emplace_back(t.cell(r, t.find_column(header)));
    }
    return cells;
}

TEST(ColumnActions, FillNumberOrEmptyAWholeColumn) {
    set_separateur_decimal('.');
    struct Case {
        const char* header;
        bool oui;
        std::vector<std::string> result;
    };
    const std::vector<Case> cases = {
        {"Libellé", true, {"1", "2", "3"}},
        {"Libellé", false, {"a", "b", ""}},
        {"Groupe", true, {"4", "4", ""}},
        {"Groupe", false, {"", "", ""}},
        {"Stiff", true, {"", "1", "2"}},
        {"Schoeller", false, {"", "", ""}},
        {"Korjinski", true, {"oui", "oui", "oui"}},
        {"Piper", true, {"CAL", "CAL", "CAL"}},
        {"XY", false, {"", "", ""}},
    };
    for (const auto& c : cases) {
        AnalysisTable t;
        t.set_analysis_count(3);
        t.set_cell(1, t.find_column("Nom"), "a");
        t.set_cell(2, t.find_column("Nom"), "b");
        t.set_cell(3, t.find_column("Groupe"), "9");
        SelectionList schoeller("Schoeller", 25);
        SelectionList stiff("Stiff", 40);
        EXPECT_TRUE(a_action_colonne(t, t.find_column(c.header)));
        EXPECT_TRUE(action_colonne(t, t.find_column(c.header), c.oui, 2, 4, schoeller, stiff));
        auto expected = c.result;
        if (std::string(c.header) == "Groupe") {
            expected[2] = "9"; // past the first empty "Nom": untouched
        }
        EXPECT_EQ(column(t, c.header), expected) << c.header << " " << c.oui;
    }
}

TEST(ColumnActions, NumberPrefixAndCycleCompatibility) {
    set_separateur_decimal('.');
    AnalysisTable t;
    t.set_analysis_count(2);
    t.set_cell(1, 0, "P1");
    SelectionList schoeller("Schoeller", 25);
    SelectionList stiff("Stiff", 40);
    EXPECT_FALSE(action_colonne(t, 0, false, 1, 1, schoeller, stiff));
    EXPECT_TRUE(action_colonne(t, 0, true, 1, 1, schoeller, stiff));
    EXPECT_EQ(t.cell(1, 0), "    1   | P1");
    EXPECT_FALSE(a_action_colonne(t, t.find_column("Ca")));
    // Every Piper cell set at once stays in the double-click cycle.
    action_colonne(t, t.find_column("Piper"), true, 1, 1, schoeller, stiff);
    EXPECT_EQ(piper_suivant(t.cell(1, t.find_column("Piper"))), "C");
    // Numbered Schoeller rows are recorded in the selection list.
    action_colonne(t, t.find_column("Schoeller"), true, 1, 1, schoeller, stiff);
    EXPECT_EQ(schoeller.count(), 2);
}

} // namespace
} // namespace velaqua
