#include "base/diagnostics.hpp"
#include "diagrams/common/recording_canvas.hpp"
#include "diagrams/piper/piper_diagram.hpp"
#include "diagrams/piper/piper_options.hpp"
#include "diagrams/piper/piper_settings.hpp"
#include "io/workspace.hpp"

#include <algorithm>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace velaqua::piper {
namespace {

std::optional<PiperOptions> read(PiperDiagram& diagram, std::string* errors = nullptr) {
    Diagnostics diagnostics;
    std::optional<PiperOptions> options;
    {
        DiagnosticScope scope(diagnostics);
        options = lire_options_piper(diagram);
    }
    if (errors != nullptr) {
        *errors = diagnostics.joined();
    }
    return options;
}

TEST(PiperOptions, DefaultsAreTheWindowDefaults) {
    PiperDiagram diagram{DiagramData{}};
    const auto o = read(diagram);
    ASSERT_TRUE(o);
    EXPECT_EQ(o->mode, PiperMode::global);
    EXPECT_EQ(o->cations, CationOption::ca_mg);
    EXPECT_EQ(o->anions, AnionOption::clno3_so4);
    EXPECT_TRUE(o->titre_visible);
    EXPECT_EQ(o->titre, "Diagramme de Piper");
    EXPECT_EQ(o->taille_noms, 35);
    EXPECT_EQ(o->taille_chiffres, 18);
    EXPECT_EQ(o->sigle, Sigle::nom);
    EXPECT_TRUE(o->legende);
    EXPECT_EQ(o->legende_x, 50);
    EXPECT_EQ(o->legende_y, 85);
    EXPECT_FALSE(o->cercles);
    EXPECT_EQ(o->facteur_tds, 0.0);
    EXPECT_TRUE(o->cercles_couleur_groupe);
    EXPECT_EQ(o->couleur_cercle, (Rgb{41, 241, 101}));
    EXPECT_EQ(o->couleur_texte, (Rgb{0, 0, 128}));
}

TEST(PiperOptions, ChoicesFlagsAndNumbersAreReadLeniently) {
    PiperDiagram diagram{DiagramData{}};
    diagram.set_option("Diagramme", " anions ");
    diagram.set_option("Triangle cations", "Na+K+Ca");
    diagram.set_option("Triangle anions", "2");
    diagram.set_option("sans NO3-", "oui");
    diagram.set_option("Légende", "non");
    diagram.set_option("TDS x", "2,5");
    diagram.set_option("°", "penché"); // a non-numeric angle counts as 0
    diagram.set_option("Sigle d'affichage", "n°");
    const auto o = read(diagram);
    ASSERT_TRUE(o);
    EXPECT_EQ(o->mode, PiperMode::anions);
    EXPECT_EQ(o->cations, CationOption::nak_ca);
    EXPECT_EQ(o->anions, AnionOption::clno3_hco3co3);
    EXPECT_TRUE(o->sans_no3);
    EXPECT_FALSE(o->legende);
    EXPECT_EQ(o->facteur_tds, 2.5);
    EXPECT_EQ(o->angle_etiquette, 0);
    EXPECT_EQ(o->sigle, Sigle::numero);
}

TEST(PiperOptions, BadValuesAreRefusedByNameAndLeaveTheOption) {
    struct Case {
        const char* option;
        const char* value;
    };
    const Case cases[] = {
        {"Diagramme", "Losange"},
        {"Triangle anions", "Cl + HCO3"},
        {"Taille du titre", "4O"},
        {"Légende x", ""},
        {"TDS x", "dix"},
        {"Couleur cercles", "255,0"},
        {"Couleur de l'écriture", "0,0,256"},
        {"Sigle d'affichage", "étiquette"},
        {"°", "penché"},
    };
    for (const Case& c : cases) {
        PiperDiagram diagram{DiagramData{}};
        const std::string before(diagram.option(c.option));
        Diagnostics diagnostics;
        {
            DiagnosticScope scope(diagnostics);
            EXPECT_FALSE(diagram.set_option(c.option, c.value)) << c.option;
        }
        EXPECT_NE(diagnostics.joined().find(c.option), std::string::npos) << diagnostics.joined();
        EXPECT_EQ(diagram.option(c.option), before) << c.option;
        EXPECT_TRUE(read(diagram)) << c.option;
    }
}

TEST(PiperOptions, DeclarationsKeepTheWindowCaptionsAndDefaults) {
    // The captions and default texts of the Piper window, in the order of its panel.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"Diagramme", "Global"},
        {"Triangle cations", "  Ca    + Mg"},
        {"Triangle anions", "Cl+NO3 + SO4"},
        {"sans NO3-", ""},
        {"Titre du diagramme", "x"},
        {"Titre", "Diagramme de Piper"},
        {"Titre Cations", "Cations"},
        {"Titre Anions", "Anions"},
        {"Titre 2", ""},
        {"Texte titre 2", ""},
        {"Gras", ""},
        {"Taille du titre", "40"},
        {"Taille des ions", "35"},
        {"Taille des chiffres", "18"},
        {"Masquer Ca, Cl...", ""},
        {"triangles -----___", ""},
        {"Taille", "25"},
        {"°", "0"},
        {"Sigle d'affichage", "nom"},
        {"Transparent", ""},
        {"couleur de l'écriture des groupes et de la légende", ""},
        {"Couleur de l'écriture", "0,0,128"},
        {"Légende", "x"},
        {"Taille légende", "25"},
        {"Légende x", "50"},
        {"Légende y", "85"},
        {"Cercles : D,A", ""},
        {"TDS x", "0"},
        {"Épaisseur cercles", "1"},
        {"Couleur groupe", "x"},
        {"Couleur cercles", "41,241,101"},
        {"Aire proporrtionnelle", ""},
        {"dessinés avant les polygones", ""},
        {"dessinés après", ""},
        {"Analyses incomplètes creuses", ""},
        {"Balance max %", "10"},
        {"Densité", "non"},
        {"Largeur densité %", "3"},
    };
    std::vector<std::pair<std::string, std::string>> declared;
    for (const OptionDeclaration& d : options_piper().declarations()) {
        declared.emplace_back(d.nom, d.defaut);
    }
    EXPECT_EQ(declared, expected);
}

