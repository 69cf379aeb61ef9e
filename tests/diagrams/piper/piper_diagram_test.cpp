#include "base/diagnostics.hpp"
#include "diagrams/common/group_styles.hpp"
#include "diagrams/common/plot_positions.hpp"
#include "diagrams/common/recording_canvas.hpp"
#include "diagrams/piper/piper_diagram.hpp"
#include "diagrams/piper/piper_facies.hpp"
#include "diagrams/piper/piper_options.hpp"
#include "diagrams/piper/piper_tds.hpp"
#include "diagrams/registry.hpp"
#include "table/analysis_table.hpp"
#include "table/decimal_separator.hpp"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>

namespace velaqua::piper {
namespace {

// A small table: row 1 pure Ca(HCO3)2 water in group 1, row 2 pure NaCl water in group 2,
// row 3 a mixed water without a group, row 4 a mixed water in group 3.
class PiperDiagramTest : public testing::Test {
protected:
    void SetUp() override {
        set_separateur_decimal('.');
        table.set_analysis_count(4);
        set(1, "Nom", "CaHCO3");
        set(1, "Groupe", "1");
        set(1, "Ca", "40.08");
        set(1, "HCO3", "122.0342");
        set(1, "TDS", "500");
        set(2, "Nom", "NaCl");
        set(2, "Groupe", " 2 ");
        set(2, "Na", "22.98977");
        set(2, "Cl", "35.453|1|0.9|0.9");
        set(3, "Nom", "sans groupe");
        set(3, "Ca", "20");
        set(3, "Mg", "6");
        set(3, "Na", "10");
        set(3, "Cl", "30");
        set(3, "SO4", "20");
        set(4, "Nom", "mixte");
        set(4, "Groupe", "3");
        set(4, "Mg", "12");
        set(4, "Na", "23");
        set(4, "SO4", "48");
        set(4, "HCO3", "61");
        // The ions not given were measured as nothing: every analysis is complete.
        for (int row = 1; row <= 4; ++row) {
            for (const char* ion : {"Ca", "Mg", "Na", "K", "Cl", "SO4", "HCO3"}) {
                if (table.cell(row, table.find_column(ion)).empty()) {
                    set(row, ion, "0");
                }
            }
        }
    }

    void set(int row, const char* header, const char* text) {
        table.set_cell(row, table.find_column(header), text);
    }

    // Draws at one pixel per unit and returns the recorded operations.
    RecordingCanvas draw(char mode = mode_fichier) {
        RecordingCanvas canvas;
        Diagnostics diagnostics;
        {
            DiagnosticScope scope(diagnostics);
            diagram.traite_canvas(mode, canvas, 1000, 1000);
        }
        errors = diagnostics.has_errors() ? diagnostics.joined() : std::string{};
        return canvas;
    }

    static std::vector<TextOp> texts(const RecordingCanvas& canvas, std::string_view text) {
        std::vector<TextOp> found;
        for (const TextOp& op : canvas.all<TextOp>()) {
            if (op.text == text) {
                found.push_back(op);
            }
        }
        return found;
    }

    // Symbols are polygons or ellipses centred on the sample; count those drawn at a point.
    static int symbols_at(const RecordingCanvas& canvas, Point at) {
        int count = 0;
        for (const PolygonOp& op : canvas.all<PolygonOp>()) {
            long sx = 0;
            long sy = 0;
            for (const Point& p : op.points) {
                sx += p.x;
                sy += p.y;
            }
            const auto n = static_cast<long>(op.points.size());
            if (std::abs(sx / n - at.x) <= 2 && std::abs(sy / n - at.y) <= 2) {
                ++count;
            }
        }
        return count;
    }

