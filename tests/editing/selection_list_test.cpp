#include "table/analysis_table.hpp"
#include "table/editing/selection_list.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace velaqua {
namespace {

std::vector<std::string> column(const AnalysisTable& t, const char* header) {
    std::vector<std::string> cells;
    const int c = t.find_column(header);
    for (int r = 1; r < t.row_count(); ++r) {
        cells.emplace_back(t.cell(r, c));
    }
    return cells;
}

TEST(StiffSelection, RemovingANumberRenumbersTheLaterOnes) {
    AnalysisTable t;
    t.set_analysis_count(5);
    SelectionList stiff("Stiff", 40);
    for (int r : {4, 2, 5}) {
        stiff.bascule_renumerote(t, r);
    }
    EXPECT_EQ(column(t, "Stiff"), (std::vector<std::string>{"", "2", "", "1", "3"}));
    stiff.bascule_renumerote(t, 2);
    EXPECT_EQ(column(t, "Stiff"), (std::vector<std::string>{"", "", "", "1", "2"}));
    EXPECT_EQ(stiff.count(), 2);
    EXPECT_EQ(stiff.row(2), 5);
    stiff.bascule_renumerote(t, 1);
    EXPECT_EQ(t.cell(1, t.find_column("Stiff")), "3");
}

TEST(SchoellerSelection, TakesTheLowestFreeNumberAndKeepsGaps) {
    AnalysisTable t;
    t.set_analysis_count(4);
    SelectionList schoeller("Schoeller", 25);
    for (int r : {1, 2, 3}) {
        schoeller.bascule_premier_libre(t, r);
    }
    schoeller.bascule_premier_libre(t, 2);
    EXPECT_EQ(column(t, "Schoeller"), (std::vector<std::string>{"1", "", "3", ""}));
    schoeller.bascule_premier_libre(t, 4);
    EXPECT_EQ(column(t, "Schoeller"), (std::vector<std::string>{"1", "", "3", "2"}));
}

TEST(SelectionLists, StopAtCapacityAndFollowTheColumnAfterRowsMoved) {
    AnalysisTable t;
    t.set_analysis_count(30);
    SelectionList schoeller("Schoeller", 25);
    schoeller.numeroter_depuis(t, 3);
    EXPECT_EQ(schoeller.count(), 25);
    EXPECT_EQ(t.cell(27, t.find_column("Schoeller")), "25");
    schoeller.bascule_premier_libre(t, 1);
    EXPECT_EQ(t.cell(1, t.find_column("Schoeller")), "") << "no 26th number";

    t.delete_rows(1, 2);
    schoeller.lire(t);
    EXPECT_EQ(schoeller.row(1), 1);
    schoeller.bascule_premier_libre(t, 1);
    EXPECT_EQ(schoeller.count(), 24);
    EXPECT_EQ(schoeller.row(1), 0);

    SelectionList stiff("Stiff", 40);
    t.set_cell(2, t.find_column("Stiff"), "7");
    stiff.lire(t);
    stiff.bascule_renumerote(t, 2);
    EXPECT_EQ(t.cell(2, t.find_column("Stiff")), "");
    EXPECT_EQ(stiff.count(), 0);
}

} // namespace
} // namespace velaqua
