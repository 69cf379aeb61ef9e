#include "diagrams/piper/piper_options.hpp"

#include "diagrams/common/analysis_quality.hpp"
#include "diagrams/common/diagram.hpp"
#include "table/text_fields.hpp"

#include <algorithm>
#include <cctype>

namespace velaqua::piper {
namespace {

OptionTable<PiperOptions> construire_options() {
    using O = PiperOptions;
    OptionTable<O> t;
    t.choix(&O::mode, "Diagramme", {"Global", "Cations", "Anions", "Ternaire"},
            "Global, Cations, Anions ou Ternaire")
        .choix(&O::cations, "Triangle cations", {"  Ca    + Mg", "Na+K + Mg", "Na+K + Ca"},
               "  Ca    + Mg, Na+K + Mg ou Na+K + Ca")
        .choix(&O::anions, "Triangle anions",
               {"Cl+NO3 + SO4", "Cl+NO3 + HCO3+CO3", "SO4      + HCO3+CO3 "},
               "Cl+NO3 + SO4, Cl+NO3 + HCO3+CO3 ou SO4 + HCO3+CO3")
        .drapeau(&O::sans_no3, "sans NO3-", "NO3 compté pour 0")
        .drapeau(&O::titre_visible, "Titre du diagramme", "écrire le titre")
        .texte(&O::titre, "Titre", "titre du mode Global")
        .texte(&O::titre_cations, "Titre Cations", "titre du mode Cations")
        .texte(&O::titre_anions, "Titre Anions", "titre du mode Anions")
        .drapeau(&O::titre2_visible, "Titre 2", "écrire le second titre")
        .texte(&O::titre2, "Texte titre 2", "second titre")
        .drapeau(&O::gras, "Gras", "titres en gras")
        .entier(&O::taille_titre, "Taille du titre", 1, 1000, "hauteur des titres")
        .entier(&O::taille_noms, "Taille des ions", 1, 1000, "hauteur des noms des axes")
        .entier(&O::taille_chiffres, "Taille des chiffres", 1, 1000,
                "hauteur des chiffres des échelles")
        .drapeau(&O::masquer_noms, "Masquer Ca, Cl...", "sans noms des axes ni chiffres")
        .drapeau(&O::demi_tirets, "triangles -----___", "lignes des 50 % à moitié pointillées")
        .entier(&O::taille_etiquette, "Taille", 1, 1000, "hauteur des étiquettes")
        .entier(&O::angle_etiquette, "°", -360, 360, "angle des étiquettes, degrés")
        .choix(&O::sigle, "Sigle d'affichage", {"rien", "libellé", "nom", "n°", "date"},
               "rien, libellé, nom, n° ou date", {{"libelle", 1}, {"n", 3}})
        .drapeau(&O::transparent, "Transparent", "étiquettes sans fond blanc")
        .drapeau(&O::couleur_texte_fixe, "couleur de l'écriture des groupes et de la légende",
                 "une seule couleur de texte")
        .couleur(&O::couleur_texte, "Couleur de l'écriture", "R,G,B")
        .drapeau(&O::legende, "Légende", "dessiner la légende des groupes")
        .entier(&O::taille_legende, "Taille légende", 1, 1000, "hauteur des lignes de la légende")
        .entier(&O::legende_x, "Légende x", 0, 1000, "position de la légende")
        .entier(&O::legende_y, "Légende y", 0, 1000, "position de la légende")
        .drapeau(&O::cercles, "Cercles : D,A", "cercles des solides dissous")
        .nombre(&O::facteur_tds, "TDS x", 0, 1e6,
                "facteur des cercles, 0 : choisi selon les données")
        .entier(&O::epaisseur_cercle, "Épaisseur cercles", 1, 100, "pixels")
        .drapeau(&O::cercles_couleur_groupe, "Couleur groupe", "cercles aux couleurs des groupes")
        .couleur(&O::couleur_cercle, "Couleur cercles", "R,G,B")
        .drapeau(&O::aire_proportionnelle, "Aire proporrtionnelle",
                 "aire du cercle proportionnelle aux TDS")
        .drapeau(&O::types_eaux_avant, "dessinés avant les polygones",
                 "types d'eaux avant les échantillons")
        .drapeau(&O::types_eaux_apres, "dessinés après", "types d'eaux après les échantillons");
    declarer_options_qualite(t, &O::incompletes_creuses, &O::balance_max);
    t.choix(&O::densite, "Densité", {"non", "sous les symboles", "seule"},
            "non, sous les symboles ou seule (sans symboles)", {{"sous", 1}})
        .nombre(&O::largeur_densite, "Largeur densité %", 0.5, 50,
                "écart type du noyau, en % des axes");
    return t;
}

std::string minuscules_sans_blancs(std::string_view text) {
    std::string out = sans_blancs(text);
    std::ranges::transform(out, out.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

// The item chosen in one of the first three options (the mode and the two triangles).
template <class Enum> std::optional<Enum> choix_de(std::size_t option, std::string_view text) {
    const auto index = indice_choix(options_piper().declarations()[option], text);
    return index ? std::optional(static_cast<Enum>(*index)) : std::nullopt;
}

std::optional<PiperMode> mode_de(std::string_view text) {
    return choix_de<PiperMode>(0, text);
}

std::optional<CationOption> cations_de(std::string_view text) {
    return choix_de<CationOption>(1, text);
}

std::optional<AnionOption> anions_de(std::string_view text) {
    return choix_de<AnionOption>(2, text);
}

} // namespace

OptionChange option_changee_piper(const Diagram& diagram, std::string_view nom, int analyses,
                                  std::string_view titre_cations) {
    const auto est = [&](std::string_view autre) {
        return minuscules_sans_blancs(nom) == minuscules_sans_blancs(autre);
    };
    OptionChange change;
    if (est("Diagramme")) {
        change.redessiner = true;
        if (mode_de(diagram.option("Diagramme")) == PiperMode::cations && !titre_cations.empty()) {
            change.champs.emplace_back("Titre Cations", std::string(titre_cations));
        }
    } else if (est("Triangle cations") || est("Triangle anions")) {
        change.redessiner = true;
        const auto cations = cations_de(diagram.option("Triangle cations"));
        const auto anions = anions_de(diagram.option("Triangle anions"));
        if (cations && anions) {
            change.champs.emplace_back(
                "Titre", titre_selon_options(diagram.option("Titre"), *cations, *anions));
        }
    } else if (est("sans NO3-") || est("Sigle d'affichage") ||
               est("couleur de l'écriture des groupes et de la légende")) {
        change.redessiner = true;
    } else if (est("triangles -----___")) {
        change.redessiner = analyses < seuil_redessin_demi_tirets;
    }
    return change;
}

const OptionTable<PiperOptions>& options_piper() {
    static const OptionTable<PiperOptions> table = construire_options();
    return table;
}

std::optional<PiperOptions> lire_options_piper(const Diagram& diagram) {
    return options_piper().lire(diagram);
}

} // namespace velaqua::piper
