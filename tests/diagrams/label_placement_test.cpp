// Labels stay inside the drawing and avoid symbols where they can: the placer on boxes laid
// out by hand, and the Piper diagram of a real table with every label shown.

#include "base/diagnostics.hpp"
#include "diagrams/common/group_styles.hpp"
#include "diagrams/common/label_placement.hpp"
#include "diagrams/common/plot_positions.hpp"
#include "diagrams/common/recording_canvas.hpp"
#include "diagrams/piper/piper_diagram.hpp"
#include "io/text_import.hpp"
#include "support/scratch_directory.hpp"
#include "table/analysis_table.hpp"
#include "table/decimal_separator.hpp"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace velaqua {
namespace {

TEST(LabelPlacer, TakesTheFirstFreePlaceInsideTheDrawing) {
    const TextSize text{40, 10};
    struct Case {
        const char* what;
        Point centre;
        std::vector<Rect> obstacles;
        Rect expected;
    };
    // A symbol of radius 5 at (100, 100) in a 200 × 200 drawing.
    const Case cases[] = {
        {"nothing in the way: right of the symbol, from its centre line",
         {100, 100},
         {},
         {105, 100, 145, 110}},
        {"a symbol on the right below the line: right above it",
         {100, 100},
         {{120, 102, 130, 112}},
         {105, 90, 145, 100}},
        {"symbols on both right places: on the left",
         {100, 100},
         {{120, 102, 130, 112}, {120, 88, 130, 98}},
         {55, 100, 95, 110}},
        {"at the right edge: the right place is outside, so on the left",
         {180, 100},
         {},
         {135, 100, 175, 110}},
        {"in the bottom-right corner: left and above", {190, 195}, {}, {145, 185, 185, 195}},
        {"nowhere free: the usual place, pushed inside",
         {190, 100},
         {{0, 0, 200, 200}},
         {160, 100, 200, 110}},
    };
    for (const Case& c : cases) {
        LabelPlacer placer(200, 200);
        for (const Rect& box : c.obstacles) {
            placer.obstacle(box);
        }
        EXPECT_EQ(placer.placer(c.centre, 5, text), c.expected) << c.what;
    }
    // A placed label is itself in the way of the next one at the same spot.
    LabelPlacer placer(200, 200);
    EXPECT_EQ(placer.placer({100, 100}, 5, text), (Rect{105, 100, 145, 110}));
    EXPECT_EQ(placer.placer({100, 100}, 5, text), (Rect{105, 90, 145, 100}));
}

// The Liu et al. (2021) table with the labels of every analysis asked in all three figures.
TEST(PiperLabels, NoLabelBoxLeavesTheDrawingOfTheLiuTable) {
    set_separateur_decimal('.');
    AnalysisTable table;
    std::ifstream in(test::test_data("io/data_Liu_et_al_2021.csv"), std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    {
        Diagnostics diagnostics;
        DiagnosticScope scope(diagnostics);
        ASSERT_TRUE(importer_texte(bytes.str(), "liu.csv", table, {}).importe);
    }
    for (int row = 1; row <= table.analysis_count(); ++row) {
        table.set_cell(row, table.find_column("Piper"), "CAL");
    }
    GroupStyleTable styles;
    PlotPositionSets positions;
    piper::PiperDiagram diagram{DiagramData{&table, &styles, &positions}};
    diagram.set_option("Analyses incomplètes creuses", "x");
    for (const int size : {1000, 1502, 600}) {
        RecordingCanvas canvas;
        diagram.traite_canvas(mode_fichier, canvas, size, size);
        int labels = 0;
        for (const FillOp& box : canvas.all<FillOp>()) {
            if (box.colour != blanc || box.box.right - box.box.left >= size) {
                continue; // the background
            }
            ++labels;
            EXPECT_GE(box.box.left, 0) << size;
            EXPECT_GE(box.box.top, 0) << size;
            EXPECT_LE(box.box.right, size) << size;
            EXPECT_LE(box.box.bottom, size) << size;
        }
        EXPECT_EQ(labels, 3 * 378) << size;
    }
}

} // namespace
} // namespace velaqua
