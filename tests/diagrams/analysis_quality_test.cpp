// The quality flags of the ion-proportion diagrams: which analyses miss a major ion, their
// ionic balance, and what the Piper diagram does with them on a real table.

#include "base/diagnostics.hpp"
#include "chem/species_table.hpp"
#include "diagrams/common/analysis_quality.hpp"
#include "diagrams/common/group_styles.hpp"
#include "diagrams/common/plot_positions.hpp"
#include "diagrams/common/recording_canvas.hpp"
#include "diagrams/piper/piper_diagram.hpp"
#include "io/text_import.hpp"
#include "support/scratch_directory.hpp"
#include "table/analysis_table.hpp"
#include "table/decimal_separator.hpp"

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace velaqua {
namespace {

TEST(AnalysisQuality, MissingIonsAndBalanceOfASmallTable) {
    set_separateur_decimal('.');
    AnalysisTable table;
    struct Row {
        const char* ca;
        const char* mg;
        const char* na;
        const char* k;
        const char* hco3;
        const char* co3;
        const char* cl;
        const char* so4;
        bool incomplete;
        double balance; // %, by hand from the meq/L
    };
    // 40.08 mg/L Ca = 2 meq/L, 12.15 Mg = 1, 22.99 Na = 1, 122.03 HCO3 = 2, 30.00 CO3 = 1,
    // 35.45 Cl = 1, 48.03 SO4 = 1.
    const Row rows[] = {
        {"40.08", "0", "0", "0", "122.03", "", "0", "0", false, 0},
        // Anions all missing: every meq is a cation, balance +100 %.
        {"40.08", "12.15", "22.99", "0", "", "", "", "", true, 100},
        // Carbonate alkalinity as CO3 alone is enough: (2 − 1) / 3.
        {"40.08", "0", "0", "0", "", "30.00", "0", "0", false, 100.0 / 3},
        // A value below its limit is known to be small, not missing; it counts 0.
        {"40.08", "0", "0", "<0.5", "122.03", "", "<0.1", "0", false, 0},
        // K not given.
        {"40.08", "0", "0", "", "122.03", "", "0", "0", true, 0},
        // Text that is no number ("n.d.") is missing; 2 cations against 4 anions: −33.3 %.
        {"40.08", "n.d.", "0", "0", "122.03", "", "35.45", "48.03", true, -100.0 / 3},
    };
    table.set_analysis_count(static_cast<int>(std::size(rows)));
    int r = 0;
    for (const Row& row : rows) {
        ++r;
        const std::pair<const char*, const char*> cells[] = {
            {"Ca", row.ca},     {"Mg", row.mg},   {"Na", row.na}, {"K", row.k},
            {"HCO3", row.hco3}, {"CO3", row.co3}, {"Cl", row.cl}, {"SO4", row.so4}};
        for (const auto& [ion, text] : cells) {
            table.set_cell(r, table.find_column(ion), text);
        }
    }
    const SpeciesTable especes;
    const AnalysisQualityReader reader(table, especes);
    for (int row = 1; row <= r; ++row) {
        const AnalysisQuality q = reader.qualite(row);
        const Row& expected = rows[row - 1];
        EXPECT_EQ(q.incomplete, expected.incomplete) << "row " << row;
        EXPECT_NEAR(q.balance, expected.balance, 0.1) << "row " << row;
    }
}

TEST(AnalysisQuality, WhatIsDrawnAndCounted) {
    const QualityOptions defaults;
    const QualityOptions hollow{true, 5};
    struct Case {
        AnalysisQuality quality;
        QualityOptions options;
        QualityLook expected;
    };
    const Case cases[] = {
        {{false, 9.9}, defaults, {true, false, false}},
        {{false, -10.5}, defaults, {true, false, true}},
        {{true, 100}, defaults, {false, false, false}},
        {{true, 100}, hollow, {true, true, false}},
        {{false, 6}, hollow, {true, false, true}},
    };
    QualityCounts counts;
    for (const Case& c : cases) {
        const QualityLook look = aspect_qualite(c.quality, c.options);
        EXPECT_EQ(look.dessinee, c.expected.dessinee);
        EXPECT_EQ(look.creuse, c.expected.creuse);
        EXPECT_EQ(look.cerclee, c.expected.cerclee);
        counts.compter(look);
    }
    EXPECT_EQ(counts.laissees, 1);
    EXPECT_EQ(counts.creuses, 1);
    EXPECT_EQ(counts.cerclees, 2);
    EXPECT_EQ(lignes_qualite(counts, 10).size(), 3u);
    EXPECT_TRUE(lignes_qualite(QualityCounts{}, 10).empty());
}

// The Liu et al. (2021) table: 378 analyses, of which 145 have a blank Ca, Mg, Na, K, HCO3,
// Cl or SO4 cell (counted by a separate script on the published file; row 26 has no anion at all);
// of the 233 complete ones, 10 have |balance| > 10 % over the major ions.
class PiperQualityOnLiu : public testing::Test {
protected:
    void SetUp() override {
        set_separateur_decimal('.');
        std::ifstream in(test::test_data("io/data_Liu_et_al_2021.csv"), std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        Diagnostics diagnostics;
        DiagnosticScope scope(diagnostics);
        ASSERT_TRUE(importer_texte(bytes.str(), "liu.csv", table, {}).importe);
        ASSERT_EQ(table.analysis_count(), 378);
    }

    RecordingCanvas draw() {
        RecordingCanvas canvas;
        diagram.traite_canvas(mode_fichier, canvas, 1000, 1000);
        return canvas;
    }

    static bool has_text(const RecordingCanvas& canvas, std::string_view start) {
        return std::ranges::any_of(canvas.all<TextOp>(),
                                   [&](const TextOp& op) { return op.text.starts_with(start); });
    }

    AnalysisTable table;
    GroupStyleTable styles;
    PlotPositionSets positions;
    piper::PiperDiagram diagram{DiagramData{&table, &styles, &positions}};
};

TEST_F(PiperQualityOnLiu, IncompleteAnalysesAreLeftOutAndCountedByDefault) {
    const RecordingCanvas canvas = draw();
    // Three positions per drawn analysis.
    EXPECT_EQ(diagram.reperes().size(), 3u * (378 - 145));
    EXPECT_FALSE(diagram.reperes().position(26, 'A'));
    EXPECT_TRUE(has_text(canvas, "145 "));
    EXPECT_TRUE(has_text(canvas, "10 "));
}

TEST_F(PiperQualityOnLiu, IncompleteAnalysesDrawnHollowOnRequest) {
    diagram.set_option("Analyses incomplètes creuses", "x");
    const RecordingCanvas canvas = draw();
    EXPECT_EQ(diagram.reperes().size(), 3u * 378);
    // Row 26 has no anion: it sits at the anion triangle's bottom-left corner, hollow.
    const auto at = diagram.reperes().position(26, 'A');
    ASSERT_TRUE(at);
    EXPECT_EQ(*at, (Point{525, 900}));
    const bool hollow_there = std::ranges::any_of(canvas.all<PolygonOp>(), [&](const auto& op) {
        const bool near = std::ranges::all_of(op.points, [&](Point p) {
            return std::abs(p.x - at->x) <= 12 && std::abs(p.y - at->y) <= 12;
        });
        return near && op.brush.colour == blanc;
    });
    EXPECT_TRUE(hollow_there);
    EXPECT_TRUE(has_text(canvas, "145 "));
}

TEST_F(PiperQualityOnLiu, ABalanceThresholdOfZeroRingsEveryCompleteAnalysis) {
    diagram.set_option("Balance max %", "0");
    const RecordingCanvas canvas = draw();
    const auto rings = std::ranges::count_if(canvas.all<EllipseOp>(), [](const EllipseOp& op) {
        return op.brush.style == BrushStyle::none && op.pen.width == 2;
    });
    // Every complete analysis whose balance is not exactly 0, once in each of the 3 figures.
    EXPECT_EQ(rings, 3 * 233);
}

} // namespace
} // namespace velaqua
