// The density view: the kernel estimate on the oblique percentages, its shades, and the
// shading of the figures under or instead of the symbols.

#include "diagrams/common/recording_canvas.hpp"
#include "diagrams/piper/piper_density.hpp"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace velaqua::piper {
namespace {

TEST(PiperDensity, KernelEstimateOfKnownPoints) {
    // 10 cells of 10 %: a point at a cell centre (55, 25) goes wholly into cell (5, 2).
    const std::vector<Percentages> one{{55, 25}};
    const DensityGrid alone = estimer_densite(one, 10, 10);
    EXPECT_DOUBLE_EQ(alone.at(5, 2), 1.0);
    // σ = 1 cell: a neighbour along one axis gets exp(−1/2), a diagonal one exp(−1).
    EXPECT_NEAR(alone.at(6, 2), std::exp(-0.5), 1e-12);
    EXPECT_NEAR(alone.at(5, 1), std::exp(-0.5), 1e-12);
    EXPECT_NEAR(alone.at(4, 3), std::exp(-1.0), 1e-12);
    // Beyond 3σ the kernel is cut.
    EXPECT_EQ(alone.at(9, 2), 0.0);

    // Three points on (15, 15) and one on (85, 85): the lone cluster weighs a third.
    const std::vector<Percentages> two{{15, 15}, {15, 15}, {15, 15}, {85, 85}};
    const DensityGrid clusters = estimer_densite(two, 10, 5);
    EXPECT_DOUBLE_EQ(clusters.at(1, 1), 1.0);
    EXPECT_NEAR(clusters.at(8, 8), 1.0 / 3, 1e-12);

    // A point between two cell centres is shared half and half, then smoothed symmetrically.
    const std::vector<Percentages> between{{50, 55}};
    const DensityGrid shared = estimer_densite(between, 10, 10);
    EXPECT_DOUBLE_EQ(shared.at(4, 5), shared.at(5, 5));

    EXPECT_TRUE(
        std::ranges::all_of(estimer_densite({}, 10, 5).valeurs, [](double v) { return v == 0.0; }));
}

TEST(PiperDensity, ShadesRunFromWhiteToDarkRed) {
    EXPECT_EQ(couleur_densite(0), (Rgb{255, 255, 255}));
    EXPECT_EQ(couleur_densite(1), (Rgb{177, 0, 38}));
    EXPECT_EQ(couleur_densite(2), (Rgb{177, 0, 38}));
    // Darker as the density grows: the sum of the channels falls.
    int previous = 3 * 255 + 1;
    for (int k = 0; k <= 10; ++k) {
        const Rgb c = couleur_densite(k / 10.0);
        const int sum = c.r + c.g + c.b;
        EXPECT_LT(sum, previous) << k;
        previous = sum;
    }
}

TEST(PiperDensity, TrianglesAreShadedOnlyInsideTheirThirdSide) {
    // A full grid of density 1 over a cation triangle of side 400 px from (0, 400).
    DensityGrid grid;
    grid.cotes = 4;
    grid.valeurs.assign(16, 1.0);
    const FigureFrame frame{0, 400, 400};
    RecordingCanvas canvas;
    dessiner_densite(canvas, Figure::cations, frame, grid);
    // Cells with p0 + q0 < 100 in 25 % steps: 4 + 3 + 2 + 1 = 10, of which the 4 on the third
    // side are cut in half.
    const auto polygons = canvas.all<PolygonOp>();
    EXPECT_EQ(polygons.size(), 10u);
    EXPECT_EQ(
        std::ranges::count_if(polygons, [](const PolygonOp& op) { return op.points.size() == 3; }),
        4);
    RecordingCanvas diamond;
    dessiner_densite(diamond, Figure::losange, frame, grid);
    EXPECT_EQ(diamond.all<PolygonOp>().size(), 16u);
}

} // namespace
} // namespace velaqua::piper