TEST(PiperOptions, ColoursAreThreeChannels) {
    EXPECT_EQ(lire_couleur("41,241,101"), (Rgb{41, 241, 101}));
    EXPECT_EQ(lire_couleur(" 0 , 0 , 128 "), (Rgb{0, 0, 128}));
    EXPECT_FALSE(lire_couleur("1,2,3,4"));
    EXPECT_FALSE(lire_couleur("-1,2,3"));
    EXPECT_FALSE(lire_couleur(""));
}

TEST(PiperOptions, TernaryModeHandsTheFullTriangleToItsHook) {
    PiperDiagram diagram{DiagramData{}};
    diagram.set_option("Diagramme", "Ternaire");
    FigureFrame received;
    int calls = 0;
    diagram.set_ternaire({"Classification", false,
                          [&](Canvas&, const DrawingUnits&, const FigureFrame& frame, HitIndex&) {
                              received = frame;
                              ++calls;
                          }});
    RecordingCanvas canvas;
    diagram.traite_canvas(mode_fichier, canvas, 1000, 1000);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(received.x0, 50);
    EXPECT_EQ(received.y0, 900);
    EXPECT_EQ(received.side, 900);
    const auto titles = canvas.all<TextOp>();
    EXPECT_TRUE(
        std::ranges::any_of(titles, [](const TextOp& op) { return op.text == "Classification"; }));
}

TEST(PiperOptions, DataFileTitlesGoBothWays) {
    PiperDiagram diagram{DiagramData{}};
    PiperSettings file;
    file.titre = "Nappe de la craie";
    file.titre2 = "Campagne 2024";
    file.legende_cations = "Cations (meq/L)";
    appliquer_reglages_fichier(diagram, file);
    const auto o = read(diagram);
    ASSERT_TRUE(o);
    EXPECT_EQ(o->titre, "Nappe de la craie");
    EXPECT_TRUE(o->titre2_visible);
    EXPECT_EQ(o->titre2, "Campagne 2024");
    EXPECT_EQ(o->titre_cations, "Cations (meq/L)");
    EXPECT_EQ(o->titre_anions, "Anions");

    diagram.set_option("Titre Anions", "A");
    PiperSettings saved;
    lire_reglages_fenetre(diagram, saved);
    EXPECT_EQ(saved.titre, "Nappe de la craie");
    EXPECT_EQ(saved.titre2, "Campagne 2024");
    EXPECT_EQ(saved.legende_anions, "A");
}

TEST(PiperOptions, ChangesThatActAtOnce) {
    struct Case {
        const char* nom;
        const char* texte;
        int analyses;
        bool redessiner;
        std::vector<std::pair<std::string, std::string>> champs;
    };
    const Case cases[] = {
        {"Taille", "30", 10, false, {}},
        {"Diagramme", "Anions", 10, true, {}},
        {"Diagramme", "Cations", 10, true, {{"Titre Cations", "Triangle des cations"}}},
        {"Triangle cations", "Na+K + Mg", 10, true, {{"Titre", "Diagramme de Piper (modifié)"}}},
        {"Triangle anions", "Cl+NO3 + SO4", 10, true, {{"Titre", "Diagramme de Piper"}}},
        // Refused when set: the option keeps its first item.
        {"Triangle anions", "HCO3", 10, true, {{"Titre", "Diagramme de Piper"}}},
        {"sans NO3-", "x", 10, true, {}},
        {"Sigle d'affichage", "date", 10, true, {}},
        {"couleur de l'écriture des groupes et de la légende", "x", 10, true, {}},
        {"triangles -----___", "x", 299, true, {}},
        {"triangles -----___", "x", 300, false, {}},
    };
    for (const Case& c : cases) {
        PiperDiagram diagram{DiagramData{}};
        diagram.set_option("Titre", "Diagramme de Piper (modifié)");
        diagram.set_option(c.nom, c.texte);
        const OptionChange change =
            option_changee_piper(diagram, c.nom, c.analyses, "Triangle des cations");
        EXPECT_EQ(change.redessiner, c.redessiner) << c.nom << " " << c.analyses;
        EXPECT_EQ(change.champs, c.champs) << c.nom << " " << c.texte;
    }
}

} // namespace
} // namespace velaqua::piper