    AnalysisTable table;
    GroupStyleTable styles;
    PlotPositionSets positions;
    PiperDiagram diagram{DiagramData{&table, &styles, &positions}};
    std::string errors;
};

TEST_F(PiperDiagramTest, PureWatersLandOnTheCornersAndEveryRowIsRecorded) {
    const RecordingCanvas canvas = draw();
    EXPECT_EQ(errors, "");
    const auto at = [&](PositionSet set, int row) {
        const PlotPosition& p = positions.at(set, row);
        return Point{p.x, p.y};
    };
    EXPECT_EQ(at(PositionSet::piper_cations, 1), (Point{50, 900}));
    EXPECT_EQ(at(PositionSet::piper_anions, 1), (Point{525, 900}));
    EXPECT_EQ(at(PositionSet::piper_losange, 1), (Point{288, 489}));
    EXPECT_EQ(at(PositionSet::piper_cations, 2), (Point{475, 900}));
    EXPECT_EQ(at(PositionSet::piper_anions, 2), (Point{950, 900}));
    EXPECT_EQ(at(PositionSet::piper_losange, 2), (Point{712, 489}));
    EXPECT_EQ(positions.at(PositionSet::piper_losange, 2).place, 'B');
    EXPECT_EQ(positions.at(PositionSet::piper_cations, 2).row, 2);
    EXPECT_EQ(diagram.reperes().size(), 12u);
    // Group 1 is a triangle, group 2 a square: one symbol at each of their positions.
    EXPECT_EQ(symbols_at(canvas, {475, 900}), 1);
    EXPECT_EQ(symbols_at(canvas, {712, 489}), 1);
}

TEST_F(PiperDiagramTest, HiddenGroupsAndSamplesWithoutGroupAreRecordedButNotDrawn) {
    styles.set_cellule(3, 3, ""); // group 3 hidden
    const RecordingCanvas canvas = draw();
    for (const int row : {3, 4}) {
        for (const PositionSet set :
             {PositionSet::piper_cations, PositionSet::piper_anions, PositionSet::piper_losange}) {
            const PlotPosition& p = positions.at(set, row);
            EXPECT_EQ(p.row, row);
            EXPECT_NE(p.x, 0);
            EXPECT_EQ(symbols_at(canvas, {p.x, p.y}), 0) << "row " << row;
        }
        EXPECT_TRUE(diagram.reperes().position(row, static_cast<char>(Figure::losange)));
    }
    EXPECT_TRUE(texts(canvas, "mixte").empty());
}

TEST_F(PiperDiagramTest, LabelsFollowTheFlagLetters) {
    set(1, "Piper", "CA");
    set(2, "Piper", "L");
    set(4, "Piper", "cal"); // lower case asks for nothing
    const RecordingCanvas canvas = draw();
    const auto one = texts(canvas, "CaHCO3");
    ASSERT_EQ(one.size(), 2u);
    // Top-left at the symbol's right edge (radius 9 units) on its centre line.
    EXPECT_EQ(one[0].at, (Point{59, 900}));
    EXPECT_EQ(one[1].at, (Point{534, 900}));
    const auto two = texts(canvas, "NaCl");
    ASSERT_EQ(two.size(), 1u);
    EXPECT_EQ(two[0].at, (Point{721, 489}));
    EXPECT_TRUE(texts(canvas, "mixte").empty());

    diagram.set_option("Sigle d'affichage", "rien");
    EXPECT_TRUE(texts(draw(), "CaHCO3").empty());
}

TEST_F(PiperDiagramTest, DraggedLabelHangsOnALeader) {
    set(2, "Piper", "L");
    draw();
    const auto picked = diagram.reperes().etiquette_plus_proche({713, 490}, portee_etiquette);
    ASSERT_TRUE(picked);
    diagram.deplacer_etiquette(picked->row, static_cast<Figure>(picked->place), {800, 300});
    const RecordingCanvas canvas = draw();
    const auto label = texts(canvas, "NaCl");
    ASSERT_EQ(label.size(), 1u);
    EXPECT_EQ(label[0].at, (Point{800, 300}));
    const auto leaders = canvas.all<PolylineOp>();
    const bool found = std::ranges::any_of(leaders, [](const PolylineOp& op) {
        // From the symbol to half a label height plus 15 units under the label, then 30 on.
        return op.points == std::vector<Point>{{712, 489}, {800, 327}, {830, 327}};
    });
    EXPECT_TRUE(found);
    const auto hit = diagram.reperes().etiquette_plus_proche({805, 302}, portee_etiquette);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->row, 2);
}

TEST_F(PiperDiagramTest, MouseFindsSamplesMovesLabelsAndTheLegend) {
    DiagramMouse& mouse = diagram;
    draw();
    const auto hit = mouse.echantillon_proche({714, 492});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->row, 2);
    EXPECT_EQ(hit->place, 'B');
    EXPECT_EQ(hit->position, (Point{712, 489}));

