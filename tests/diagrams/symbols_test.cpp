#include "base/diagnostics.hpp"
#include "diagrams/common/recording_canvas.hpp"
#include "diagrams/common/symbols.hpp"

#include <gtest/gtest.h>
#include <numbers>

namespace velaqua {
namespace {

const DrawingUnits square_2000{2000, 2000};

GroupSlot slot_with(std::string sides, std::string tilted = "", std::string full = "x",
                    std::string cross = "") {
    GroupSlot slot = GroupStyleTable{}.slot(1);
    slot.polygone = std::move(sides);
    slot.penche = std::move(tilted);
    slot.plein = std::move(full);
    slot.croix = std::move(cross);
    return slot;
}

TEST(PolygoneRegulier, OrientationOfTheCommonShapes) {
    struct Case {
        const char* name;
        int sides;
        double rotation;
        std::vector<Point> vertices;
    };
    const double pi = std::numbers::pi;
    const std::vector<Case> cases{
        {"triangle points up", 3, 0.0, {{-87, 50}, {0, -100}, {87, 50}}},
        {"tilted triangle points down", 3, pi / 3, {{-87, -50}, {87, -50}, {0, 100}}},
        {"square has horizontal sides", 4, 0.0, {{-71, 71}, {-71, -71}, {71, -71}, {71, 71}}},
        {"tilted square stands on a corner", 4, pi / 4, {{-100, 0}, {0, -100}, {100, 0}, {0, 100}}},
    };
    for (const Case& c : cases) {
        RecordingCanvas canvas;
        polygone_regulier(canvas, c.sides, 0, 0, 100, c.rotation);
        const auto polygons = canvas.all<PolygonOp>();
        ASSERT_EQ(polygons.size(), 1u) << c.name;
        EXPECT_EQ(polygons[0].points, c.vertices) << c.name;
    }
}

TEST(DessinerSymbole, ShapeRadiusAndPenFollowTheStyle) {
    struct Case {
        const char* sides;
        bool circle;
    };
    for (const Case c : {Case{"2", true}, Case{"0", true}, Case{"-4", true}, Case{"50", true},
                         Case{"3", false}, Case{"49", false}}) {
        RecordingCanvas canvas;
        ASSERT_TRUE(dessiner_symbole(canvas, square_2000, 500, 400, slot_with(c.sides),
                                     {Rgb{1, 2, 3}, Rgb{4, 5, 6}}));
        if (c.circle) {
            const auto ellipses = canvas.all<EllipseOp>();
            ASSERT_EQ(ellipses.size(), 1u) << c.sides;
            EXPECT_EQ(ellipses[0].box, (Rect{482, 382, 518, 418})) << "radius dim(9) = 18";
            EXPECT_EQ(ellipses[0].pen, (Pen{Rgb{4, 5, 6}, 4, PenStyle::solid, PenMode::copy}));
            EXPECT_EQ(ellipses[0].brush, Brush::solid(Rgb{1, 2, 3}));
        } else {
            const auto polygons = canvas.all<PolygonOp>();
            ASSERT_EQ(polygons.size(), 1u) << c.sides;
            EXPECT_EQ(polygons[0].points.size(), static_cast<std::size_t>(std::stoi(c.sides)));
        }
    }
}

TEST(DessinerSymbole, HollowSymbolsUseMaskModeAndCrossesFollowTheFlag) {
    RecordingCanvas canvas;
    ASSERT_TRUE(dessiner_symbole(canvas, square_2000, 100, 100, slot_with("4", "", "", "x"),
                                 {blanc, noir}));
    ASSERT_EQ(canvas.all<PolygonOp>().size(), 1u);
    EXPECT_EQ(canvas.all<PolygonOp>()[0].pen.mode, PenMode::mask);
    const auto lines = canvas.all<LineOp>();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].from, (Point{82, 100}));
    EXPECT_EQ(lines[0].to, (Point{118, 100}));
    EXPECT_EQ(lines[1].from, (Point{100, 82}));
    EXPECT_EQ(lines[1].to, (Point{100, 118}));

