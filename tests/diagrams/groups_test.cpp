#include "diagrams/common/canvas.hpp"
#include "diagrams/common/colour_mode.hpp"
#include "diagrams/common/group_styles.hpp"
#include "diagrams/common/label_flags.hpp"
#include "diagrams/common/plot_positions.hpp"

#include <gtest/gtest.h>

namespace velaqua {
namespace {

TEST(GroupStyleTable, DefaultsOfEverySlot) {
    const GroupStyleTable styles;
    for (int n = 1; n <= 30; ++n) {
        EXPECT_EQ(styles.slot(n).identifiant, std::to_string(n));
        EXPECT_EQ(styles.slot(n).polygone, std::to_string((n + 2) % 15));
        EXPECT_EQ(styles.slot(n).taille, "9");
        EXPECT_EQ(styles.slot(n).epaisseur, "2");
        EXPECT_TRUE(drapeau(styles.slot(n).affiche));
        EXPECT_TRUE(drapeau(styles.slot(n).plein));
        EXPECT_FALSE(drapeau(styles.slot(n).penche));
        EXPECT_FALSE(drapeau(styles.slot(n).croix));
    }
    EXPECT_EQ(styles.slot(13).polygone, "0") << "groups 13 to 15 are circles";
    EXPECT_EQ(styles.slot(16).polygone, "3");
    EXPECT_EQ(styles.slot(0).fond, (Rgb{255, 255, 255}));
    EXPECT_EQ(styles.slot(0).bord, (Rgb{0, 0, 128}));
    EXPECT_EQ(styles.slot(15).fond, (Rgb{155, 115, 50}));
    EXPECT_EQ(styles.slot(20).bord, (Rgb{124, 22, 86}));
    EXPECT_EQ(styles.slot(30).fond, (Rgb{71, 145, 209}));
    EXPECT_EQ(styles.cellule(5, 5), "7");
    EXPECT_EQ(styles.cellule(5, 1), "") << "the border column has no text";
}

TEST(GroupStyleTable, MembershipIsTheTrimmedIdentifier) {
    const GroupStyleTable styles;
    const std::vector<std::pair<const char*, int>> cases{
        {"7", 7},  {" 7 ", 7}, {"30", 30}, {"07", 0}, {"0", 0},
        {"31", 0}, {"A", 0},   {"1.0", 0}, {"", 0},   {"-1", 0}};
    for (const auto& [cell, slot] : cases) {
        EXPECT_EQ(styles.groupe_de(cell), slot) << '"' << cell << '"';
    }
    GroupStyleTable renamed;
    renamed.set_cellule(4, 0, "Forages");
    EXPECT_EQ(renamed.groupe_de("Forages"), 4);
    EXPECT_EQ(renamed.groupe_de("4"), 0);
}

TEST(GroupStyleTable, CellColourSlotOfTheMainTable) {
    const std::vector<std::pair<const char*, int>> cases{
        {"7", 7}, {"07", 7}, {" 30 ", 30}, {"31", 0}, {"0", 0}, {"-3", 0}, {"x", 0}, {"", 0}};
    for (const auto& [cell, slot] : cases) {
        EXPECT_EQ(emplacement_couleur_cellule(cell), slot) << '"' << cell << '"';
    }
}

TEST(ColourMode, ItemsAndConversions) {
    EXPECT_EQ(mode_couleur("couleur"), ColourMode::couleur);
    EXPECT_EQ(mode_couleur("n && b"), ColourMode::noir_et_blanc);
    EXPECT_EQ(mode_couleur("noir et blanc"), ColourMode::noir_et_blanc);
    EXPECT_EQ(mode_couleur("gris"), ColourMode::gris);
    EXPECT_EQ(mode_couleur("transparent"), ColourMode::transparent);
    EXPECT_EQ(mode_couleur(""), ColourMode::couleur);

    EXPECT_EQ(gris(Rgb{255, 115, 50}), (Rgb{140, 140, 140}));
    EXPECT_EQ(couleur_selon_mode(Rgb{255, 255, 255}, ColourMode::noir_et_blanc), blanc);
    EXPECT_EQ(couleur_selon_mode(Rgb{255, 255, 254}, ColourMode::noir_et_blanc), noir);
    EXPECT_EQ(couleur_selon_mode(Rgb{10, 20, 30}, ColourMode::gris), (Rgb{20, 20, 20}));
    EXPECT_EQ(couleur_selon_mode(Rgb{10, 20, 30}, ColourMode::transparent), (Rgb{10, 20, 30}));
}

TEST(LabelFlags, NormalisationAndEdits) {
    struct Case {
        const char* cell;
        const char* normalised;
    };
    for (const Case c : {Case{"LCA", "CAL"}, Case{"ac", "CA"}, Case{"lac", "CAL"}, Case{"xyz", ""},
                         Case{" L ", "L"}, Case{"", ""}}) {
        EXPECT_EQ(normaliser_sigles(c.cell), c.normalised) << c.cell;
    }
    EXPECT_EQ(ajouter_sigle("L", 'C'), "LC");
    EXPECT_EQ(ajouter_sigle(" LC ", 'C'), "LC");
    EXPECT_EQ(retirer_sigle("LCL", 'L'), "CL");
    EXPECT_EQ(sigle_par_lot("lac", 'L', true), "CAL");
    EXPECT_EQ(sigle_par_lot("lac", 'L', false), "CA");
    EXPECT_EQ(sigle_par_lot("", 'A', true), "A");
    EXPECT_TRUE(sigle_affiche("LC", 'C'));
    EXPECT_FALSE(sigle_affiche("lc", 'C'));
}

TEST(PlotPositions, DraggedLabelsSurviveRedrawsAndLargeTablesFit) {
    PlotPositionSets sets;
    sets.enregistrer(PositionSet::xy, 3, 10, 20);
    EXPECT_EQ(sets.at(PositionSet::xy, 3), (PlotPosition{10, 20, 3, 10, 20, ' ', false}));
    sets.deplacer_etiquette(PositionSet::xy, 3, 100, 200);
    sets.enregistrer(PositionSet::xy, 3, 11, 21);
    EXPECT_EQ(sets.at(PositionSet::xy, 3), (PlotPosition{11, 21, 3, 100, 200, ' ', true}));
    sets.effacer_positions(PositionSet::xy);
    EXPECT_EQ(sets.at(PositionSet::xy, 3).x, 0);
    EXPECT_TRUE(sets.at(PositionSet::xy, 3).label_moved);

    sets.enregistrer(PositionSet::piper_losange, 20000, 5, 6, 'B');
    EXPECT_EQ(sets.at(PositionSet::piper_losange, 20000).place, 'B');
    EXPECT_EQ(sets.at(PositionSet::piper_anions, 20000), PlotPosition{});
    EXPECT_EQ(sets.at(PositionSet::piper_anions, -1), PlotPosition{});
    sets.enregistrer(PositionSet::piper_anions, -1, 5, 6);
}

} // namespace
} // namespace velaqua