    const auto label = mouse.etiquette_proche({712, 489});
    ASSERT_TRUE(label);
    mouse.deplacer_etiquette(*label, {800, 300});
    EXPECT_TRUE(positions.at(PositionSet::piper_losange, 2).label_moved);
    EXPECT_EQ(mouse.effacer_etiquettes(), 1);
    EXPECT_EQ(mouse.effacer_etiquettes(), 0);
    const PlotPosition& back = positions.at(PositionSet::piper_losange, 2);
    EXPECT_FALSE(back.label_moved);
    EXPECT_EQ((Point{back.label_x, back.label_y}), (Point{712, 489}));

    // At 500 pixels wide a pixel is two units; the legend stays inside the drawing.
    RecordingCanvas half;
    diagram.traite_canvas(mode_ecran, half, 500, 500);
    EXPECT_TRUE(mouse.deplacer_legende({250, 100}).redessiner);
    EXPECT_EQ(diagram.option("Légende x"), "500");
    EXPECT_EQ(diagram.option("Légende y"), "200");
    for (const Point outside : {Point{500, 100}, Point{0, 100}, Point{250, 510}}) {
        EXPECT_FALSE(mouse.deplacer_legende(outside).redessiner);
    }
    EXPECT_EQ(diagram.option("Légende x"), "500");

    EXPECT_TRUE(mouse.clic_droit_permis());
    EXPECT_FALSE(mouse.sans_etiquettes());
    diagram.set_option("Sigle d'affichage", "Rien");
    EXPECT_TRUE(mouse.sans_etiquettes());
    diagram.set_option("dessinés avant les polygones", "x");
    EXPECT_FALSE(mouse.clic_droit_permis());
    diagram.set_option("dessinés avant les polygones", "");
    table.set_analysis_count(0);
    EXPECT_FALSE(mouse.clic_droit_permis());
}

TEST_F(PiperDiagramTest, InformationPanelTexts) {
    set(2, "Balance", "1.52");
    EXPECT_EQ(texte_information(table, 2), "2 : NaCl 1.52") << "the row without a number";
    set(2, "n", " 17 ");
    EXPECT_EQ(texte_information(table, 2), "17 : NaCl 1.52");
    EXPECT_EQ(texte_deplacement(table, 2, 'B'), "B 17 NaCl");
}

