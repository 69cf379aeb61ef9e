#pragma once

#include "diagrams/common/option_change.hpp"
#include "diagrams/common/option_table.hpp"
#include "diagrams/piper/piper_density.hpp"
#include "diagrams/piper/piper_geometry.hpp"
#include "diagrams/piper/piper_labels.hpp"
#include "diagrams/piper/piper_percentages.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace velaqua {
class Diagram;
}

namespace velaqua::piper {

/// Everything the Piper drawing reads from its window, parsed. Sizes and positions are in
/// diagram units.
struct PiperOptions {
    PiperMode mode = PiperMode::global;
    CationOption cations = CationOption::ca_mg;
    AnionOption anions = AnionOption::clno3_so4;
    bool sans_no3 = false;

    bool titre_visible = true;
    std::string titre = "Diagramme de Piper";
    std::string titre_cations = "Cations";
    std::string titre_anions = "Anions";
    bool titre2_visible = false;
    std::string titre2;
    bool gras = false;
    int taille_titre = 40;

    int taille_noms = 35;
    int taille_chiffres = 18;
    bool masquer_noms = false;
    bool demi_tirets = false;

    int taille_etiquette = 25;
    int angle_etiquette = 0; ///< degrees
    Sigle sigle = Sigle::nom;
    bool transparent = false;
    bool couleur_texte_fixe = false;
    Rgb couleur_texte{0, 0, 128};

    bool legende = true;
    int taille_legende = 25;
    int legende_x = 50;
    int legende_y = 85;

    bool cercles = false;
    double facteur_tds = 0;   ///< 0: chosen from the data (`facteur_tds_automatique`)
    int epaisseur_cercle = 1; ///< pixels
    bool cercles_couleur_groupe = true;
    Rgb couleur_cercle{41, 241, 101};
    bool aire_proportionnelle = false;

    bool types_eaux_avant = false;
    bool types_eaux_apres = false;

    bool incompletes_creuses = false;
    double balance_max = 10; ///< %

    DensityMode densite = DensityMode::aucune;
    double largeur_densite = 3; ///< %, standard deviation of the kernel
};

/// The Piper window's options, one declaration each, in the order of its panel: caption,
/// type, default (the `PiperOptions` default in its stored form), help, and the items or
/// bounds it accepts. The circle option is named "Cercles : D,A" without the caption's final
/// "=", which would end the name in a NAME=VALUE setting.
const OptionTable<PiperOptions>& options_piper();

/// Reads the option texts of a diagram into `PiperOptions`. A text that does not read is
/// reported (naming the option and what it accepts) and gives nothing, so that the drawing
/// stops before it starts.
std::optional<PiperOptions> lire_options_piper(const Diagram& diagram);

/// Ticking "triangles -----___" redraws at once only for tables of fewer samples than this,
/// so that a large table is not redrawn on every click of a cosmetic option.
inline constexpr int seuil_redessin_demi_tirets = 300;

/// What changing the Piper option `nom` (already holding its new text) does at once for a
/// table of `analyses` samples: "Diagramme", the triangle options, "sans NO3-", "Sigle
/// d'affichage" and the text-colour tick redraw; "triangles -----___" redraws below
/// `seuil_redessin_demi_tirets` samples. A triangle change rewrites the title with
/// `titre_selon_options`; choosing "Cations" gives the cations title `titre_cations` when that
/// text is not empty. The rewritten fields are returned, not applied.
OptionChange option_changee_piper(const Diagram& diagram, std::string_view nom, int analyses,
                                  std::string_view titre_cations);

} // namespace velaqua::piper
