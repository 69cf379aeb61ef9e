#include "diagrams/stabler/stabler_options.hpp"

#include "diagrams/common/analysis_quality.hpp"
#include "diagrams/common/diagram.hpp"

namespace velaqua::stabler {
namespace {

OptionTable<StablerOptions> construire_options() {
    using O = StablerOptions;
    OptionTable<O> t;
    t.entier(&O::pas, "Hauteur d'un élément", 1, 1000, "pas vertical des échantillons")
        .entier(&O::taille, "Taille", 1, 1000, "hauteur du nom des échantillons")
        .choix(&O::sigle, "afficher", {"rien", "libellé", "nom", "n°", "Date"},
               "rien, libellé, nom, n° ou Date", {{"libelle", 1}, {"n", 3}})
        .drapeau(&O::titre_visible, "Titre", "écrire le titre")
        .texte(&O::titre, "Texte du titre", "titre du diagramme")
        .entier(&O::taille_titre, "Taille du titre", 1, 1000, "hauteur du titre")
        .choix(&O::alignement, "Alignement du titre", {"à droite", "centré", "à gauche"},
               "à droite, centré ou à gauche", {{"droite", 0}, {"centre", 1}, {"gauche", 2}})
        .drapeau(&O::mot_stabler, "Stabler", "le mot Stabler en haut à gauche")
        .drapeau(&O::gras, "Gras", "titre en gras")
        .drapeau(&O::exterieur, "écriture extérieure", "noms des ions hors des barres")
        .texte(&O::texte_alcalinite, "Texte alcalinité", "nom du segment d'alcalinité")
        .texte(&O::colonne_alcalinite, "données alcalinité",
               "colonne d'un ion de la table des espèces (HCO3, CO3...)")
        .couleur(&O::couleur_texte, "Couleur de l'écriture", "R,G,B");
    t.couleur(&O::ca, "Ca", "R,G,B")
        .couleur(&O::mg, "Mg", "R,G,B")
        .couleur(&O::na, "Na", "R,G,B")
        .couleur(&O::k, "K", "R,G,B")
        .couleur(&O::h3o, "H+", "R,G,B")
        .couleur(&O::alcalinite, "Alcalinité", "R,G,B")
        .couleur(&O::so4, "SO4", "R,G,B")
        .couleur(&O::cl, "Cl", "R,G,B")
        .couleur(&O::no3, "NO3", "R,G,B")
        .couleur(&O::oh, "OH-", "R,G,B");
    declarer_options_qualite(t, &O::incompletes_creuses, &O::balance_max);
    return t;
}

} // namespace

const OptionTable<StablerOptions>& options_stabler() {
    static const OptionTable<StablerOptions> table = construire_options();
    return table;
}

std::optional<StablerOptions> lire_options_stabler(const Diagram& diagram) {
    return options_stabler().lire(diagram);
}

} // namespace velaqua::stabler
