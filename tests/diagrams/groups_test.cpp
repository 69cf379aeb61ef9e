#include "diagrams/common/canvas.hpp"
#include "diagrams/common/colour_mode.hpp"
#include "diagrams/common/group_styles.hpp"
#include "diagrams/common/label_flags.hpp"
#include "diagrams/common/plot_positions.hpp"
#include "diagrams/common/workspace_styles.hpp"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <tuple>

namespace velaqua {
namespace {

// What a reader tells apart at a glance: the hue (hue angle of the fill, in degrees, or grey
// when it has no saturation) and the outline (vertex count and tilt).
int teinte(Rgb c) {
    const int hi = std::max({c.r, c.g, c.b});
    const int lo = std::min({c.r, c.g, c.b});
    if (hi - lo < 30) {
        return -1;
    }
    double h = 0;
    if (hi == c.r) {
        h = 60.0 * (c.g - c.b) / (hi - lo);
    } else if (hi == c.g) {
        h = 60.0 * (c.b - c.r) / (hi - lo) + 120;
    } else {
        h = 60.0 * (c.r - c.g) / (hi - lo) + 240;
    }
    return static_cast<int>(std::lround(h + 360)) % 360;
}

std::string forme(const GroupSlot& s) {
    const int cotes = std::stoi(s.polygone);
    const bool cercle = cotes < 3 || cotes > 49;
    return cercle ? "cercle" : s.polygone + (drapeau(s.penche) ? "/" : "|");
}

TEST(GroupStyleTable, DefaultsOfEverySlot) {
    const GroupStyleTable styles;
    for (int n = 1; n <= 30; ++n) {
        EXPECT_EQ(styles.slot(n).identifiant, std::to_string(n));
        EXPECT_EQ(styles.slot(n).taille, "9");
        EXPECT_EQ(styles.slot(n).epaisseur, "2");
        EXPECT_TRUE(drapeau(styles.slot(n).affiche));
        EXPECT_TRUE(drapeau(styles.slot(n).plein));
        EXPECT_FALSE(drapeau(styles.slot(n).croix));
    }
    EXPECT_EQ(styles.slot(0).fond, (Rgb{255, 255, 255}));
    EXPECT_EQ(styles.slot(0).bord, (Rgb{0, 0, 128}));
    EXPECT_EQ(styles.cellule(5, 1), "") << "the border column has no text";
}

TEST(GroupStyleTable, DefaultGroupsAreTellApart) {
    const GroupStyleTable styles;
    std::set<std::tuple<int, int, int, std::string>> looks;
    for (int n = 1; n <= 30; ++n) {
        const GroupSlot& s = styles.slot(n);
        looks.insert({s.fond.r, s.fond.g, s.fond.b, forme(s)});
        // A legend text is written in the border colour: dark enough on white.
        EXPECT_LT(luminance(s.bord), 130) << "group " << n;
        if (n < 30) {
            const GroupSlot& next = styles.slot(n + 1);
            const int a = teinte(s.fond);
            const int b = teinte(next.fond);
            const int apart = a < 0 || b < 0 ? (a == b ? 0 : 180)
                                             : std::min(std::abs(a - b), 360 - std::abs(a - b));
            EXPECT_GE(apart, 25) << "hues of groups " << n << " and " << n + 1;
            EXPECT_NE(forme(s), forme(next)) << "shapes of groups " << n << " and " << n + 1;
        }
    }
    EXPECT_EQ(looks.size(), 30U) << "no two groups drawn alike";
}

TEST(GroupStyleTable, FlagToggleAndCopyDown) {
    GroupStyleTable styles;
    styles.slot(4).penche = "";
    EXPECT_TRUE(basculer_drapeau(styles, 4, 6));
    EXPECT_EQ(styles.slot(4).penche, "x");
    EXPECT_TRUE(basculer_drapeau(styles, 4, 6));
    EXPECT_EQ(styles.slot(4).penche, "");
    EXPECT_TRUE(basculer_drapeau(styles, 2, 3));
    EXPECT_FALSE(styles.affiche(2)) << "Affiche toggled off";
    EXPECT_FALSE(basculer_drapeau(styles, 2, 4)) << "Taille is typed, not toggled";
    EXPECT_EQ(styles.slot(2).taille, "9");

    styles.slot(27).fond = Rgb{1, 2, 3};
    styles.slot(27).bord = Rgb{4, 5, 6};
    styles.slot(27).taille = "14";
    const Rgb bord_28 = styles.slot(28).bord;
    recopier_vers_le_bas(styles, 27, 0);
    recopier_vers_le_bas(styles, 27, 4);
    for (int n = 28; n <= 30; ++n) {
        EXPECT_EQ(styles.slot(n).fond, (Rgb{1, 2, 3})) << n;
        EXPECT_EQ(styles.slot(n).taille, "14") << n;
        EXPECT_EQ(styles.slot(n).identifiant, std::to_string(n)) << "column 0 copies the colour";
    }
    EXPECT_EQ(styles.slot(28).bord, bord_28);
    EXPECT_EQ(styles.slot(26).taille, "9") << "rows above stay";
    recopier_vers_le_bas(styles, 27, 1);
    EXPECT_EQ(styles.slot(30).bord, (Rgb{4, 5, 6}));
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

namespace velaqua {
namespace {

TEST(WorkspaceStyles, SavedGridLegendsAndColoursReachTheStyleTable) {
    WorkspaceSettings settings;
    settings.piper.tableau.assign(31, std::vector<std::string>(10));
    settings.piper.tableau[3] = {"3", "", "Forages", "", "12", "4", "x", "", "3", "x"};
    settings.groupes.assign(31, std::vector<std::string>(4));
    settings.groupes[5][1] = "Sources";
    settings.couleurs.remplissage[3] = 0x00563412;
    settings.couleurs.bordure[3] = 0x000000FF;

    GroupStyleTable styles;
    appliquer_styles_fichier(styles, settings, false);
    EXPECT_EQ(styles.slot(3).legende, "Forages");
    EXPECT_EQ(styles.slot(3).taille, "12");
    EXPECT_EQ(styles.slot(3).polygone, "4");
    EXPECT_TRUE(drapeau(styles.slot(3).penche));
    EXPECT_FALSE(drapeau(styles.slot(3).affiche));
    EXPECT_EQ(styles.slot(5).legende, "Sources") << "legend of the group list";
    EXPECT_EQ(styles.slot(3).fond, fond_defaut(3)) << "colours only when their section was read";

    appliquer_styles_fichier(styles, settings, true);
    EXPECT_EQ(styles.slot(3).fond, (Rgb{0x12, 0x34, 0x56}));
    EXPECT_EQ(styles.slot(3).bord, (Rgb{0xFF, 0, 0}));

    PlotPositionSets positions;
    PiperSettings piper;
    piper.etiquettes_L = {
        {3, 100, 200, 120, 230, 'B'}, {0, 1, 1, 1, 1, 'B'}, {99999, 1, 1, 1, 1, 'B'}};
    restaurer_etiquettes_piper(positions, piper);
    EXPECT_EQ(positions.at(PositionSet::piper_losange, 3),
              (PlotPosition{100, 200, 3, 120, 230, 'B', true}));
    positions.enregistrer(PositionSet::piper_losange, 3, 101, 201, 'B');
    const auto saved = etiquettes_deplacees(positions, PositionSet::piper_losange);
    ASSERT_EQ(saved.size(), 1u) << "indices outside 1..10500 are dropped";
    EXPECT_EQ(saved[0], (LabelRecord{3, 101, 201, 120, 230, 'B'}));
    EXPECT_TRUE(etiquettes_deplacees(positions, PositionSet::xy).empty());

    GroupStyleTable untouched;
    appliquer_styles_fichier(untouched, WorkspaceSettings{}, false);
    EXPECT_EQ(untouched.slot(7).taille, "9") << "a file without a grid keeps the defaults";
}

TEST(WorkspaceStyles, SavedColoursReadBackAsTheStylesTheyCameFrom) {
    GroupStyleTable styles;
    styles.slot(2).fond = Rgb{10, 20, 30};
    WorkspaceSettings settings;
    enregistrer_couleurs_fichier(styles, settings);
    GroupStyleTable again;
    appliquer_styles_fichier(again, settings, true);
    for (int n = 1; n <= GroupStyleTable::nombre_groupes; ++n) {
        EXPECT_EQ(again.slot(n).fond, styles.slot(n).fond) << n;
        EXPECT_EQ(again.slot(n).bord, styles.slot(n).bord) << n;
    }
    EXPECT_NE(again.slot(1).fond, (Rgb{0, 0, 0})) << "default colours, not black";
}

} // namespace
} // namespace velaqua

namespace velaqua {
namespace {

TEST(WorkspaceStyles, StylesEditedInTheProgramAreSavedAndComeBackOnLoad) {
    GroupStyleTable edited;
    edited.slot(4).legende = "Forages";
    edited.slot(4).taille = "14";
    edited.slot(4).croix = "x";
    edited.slot(9).fond = Rgb{1, 2, 3};
    WorkspaceSettings settings;
    enregistrer_styles_fichier(edited, settings);
    ASSERT_EQ(settings.groupes.size(), 31u);
    EXPECT_EQ(settings.groupes[0], (std::vector<std::string>{"Groupe", "Légende", "Fond", "Bord"}));
    EXPECT_EQ(settings.groupes[4], (std::vector<std::string>{"4", "Forages", "", ""}));
    ASSERT_EQ(settings.piper.tableau.size(), 31u);
    EXPECT_EQ(settings.piper.tableau[0][9], "Croix");

    LoadResult loaded{true, TableFileKind::vlq, 3, {}, {}};
    GroupStyleTable previous;
    previous.slot(2).legende = "from the file read before";
    ASSERT_TRUE(appliquer_styles_chargement(previous, settings, loaded, true));
    EXPECT_EQ(previous.slot(4).legende, "Forages");
    EXPECT_EQ(previous.slot(4).taille, "14");
    EXPECT_TRUE(drapeau(previous.slot(4).croix));
    EXPECT_EQ(previous.slot(9).fond, (Rgb{1, 2, 3}));
    EXPECT_EQ(previous.slot(2).legende, "") << "a new file does not keep the old legends";

    const struct {
        LoadResult loaded;
        bool complet = false;
    } kept[] = {
        {{true, TableFileKind::vlq, 3, {}, {}}, false},
        {{true, TableFileKind::texte, 3, {}, {}}, true},
        {{false, TableFileKind::vlq, 0, {}, {}}, true},
    };
    for (const auto& c : kept) {
        GroupStyleTable styles;
        styles.slot(2).legende = "kept";
        EXPECT_FALSE(appliquer_styles_chargement(styles, settings, c.loaded, c.complet));
        EXPECT_EQ(styles.slot(2).legende, "kept");
    }

    LoadResult without_colours{true, TableFileKind::vlq, 3, {"~COULEURS DES GROUPES"}, {}};
    EXPECT_FALSE(section_couleurs_lue(without_colours));
    GroupStyleTable styles;
    appliquer_styles_chargement(styles, settings, without_colours, true);
    EXPECT_EQ(styles.slot(9).fond, fond_defaut(9));
}

} // namespace
} // namespace velaqua
