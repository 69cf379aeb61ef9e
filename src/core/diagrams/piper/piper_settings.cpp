#include "diagrams/piper/piper_settings.hpp"

#include "diagrams/common/diagram.hpp"
#include "io/workspace.hpp"
#include "table/text_fields.hpp"

namespace velaqua::piper {

void appliquer_reglages_fichier(Diagram& piper, const PiperSettings& reglages) {
    piper.set_option("Titre", reglages.titre);
    piper.set_option("Texte titre 2", reglages.titre2);
    piper.set_option("Titre Cations", reglages.legende_cations);
    piper.set_option("Titre Anions", reglages.legende_anions);
    if (!ote_espaces(reglages.titre2).empty()) {
        piper.set_option("Titre 2", "x");
    }
}

void lire_reglages_fenetre(const Diagram& piper, PiperSettings& reglages) {
    reglages.titre = std::string(piper.option("Titre"));
    reglages.titre2 = std::string(piper.option("Texte titre 2"));
    reglages.legende_cations = std::string(piper.option("Titre Cations"));
    reglages.legende_anions = std::string(piper.option("Titre Anions"));
}

} // namespace velaqua::piper
