#include "diagrams/common/group_assignment.hpp"
#include "table/analysis_table.hpp"

#include <gtest/gtest.h>
#include <map>

namespace velaqua {
namespace {

// A raster stand-in: every pixel is white except those reached by zero-length lines, which
// take the pen colour with a slight change, as a display of lower colour depth would.
class DabCanvas final : public Canvas {
public:
    void line(Point from, Point) override {
        Rgb c = pen().colour;
        c.r = static_cast<std::uint8_t>(c.r & 0xF8);
        painted_[{from.x, from.y}] = c;
    }
    void polyline(std::span<const Point>) override {}
    void polygon(std::span<const Point>) override {}
    void ellipse(const Rect&) override {}
    void rectangle(const Rect&) override {}
    void fill_rectangle(const Rect&, Rgb) override {}
    void text(Point, std::string_view, const TextStyle&) override {}
    TextSize text_extent(std::string_view, const Font&) const override { return {}; }
    std::optional<Rgb> pixel(Point p) const override {
        const auto found = painted_.find({p.x, p.y});
        return found == painted_.end() ? blanc : found->second;
    }

private:
    std::map<std::pair<int, int>, Rgb> painted_;
};

AnalysisTable table_with_groups(const std::vector<std::string>& groups) {
    AnalysisTable table;
    table.set_analysis_count(static_cast<int>(groups.size()));
    const int groupe = table.find_column("Groupe");
    for (std::size_t i = 0; i < groups.size(); ++i) {
        table.set_cell(static_cast<int>(i) + 1, groupe, groups[i]);
    }
    return table;
}

TEST(GroupAssignment, ZoneMarkerFollowsTheReadBackColour) {
    DabCanvas image;
    const DrawingUnits units{1000, 1000};
    const Rgb zone = colorer_zone_groupe(image, units, 40, 50, couleur_zone_initiale);
    EXPECT_EQ(zone, (Rgb{0, 1, 255}));
    EXPECT_EQ(image.pixel({40, 50}), zone);

    PlotPositionSets positions;
    positions.enregistrer(PositionSet::piper_cations, 1, 40, 50, 'C');
    positions.enregistrer(PositionSet::piper_anions, 2, 41, 50, 'A');
    positions.enregistrer(PositionSet::xy, 1, 20, 25);
    EXPECT_TRUE(affecter_au_nouveau_groupe(image, units, positions, SymbolDiagram::piper, 1, zone));
    EXPECT_FALSE(
        affecter_au_nouveau_groupe(image, units, positions, SymbolDiagram::piper, 2, zone));
    EXPECT_FALSE(affecter_au_nouveau_groupe(image, units, positions, SymbolDiagram::xy, 1, zone));
    EXPECT_TRUE(affecter_au_nouveau_groupe(image, DrawingUnits{2000, 2000}, positions,
                                           SymbolDiagram::xy, 1, zone))
        << "XY positions are diagram units, converted with dim";
}

TEST(GroupAssignment, BatchMovesOnlySamplesOfShownGroups) {
    AnalysisTable table = table_with_groups({"1", "2", "", "2", "1", " 5 "});
    GroupStyleTable styles;
    styles.slot(2).affiche = "";
    const LotGroupe moved = affecte_lot_groupe(
        table, styles, [](int) { return true; }, "5");
    EXPECT_EQ(moved.dans_zone, 3) << "rows 1, 5 and 6: shown groups";
    EXPECT_EQ(moved.changes, 2) << "row 6 was in group 5 already";
    const int groupe = table.find_column("Groupe");
    EXPECT_EQ(table.cell(1, groupe), "5");
    EXPECT_EQ(table.cell(2, groupe), "2") << "hidden group stays";
    EXPECT_EQ(table.cell(3, groupe), "") << "no group stays";
    EXPECT_EQ(table.cell(5, groupe), "5");

    const LotGroupe moved_outside = affecte_lot_groupe(
        table, styles, [](int row) { return row == 1; }, "7");
    EXPECT_EQ(moved_outside.changes, 1);
    const LotGroupe none = affecte_lot_groupe(
        table, styles, [](int) { return false; }, "7");
    EXPECT_EQ(none.dans_zone, 0);
    EXPECT_EQ(table.cell(5, groupe), "5");
}

TEST(GroupAssignment, LabelFlagsBatchSingleAndAll) {
    AnalysisTable table = table_with_groups({"1", "1"});
    const int piper = table.find_column("Piper");
    ASSERT_GE(piper, 0);
    table.set_cell(1, piper, "lac");
    table.set_cell(2, piper, "L");
    affecte_lot_sigle(
        table, [](int row) { return row == 1; }, SymbolDiagram::piper, 'L', true);
    EXPECT_EQ(table.cell(1, piper), "CAL");
    valider_sigle(table, 2, SymbolDiagram::piper, 'C', true);
    EXPECT_EQ(table.cell(2, piper), "LC") << "single edits do not reorder";
    valider_sigle(table, 2, SymbolDiagram::piper, 'L', false);
    EXPECT_EQ(table.cell(2, piper), "C");

    const int xy = table.find_column("XY");
    if (xy >= 0) {
        affecte_lot_sigle(
            table, [](int) { return true; }, SymbolDiagram::xy, ' ', true);
        EXPECT_EQ(table.cell(2, xy), "oui");
        valider_sigle(table, 2, SymbolDiagram::xy, ' ', false);
        EXPECT_EQ(table.cell(2, xy), "");
    }
    tous_les_sigles(table, SymbolDiagram::piper, true);
    EXPECT_EQ(table.cell(2, piper), "CAL");
    tous_les_sigles(table, SymbolDiagram::piper, false);
    EXPECT_EQ(table.cell(1, piper), "");

    valider_groupe(table, 2, "12");
    EXPECT_EQ(table.cell(2, table.find_column("Groupe")), "12");
    valider_groupe(table, 99, "12");
}

} // namespace
} // namespace velaqua