TEST_F(PiperDiagramTest, DissolvedSolidsCircles) {
    diagram.set_option("Cercles : D,A", "x");
    diagram.set_option("TDS x", "10");
    RecordingCanvas canvas = draw();
    EXPECT_EQ(errors, "");
    const auto has_circle = [](const RecordingCanvas& c, Rect box) {
        return std::ranges::any_of(c.all<EllipseOp>(), [&](const EllipseOp& op) {
            return op.box == box && op.brush.style == BrushStyle::none &&
                   op.pen.mode == PenMode::mask;
        });
    };
    // TDS 500 × 10 / 100 = 50 units around the cation-triangle corner.
    EXPECT_TRUE(has_circle(canvas, {0, 850, 100, 950}));
    diagram.set_option("Aire proporrtionnelle", "x");
    canvas = draw();
    EXPECT_TRUE(has_circle(canvas, {28, 878, 72, 922})); // √500 × 10 / 10 = 22 units

    // Left at 0 the factor comes from the largest TDS: 60 units × 10 / √500 = 26.8, rounded
    // down to 20, gives √500 × 20 / 10 = 44 units.
    diagram.set_option("TDS x", "0");
    canvas = draw();
    EXPECT_TRUE(has_circle(canvas, {6, 856, 94, 944}));
    // A thermal water of 2000 mg/L: 60 × 100 / 2000 = 3, rounded down to 2, radius 40 units
    // where the old default factor 10 drew 200.
    diagram.set_option("Aire proporrtionnelle", "");
    set(1, "TDS", "2000");
    canvas = draw();
    EXPECT_TRUE(has_circle(canvas, {10, 860, 90, 940}));
}

TEST(PiperTds, AutomaticFactorKeepsTheLargestCircleSmallOnAPlainScale) {
    struct Case {
        double tds_max; // mg/L
        bool area;
        double expected;
    };
    // 60 × 100 / TDS (radius) or 60 × 10 / √TDS (area), rounded down to 1, 2 or 5 × 10^n.
    const Case cases[] = {{2000, false, 2}, {500, false, 10},    {60, false, 100}, {500, true, 20},
                          {90000, true, 2}, {35000, false, 0.1}, {0, false, 0},    {-5, true, 0}};
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(facteur_tds_automatique(c.tds_max, c.area), c.expected)
            << c.tds_max << (c.area ? " area" : " radius");
    }
}

TEST_F(PiperDiagramTest, EveryOptionCombinationDraws) {
    const char* modes[] = {"Global", "Cations", "Anions", "Ternaire"};
    const char* cations[] = {"  Ca    + Mg", "Na+K + Mg", "Na+K + Ca"};
    const char* anions[] = {"Cl+NO3 + SO4", "Cl+NO3 + HCO3+CO3", "SO4      + HCO3+CO3 "};
    const char* flags[] = {"sans NO3-",
                           "Cercles : D,A",
                           "Aire proporrtionnelle",
                           "Masquer Ca, Cl...",
                           "triangles -----___",
                           "dessinés avant les polygones",
                           "dessinés après",
                           "Transparent",
                           "Gras",
                           "Titre 2"};
    const char* sigles[] = {"rien", "libellé", "nom", "n°", "date"};
    const char* couleurs[] = {"couleur", "n && b", "gris", "transparent"};
    set(1, "Piper", "CAL");
    set(4, "Piper", "CAL");
    int combination = 0;
    for (const char* mode : modes) {
        for (const char* c : cations) {
            for (const char* a : anions) {
                ++combination;
                diagram.set_option("Diagramme", mode);
                diagram.set_option("Triangle cations", c);
                diagram.set_option("Triangle anions", a);
                // Each combination ticks a different selection of the flags.
                for (std::size_t f = 0; f < std::size(flags); ++f) {
                    diagram.set_option(flags[f], (combination >> (f % 5)) % 2 ? "x" : "");
                }
                diagram.set_option("Sigle d'affichage", sigles[combination % 5]);
                diagram.set_option("Couleur", couleurs[combination % 4]);
                const RecordingCanvas canvas = draw(combination % 2 ? mode_ecran : mode_fichier);
                EXPECT_EQ(errors, "") << mode << " / " << c << " / " << a;
                EXPECT_GT(canvas.all<LineOp>().size(), 30u) << mode << " / " << c << " / " << a;
            }
        }
    }
}