    RecordingCanvas without_cross;
    dessiner_symbole(without_cross, square_2000, 100, 100, slot_with("4", "", "", "x"),
                     {blanc, noir}, false);
    EXPECT_TRUE(without_cross.all<LineOp>().empty()) << "Riverside never draws the cross";
}

TEST(DessinerSymbole, NonNumericStyleCellStopsWithAReport) {
    Diagnostics diagnostics;
    DiagnosticScope scope(diagnostics);
    for (const char* bad : {"abc", "9.5", ""}) {
        GroupSlot slot = slot_with("3");
        slot.taille = bad;
        RecordingCanvas canvas;
        EXPECT_FALSE(dessiner_symbole(canvas, square_2000, 0, 0, slot, {blanc, noir}));
        EXPECT_TRUE(canvas.operations().empty());
    }
    EXPECT_TRUE(diagnostics.has_errors());
    EXPECT_NE(diagnostics.joined().find("Taille"), std::string::npos);
}

TEST(CouleursGroupe, ColourModes) {
    GroupStyleTable styles;
    styles.slot(1).fond = Rgb{255, 115, 50};
    styles.slot(1).bord = Rgb{112, 50, 3};
    EXPECT_EQ(couleurs_groupe(styles, ColourMode::couleur, "1"),
              (SymbolColours{Rgb{255, 115, 50}, Rgb{112, 50, 3}}));
    EXPECT_EQ(couleurs_groupe(styles, ColourMode::transparent, " 1 "),
              (SymbolColours{Rgb{255, 115, 50}, Rgb{112, 50, 3}}));
    EXPECT_EQ(couleurs_groupe(styles, ColourMode::gris, "1"),
              (SymbolColours{Rgb{140, 140, 140}, noir}));
    EXPECT_EQ(couleurs_groupe(styles, ColourMode::noir_et_blanc, "1"),
              (SymbolColours{blanc, noir}));
    EXPECT_EQ(couleurs_groupe(styles, ColourMode::couleur, "zz"),
              (SymbolColours{Rgb{255, 255, 255}, Rgb{0, 0, 128}}))
        << "no group: slot 0";
}

TEST(DessinerLegende, HiddenGroupsAndEmptyTextsTakeNoLine) {
    GroupStyleTable styles;
    styles.slot(2).legende = "Source";
    styles.slot(3).legende = "Masquée";
    styles.slot(3).affiche = " ";
    styles.slot(5).legende = "Forage";
    RecordingCanvas canvas;
    LegendStyle style;
    ASSERT_TRUE(dessiner_legende(canvas, square_2000, styles, ColourMode::couleur, style));
    const auto texts = canvas.all<TextOp>();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].text, "Source");
    EXPECT_EQ(texts[0].at, (Point{140, 170}));
    EXPECT_EQ(texts[0].style.font.height, 50);
    EXPECT_EQ(texts[0].style.colour, styles.slot(2).bord);
    EXPECT_FALSE(texts[0].style.opaque);
    EXPECT_EQ(texts[1].text, "Forage");
    EXPECT_EQ(texts[1].at, (Point{140, 220})) << "no gap for the hidden group";
    const auto symbols = canvas.all<PolygonOp>();
    ASSERT_EQ(symbols.size(), 2u);
    EXPECT_EQ(symbols[0].points.size(), 4u) << "group 2 is a square";
    EXPECT_EQ(symbols[1].points.size(), 3u) << "group 5 is a triangle";

    style.couleur_ecriture = Rgb{10, 20, 30};
    RecordingCanvas chosen;
    dessiner_legende(chosen, square_2000, styles, ColourMode::couleur, style);
    EXPECT_EQ(chosen.all<TextOp>()[0].style.colour, (Rgb{10, 20, 30}));
}

} // namespace
} // namespace velaqua
