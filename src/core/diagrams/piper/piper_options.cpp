#include "diagrams/piper/piper_options.hpp"

#include "base/diagnostics.hpp"
#include "diagrams/common/diagram.hpp"
#include "diagrams/common/group_styles.hpp"
#include "table/text_fields.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>

namespace velaqua::piper {
namespace {

constexpr std::array<PiperOptionField, 34> champs = {{
    {"Diagramme", "Global", "Global, Cations, Anions ou Ternaire"},
    {"Triangle cations", "  Ca    + Mg", "  Ca    + Mg, Na+K + Mg ou Na+K + Ca"},
    {"Triangle anions", "Cl+NO3 + SO4", "Cl+NO3 + SO4, Cl+NO3 + HCO3+CO3 ou SO4 + HCO3+CO3"},
    {"sans NO3-", "", "NO3 compté pour 0"},
    {"Titre du diagramme", "x", "écrire le titre"},
    {"Titre", "Diagramme de Piper", "titre du mode Global"},
    {"Titre Cations", "Cations", "titre du mode Cations"},
    {"Titre Anions", "Anions", "titre du mode Anions"},
    {"Titre 2", "", "écrire le second titre"},
    {"Texte titre 2", "", "second titre"},
    {"Gras", "", "titres en gras"},
    {"Taille du titre", "40", "hauteur des titres"},
    {"Taille des ions", "35", "hauteur des noms des axes"},
    {"Taille des chiffres", "18", "hauteur des chiffres des échelles"},
    {"Masquer Ca, Cl...", "", "sans noms des axes ni chiffres"},
    {"triangles -----___", "", "lignes des 50 % à moitié pointillées"},
    {"Taille", "25", "hauteur des étiquettes"},
    {"°", "0", "angle des étiquettes, degrés"},
    {"Sigle d'affichage", "nom", "rien, libellé, nom, n° ou date"},
    {"Transparent", "", "étiquettes sans fond blanc"},
    {"couleur de l'écriture des groupes et de la légende", "", "une seule couleur de texte"},
    {"Couleur de l'écriture", "0,0,128", "R,G,B"},
    {"Légende", "x", "dessiner la légende des groupes"},
    {"Taille légende", "25", "hauteur des lignes de la légende"},
    {"Légende x", "50", "position de la légende"},
    {"Légende y", "85", "position de la légende"},
    {"Cercles : D,A", "", "cercles des solides dissous"},
    {"TDS x", "10", "facteur des cercles"},
    {"Épaisseur cercles", "1", "pixels"},
    {"Couleur groupe", "x", "cercles aux couleurs des groupes"},
    {"Couleur cercles", "41,241,101", "R,G,B"},
    {"Aire proporrtionnelle", "", "aire du cercle proportionnelle aux TDS"},
    {"dessinés avant les polygones", "", "types d'eaux avant les échantillons"},
    {"dessinés après", "", "types d'eaux après les échantillons"},
}};

std::string minuscules_sans_blancs(std::string_view text) {
    std::string out = sans_blancs(text);
    std::ranges::transform(out, out.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

// Reads the option texts one by one; the first bad one is reported and spoils the result.
class Lecteur {
public:
    explicit Lecteur(const Diagram& diagram) : diagram_(diagram) {}

    [[nodiscard]] std::string_view texte(std::string_view nom) const {
        return diagram_.option(nom);
    }
    [[nodiscard]] bool drapeau(std::string_view nom) const { return coche(texte(nom)); }

    int entier(std::string_view nom, int defaut) {
        if (const auto value = entier_cellule(texte(nom))) {
            return *value;
        }
        return erreur(nom, "n'est pas un nombre entier valide", defaut);
    }

    double reel(std::string_view nom, double defaut) {
        std::string t = ote_espaces(texte(nom));
        std::ranges::replace(t, ',', '.');
        double value = 0;
        const auto [end, error] = std::from_chars(t.data(), t.data() + t.size(), value);
        if (t.empty() || error != std::errc{} || end != t.data() + t.size()) {
            return erreur(nom, "n'est pas un nombre valide", defaut);
        }
        return value;
    }

    Rgb couleur(std::string_view nom, Rgb defaut) {
        if (const auto value = lire_couleur(texte(nom))) {
            return *value;
        }
        return erreur(nom, "n'est pas une couleur R,G,B", defaut);
    }

    template <typename T> T choix(std::string_view nom, std::optional<T> value, T defaut) {
        return value ? *value : erreur(nom, "n'est pas un choix de la liste", defaut);
    }

    [[nodiscard]] bool valide() const { return valide_; }

private:
    template <typename T> T erreur(std::string_view nom, std::string_view quoi, T defaut) {
        if (valide_) {
            report_diagnostic(Severity::error, "Piper, option \"" + std::string(nom) + "\" : \"" +
                                                   std::string(texte(nom)) + "\" " +
                                                   std::string(quoi) + ".");
        }
        valide_ = false;
        return defaut;
    }

    const Diagram& diagram_;
    bool valide_ = true;
};

std::optional<PiperMode> mode_de(std::string_view text) {
    const std::string t = minuscules_sans_blancs(text);
    if (t == "global") {
        return PiperMode::global;
    }
    if (t == "cations") {
        return PiperMode::cations;
    }
    if (t == "anions") {
        return PiperMode::anions;
    }
    if (t == "ternaire") {
        return PiperMode::ternaire;
    }
    return std::nullopt;
}

std::optional<CationOption> cations_de(std::string_view text) {
    const std::string t = minuscules_sans_blancs(text);
    if (t == "ca+mg" || t == "1") {
        return CationOption::ca_mg;
    }
    if (t == "na+k+mg" || t == "2") {
        return CationOption::nak_mg;
    }
    if (t == "na+k+ca" || t == "3") {
        return CationOption::nak_ca;
    }
    return std::nullopt;
}

std::optional<AnionOption> anions_de(std::string_view text) {
    const std::string t = minuscules_sans_blancs(text);
    if (t == "cl+no3+so4" || t == "1") {
        return AnionOption::clno3_so4;
    }
    if (t == "cl+no3+hco3+co3" || t == "2") {
        return AnionOption::clno3_hco3co3;
    }
    if (t == "so4+hco3+co3" || t == "3") {
        return AnionOption::so4_hco3co3;
    }
    return std::nullopt;
}

std::optional<Sigle> sigle_de(std::string_view text) {
    const std::string t = minuscules_sans_blancs(text);
    if (t == "rien") {
        return Sigle::rien;
    }
    if (t == "libellé" || t == "libelle") {
        return Sigle::libelle;
    }
    if (t == "nom") {
        return Sigle::nom;
    }
    if (t == "n°" || t == "n") {
        return Sigle::numero;
    }
    if (t == "date") {
        return Sigle::date;
    }
    return std::nullopt;
}

} // namespace

bool coche(std::string_view text) {
    const std::string t = minuscules_sans_blancs(text);
    return !t.empty() && t != "0" && t != "non" && t != "no" && t != "false" && t != "faux" &&
           t != "off";
}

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

std::span<const PiperOptionField> champs_options_piper() {
    return champs;
}

std::optional<Rgb> lire_couleur(std::string_view text) {
    std::array<int, 3> channels{};
    for (int i = 0; i < 3; ++i) {
        const auto value = entier_cellule(champ_strict(text, i + 1, ','));
        if (!value || *value < 0 || *value > 255) {
            return std::nullopt;
        }
        channels[static_cast<std::size_t>(i)] = *value;
    }
    if (!champ_strict(text, 4, ',').empty()) {
        return std::nullopt;
    }
    return Rgb{static_cast<std::uint8_t>(channels[0]), static_cast<std::uint8_t>(channels[1]),
               static_cast<std::uint8_t>(channels[2])};
}

std::optional<PiperOptions> lire_options_piper(const Diagram& diagram) {
    Lecteur l(diagram);
    PiperOptions o;
    o.mode = l.choix("Diagramme", mode_de(l.texte("Diagramme")), o.mode);
    o.cations = l.choix("Triangle cations", cations_de(l.texte("Triangle cations")), o.cations);
    o.anions = l.choix("Triangle anions", anions_de(l.texte("Triangle anions")), o.anions);
    o.sans_no3 = l.drapeau("sans NO3-");

    o.titre_visible = l.drapeau("Titre du diagramme");
    o.titre = std::string(l.texte("Titre"));
    o.titre_cations = std::string(l.texte("Titre Cations"));
    o.titre_anions = std::string(l.texte("Titre Anions"));
    o.titre2_visible = l.drapeau("Titre 2");
    o.titre2 = std::string(l.texte("Texte titre 2"));
    o.gras = l.drapeau("Gras");
    o.taille_titre = l.entier("Taille du titre", o.taille_titre);

    o.taille_noms = l.entier("Taille des ions", o.taille_noms);
    o.taille_chiffres = l.entier("Taille des chiffres", o.taille_chiffres);
    o.masquer_noms = l.drapeau("Masquer Ca, Cl...");
    o.demi_tirets = l.drapeau("triangles -----___");

    o.taille_etiquette = l.entier("Taille", o.taille_etiquette);
    o.angle_etiquette = entier_cellule(l.texte("°")).value_or(0);
    o.sigle = l.choix("Sigle d'affichage", sigle_de(l.texte("Sigle d'affichage")), o.sigle);
    o.transparent = l.drapeau("Transparent");
    o.couleur_texte_fixe = l.drapeau("couleur de l'écriture des groupes et de la légende");
    o.couleur_texte = l.couleur("Couleur de l'écriture", o.couleur_texte);

    o.legende = l.drapeau("Légende");
    o.taille_legende = l.entier("Taille légende", o.taille_legende);
    o.legende_x = l.entier("Légende x", o.legende_x);
    o.legende_y = l.entier("Légende y", o.legende_y);

    o.cercles = l.drapeau("Cercles : D,A");
    o.facteur_tds = l.reel("TDS x", o.facteur_tds);
    o.epaisseur_cercle = l.entier("Épaisseur cercles", o.epaisseur_cercle);
    o.cercles_couleur_groupe = l.drapeau("Couleur groupe");
    o.couleur_cercle = l.couleur("Couleur cercles", o.couleur_cercle);
    o.aire_proportionnelle = l.drapeau("Aire proporrtionnelle");

    o.types_eaux_avant = l.drapeau("dessinés avant les polygones");
    o.types_eaux_apres = l.drapeau("dessinés après");
    if (!l.valide()) {
        return std::nullopt;
    }
    return o;
}

} // namespace velaqua::piper
