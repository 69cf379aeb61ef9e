#include "base/diagnostics.hpp"
#include "diagrams/common/recording_canvas.hpp"
#include "diagrams/registry.hpp"
#include "diagrams/stabler/stabler_diagram.hpp"
#include "diagrams/stabler/stabler_layout.hpp"
#include "diagrams/stabler/stabler_percentages.hpp"
#include "table/analysis_table.hpp"
#include "table/decimal_separator.hpp"

#include <algorithm>
#include <gtest/gtest.h>

namespace velaqua::stabler {
namespace {

TEST(StablerPercentages, SidesSumToExactlyAHundred) {
    struct Case {
        const char* what;
        Cote meq;
        Pourcentages expected;
    };
    const Case cases[] = {
        // 33.2, 33.0, 33.0 % round to 33 each; Ca, the first largest, takes 100 − 66.
        {"three near thirds", {1.005, 1, 1, 0, 0}, {34, 33, 33, 0, 0}},
        // Exact thirds: the first of the equal largest absorbs the rounding.
        {"exact thirds", {1, 1, 1, 0, 0}, {34, 33, 33, 0, 0}},
        {"one ion", {0, 0, 0, 2, 0}, {0, 0, 0, 100, 0}},
        // 12.5 % rounds to 13 four times over: the largest (the first 50) gives way to 48.
        {"halves round up", {4, 1, 1, 1, 1}, {48, 13, 13, 13, 13}},
        {"no ions", {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}},
        {"below the threshold", {1e-6, 1e-6, 0, 0, 0}, {0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(pourcentages_stabler(c.meq), c.expected);
    }
}

TEST(StablerLayout, TwoColumnsWhenTheSamplesDoNotFit) {
    // An A4 drawing is 1414 units high; (1414 − 80) div 100 = 13.
    const DispositionStabler quatorze = disposition_stabler(14, 100, 1414);
    EXPECT_EQ(quatorze.colonnes, 2);
    EXPECT_EQ(quatorze.premiere_colonne, 7);
    EXPECT_EQ(quatorze.haut, (1414 - 700) / 2);
    EXPECT_EQ(quatorze.longueur, 240);
    const DispositionStabler treize = disposition_stabler(13, 100, 1414);
    EXPECT_EQ(treize.colonnes, 1);
    EXPECT_EQ(treize.x_colonne[0], 350);
    EXPECT_EQ(treize.longueur, 300);
    const DispositionStabler impair = disposition_stabler(15, 100, 1414);
    EXPECT_EQ(impair.premiere_colonne, 8);
}

class StablerDiagramTest : public testing::Test {
protected:
    void SetUp() override {
        set_separateur_decimal('.');
        table.set_analysis_count(3);
        set(1, "Nom", "A");
        set(1, "Stiff", "2");
        set(1, "Ca", "40.078"); // 2 meq/L
        set(1, "Cl", "35.453"); // 1 meq/L
        set(1, "HCO3", "61.0171");
        set(2, "Nom", "B");
        set(2, "Stiff", "1");
        set(2, "Na", "22.98977");
        set(2, "SO4", "48.03");
        set(3, "Nom", "pas choisi");
        set(3, "Ca", "10");
        // The ions not given were measured as nothing: every analysis is complete.
        for (int row = 1; row <= 3; ++row) {
            for (const char* ion : {"Ca", "Mg", "Na", "K", "Cl", "SO4", "HCO3"}) {
                if (table.cell(row, table.find_column(ion)).empty()) {
                    set(row, ion, "0");
                }
            }
        }
    }
    void set(int row, const char* column, const char* text) {
        table.set_cell(row, table.find_column(column), text);
    }
    std::unique_ptr<Diagram> draw(RecordingCanvas& canvas, Diagnostics& diagnostics) {
        DiagnosticScope scope(diagnostics);
        auto diagram = creer_diagramme("Stabler", DiagramData{&table});
        diagram->traite_canvas(mode_fichier, canvas, 1414, 1000);
        return diagram;
    }
    AnalysisTable table;
};

TEST_F(StablerDiagramTest, BarsInSlotOrderWithTheirPercentages) {
    RecordingCanvas canvas;
    Diagnostics diagnostics;
    draw(canvas, diagnostics);
    EXPECT_FALSE(diagnostics.has_errors()) << diagnostics.joined();
    std::vector<std::string> names;
    for (const TextOp& t : canvas.all<TextOp>()) {
        if (t.style.horizontal == HorizontalAlign::right && t.text != "Lieu") {
            names.push_back(t.text);
        }
    }
    EXPECT_EQ(names, (std::vector<std::string>{"B ", "A "})) << "slot 1 first";
    // Sample A: Ca alone on the cation bar (300 units long), Cl and HCO3 half each below.
    std::vector<RectangleOp> bars;
    for (const RectangleOp& r : canvas.all<RectangleOp>()) {
        if (r.brush.style == BrushStyle::solid) {
            bars.push_back(r);
        }
    }
    ASSERT_EQ(bars.size(), 5U); // B: Na, SO4; A: Ca, HCO3, Cl
    EXPECT_EQ(bars[2].box.left, 350);
    EXPECT_EQ(bars[2].box.right, 651);
    EXPECT_EQ(bars[3].box.right - bars[3].box.left, 151) << "alkalinity, 50 %";
    EXPECT_EQ(bars[3].brush.colour, (Rgb{255, 0, 255}));
    EXPECT_EQ(bars[4].brush.colour, (Rgb{0, 128, 128})) << "Cl after the alkalinity";
}

TEST_F(StablerDiagramTest, AlkalinityMustHaveMeqPerLitre) {
    for (const char* colonne : {"TDS", "Nom", "pas une colonne"}) {
        SCOPED_TRACE(colonne);
        RecordingCanvas canvas;
        Diagnostics diagnostics;
        DiagnosticScope scope(diagnostics);
        auto diagram = creer_diagramme("Stadler", DiagramData{&table});
        ASSERT_TRUE(diagram->set_option("données alcalinité", colonne));
        diagram->traite_canvas(mode_fichier, canvas, 1414, 1000);
        EXPECT_TRUE(diagnostics.has_errors());
        EXPECT_NE(diagnostics.joined().find(colonne), std::string::npos);
        EXPECT_TRUE(canvas.all<RectangleOp>().empty()) << "no bars drawn";
    }
    auto diagram = creer_diagramme("Stadler", DiagramData{&table});
    EXPECT_TRUE(diagram->set_option("données alcalinité", "CO3"));
}

TEST_F(StablerDiagramTest, APitchOfZeroIsRefused) {
    Diagnostics diagnostics;
    DiagnosticScope scope(diagnostics);
    auto diagram = creer_diagramme("Stadler", DiagramData{&table});
    EXPECT_FALSE(diagram->set_option("Hauteur d'un élément", "0"));
    EXPECT_TRUE(diagram->set_option("Hauteur d'un élément", "1"));
}

TEST_F(StablerDiagramTest, NothingChosenIsSaid) {
    set(1, "Stiff", "");
    set(2, "Stiff", "41");
    RecordingCanvas canvas;
    Diagnostics diagnostics;
    draw(canvas, diagnostics);
    ASSERT_EQ(diagnostics.items().size(), 1U);
    EXPECT_EQ(diagnostics.items()[0].severity, Severity::warning);
    EXPECT_TRUE(canvas.all<RectangleOp>().empty());
}

TEST_F(StablerDiagramTest, IncompleteAnalysesAreLeftOutOrHollowAndBadBalancesFramed) {
    // C: chosen, no SO4 given. D: 2 meq/L Ca against 1 meq/L Cl, balance +33 %.
    table.set_analysis_count(5);
    set(4, "Nom", "C");
    set(4, "Stiff", "3");
    for (const char* ion : {"Ca", "Mg", "Na", "K", "Cl", "HCO3"}) {
        set(4, ion, "10");
    }
    set(5, "Nom", "D");
    set(5, "Stiff", "4");
    set(5, "Ca", "40.078");
    set(5, "Cl", "35.453");
    for (const char* ion : {"Mg", "Na", "K", "SO4", "HCO3"}) {
        set(5, ion, "0");
    }
    const auto run = [&](const char* hollow) {
        RecordingCanvas canvas;
        Diagnostics diagnostics;
        DiagnosticScope scope(diagnostics);
        auto diagram = creer_diagramme("Stabler", DiagramData{&table});
        diagram->set_option("Analyses incomplètes creuses", hollow);
        diagram->traite_canvas(mode_fichier, canvas, 1414, 1000);
        return canvas;
    };
    const auto names = [](const RecordingCanvas& canvas) {
        std::vector<std::string> out;
        for (const TextOp& t : canvas.all<TextOp>()) {
            if (t.style.horizontal == HorizontalAlign::right && t.text != "Lieu") {
                out.push_back(t.text);
            }
        }
        return out;
    };
    const auto starts = [](const RecordingCanvas& canvas, std::string_view start) {
        return std::ranges::count_if(canvas.all<TextOp>(),
                                     [&](const TextOp& t) { return t.text.starts_with(start); });
    };
    const auto frames = [](const RecordingCanvas& canvas) {
        return std::ranges::count_if(canvas.all<RectangleOp>(), [](const RectangleOp& r) {
            return r.brush.style == BrushStyle::none && r.pen.width == 2 &&
                   r.pen.colour == Rgb{0, 0, 128};
        });
    };
    const RecordingCanvas plain = run("");
    EXPECT_EQ(names(plain), (std::vector<std::string>{"B ", "A ", "D "}));
    EXPECT_EQ(starts(plain, "1 "), 2) << "one left out, one framed";
    EXPECT_EQ(frames(plain), 1);

    const RecordingCanvas hollow = run("x");
    EXPECT_EQ(names(hollow), (std::vector<std::string>{"B ", "A ", "C ", "D "}));
    // C's segments: Ca, Mg, Na, K and Cl, HCO3 outlined, not filled.
    const auto outlined = std::ranges::count_if(hollow.all<RectangleOp>(), [](const auto& r) {
        return r.brush.style == BrushStyle::none && r.pen.colour != Rgb{0, 0, 128};
    });
    EXPECT_EQ(outlined, 6);
}

} // namespace
} // namespace velaqua::stabler