TEST_F(PiperDiagramTest, LoneTrianglesRecordOnlyTheirOwnFigure) {
    diagram.set_option("Diagramme", "Anions");
    draw();
    EXPECT_EQ(errors, "");
    // NaCl water at the bottom-right corner of the full-size triangle.
    EXPECT_EQ(positions.at(PositionSet::piper_anions, 2).x, 950);
    EXPECT_FALSE(diagram.reperes().position(2, static_cast<char>(Figure::cations)));
    EXPECT_EQ(diagram.reperes().size(), 4u);
}

TEST_F(PiperDiagramTest, BadSizeIsRefusedAndABadStyleStopsTheDrawingWithAMessage) {
    {
        Diagnostics refused;
        DiagnosticScope scope(refused);
        EXPECT_FALSE(diagram.set_option("Taille des ions", "abc"));
        EXPECT_NE(refused.joined().find("Taille des ions"), std::string::npos);
    }
    EXPECT_EQ(diagram.option("Taille des ions"), "35");

    styles.set_cellule(2, 4, "grand"); // group 2's symbol size
    const RecordingCanvas stopped = draw();
    EXPECT_NE(errors.find("Taille"), std::string::npos);
    EXPECT_EQ(symbols_at(stopped, {50, 900}), 1) << "what was drawn before stays";
}

TEST_F(PiperDiagramTest, WaterTypesAndTrianguler) {
    diagram.set_option("dessinés après", "x");
    RecordingCanvas canvas = draw();
    const auto red = std::ranges::count_if(canvas.all<PolylineOp>(), [](const PolylineOp& op) {
        return op.pen.colour == Rgb{255, 0, 0} && op.pen.width == 2;
    });
    EXPECT_EQ(red, 5);

    diagram.set_option("Triangle anions", "Cl+NO3 + HCO3+CO3");
    canvas = draw();
    EXPECT_EQ(texts(canvas, note_sans_facies).size(), 1u);

    RecordingCanvas overlay;
    diagram.trianguler(overlay, 1);
    const auto marks = overlay.all<PolylineOp>();
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_EQ(marks[0].pen.mode, PenMode::exclusive_or);
    EXPECT_EQ(marks[0].points.front(), marks[0].points.back());
}

TEST(PiperRegistry, TheContextsSpeciesTableConvertsTheIons) {
    set_separateur_decimal('.');
    AnalysisTable table;
    table.set_analysis_count(1);
    table.set_cell(1, table.find_column("Ca"), "40.08");    // 2 meq/L with the built-in Ca
    table.set_cell(1, table.find_column("Na"), "22.98977"); // 1 meq/L
    for (const char* ion : {"Mg", "K", "Cl", "SO4", "HCO3"}) {
        table.set_cell(1, table.find_column(ion), "0");
    }
    const auto cation_x = [&](const SpeciesTable* especes) {
        PlotPositionSets positions;
        const auto diagram =
            creer_diagramme("Piper", DiagramData{&table, nullptr, &positions, especes});
        RecordingCanvas canvas;
        diagram->traite_canvas(mode_fichier, canvas, 1000, 1000);
        return positions.at(PositionSet::piper_cations, 1).x;
    };
    // p = (Na + K) / C: 1/3 of the side 425 -> 142 pixels from x0 = 50.
    EXPECT_EQ(cation_x(nullptr), 192);
    SpeciesTable edited;
    edited.set_cell(edited.indice_espece("Ca"), 1, "20.04"); // now 4 meq/L: p = 1/5 -> 85
    edited.lire_cond_specifique();
    EXPECT_EQ(cation_x(&edited), 135);
}

TEST(PiperRegistry, ExportNamePiperBuildsTheDiagram) {
    const auto diagram = creer_diagramme("Piper", DiagramData{});
    ASSERT_TRUE(diagram);
    EXPECT_EQ(diagram->nom(), "Piper");
    RecordingCanvas canvas;
    diagram->traite_canvas(mode_ecran, canvas, 1502, 1502);
    EXPECT_GT(canvas.operations().size(), 80u);
}

} // namespace
} // namespace velaqua::piper
