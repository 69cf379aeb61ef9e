#include "table/analysis_table.hpp"
#include "table/editing/cell_look.hpp"

#include <gtest/gtest.h>

namespace velaqua {
namespace {

Rgb fill(int group) {
    return group == 1 ? Rgb{255, 255, 0} : group == 2 ? Rgb{0, 0, 128} : Rgb{200, 200, 200};
}

TEST(CellLook, HeadersFollowTheirColumnRanges) {
    AnalysisTable t({"Uranium"});
    struct Case {
        const char* header;
        Rgb background, text;
        bool bold;
    };
    const Case cases[] = {
        {"pH", couleur_panneau, {128, 0, 0}, true},
        {"Na", couleur_panneau, {255, 0, 0}, false},
        {"Cl", {255, 255, 255}, {0, 0, 128}, false},
        {"IEB", {255, 255, 255}, {0, 0, 128}, false},
        {"Stiff", {255, 255, 255}, {0, 0, 255}, false},
        {"Nom", couleur_panneau, {0, 0, 128}, false},
        {"FI", couleur_panneau, {0, 0, 128}, false},
        {"Uranium", couleur_panneau, {0, 0, 128}, false},
        {"Fer", couleur_panneau, {0, 0, 128}, false},
    };
    for (const auto& c : cases) {
        const auto look = apparence_entete(t, t.find_column(c.header));
        EXPECT_EQ(look.background, c.background) << c.header;
        EXPECT_EQ(look.text, c.text) << c.header;
        EXPECT_EQ(look.bold, c.bold) << c.header;
    }
}

TEST(CellLook, GroupCurrentRowAndCurrentCellColours) {
    AnalysisTable t;
    t.set_analysis_count(3);
    const int n = t.find_column("n");
    const int g = t.find_column("Groupe");
    const int ca = t.find_column("Ca");
    t.set_cell(1, n, "1");
    t.set_cell(1, g, "1");
    t.set_cell(2, n, "2");
    t.set_cell(2, g, "2");
    t.set_cell(3, n, "x3");
    t.set_cell(3, g, "99");
    struct Case {
        int row, column;
        Rgb background, text;
    };
    const Case cases[] = {
        {1, g, {255, 255, 0}, {0, 0, 0}},     // light fill: black text
        {2, g, {0, 0, 128}, {255, 255, 255}}, // dark fill: white text
        {1, n, {255, 255, 0}, {0, 0, 0}},     // "n" takes the row's group fill
        {3, g, {200, 200, 200}, {0, 0, 0}},   // 99 is no group: slot 0
        {3, n, couleur_grille, {0, 0, 0}},    // "n" not a number: default look
        {2, n, {0, 255, 0}, {128, 0, 0}},     // current row, not current cell
        {2, ca, {255, 255, 0}, {0, 0, 128}},  // current cell
        {1, ca, couleur_grille, {0, 0, 0}},
    };
    for (const auto& c : cases) {
        const auto look = apparence_cellule(t, c.row, c.column, 2, ca, fill);
        EXPECT_EQ(look.background, c.background) << c.row << "," << c.column;
        EXPECT_EQ(look.text, c.text) << c.row << "," << c.column;
    }
}

} // namespace
} // namespace velaqua
