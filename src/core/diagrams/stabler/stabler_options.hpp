#pragma once

#include "diagrams/common/label_reader.hpp"
#include "diagrams/common/option_table.hpp"
#include "diagrams/stabler/stabler_percentages.hpp"

#include <array>
#include <optional>
#include <string>

namespace velaqua {
class Diagram;
}

namespace velaqua::stabler {

enum class Alignement { droite, centre, gauche };

/// Everything the drawing reads from its window, parsed; sizes in diagram units.
struct StablerOptions {
    int pas = 100;
    int taille = 30;
    Sigle sigle = Sigle::nom;
    bool titre_visible = true;
    std::string titre = "Lieu";
    int taille_titre = 32;
    Alignement alignement = Alignement::droite;
    bool mot_stabler = true;
    bool gras = true;
    bool exterieur = true;
    std::string texte_alcalinite = "Alcalinité";
    std::string colonne_alcalinite = "HCO3";
    Rgb couleur_texte{0, 0, 128};
    /// Segment fills; the name inside a segment is written in black or white, whichever
    /// reads better on it.
    Rgb ca{0, 128, 0};
    Rgb mg{128, 128, 0};
    Rgb na{255, 255, 0};
    Rgb k{128, 0, 128};
    Rgb h3o{255, 0, 0};
    Rgb alcalinite{255, 0, 255};
    Rgb so4{0, 255, 255};
    Rgb cl{0, 128, 128};
    Rgb no3{0, 255, 0};
    Rgb oh{0, 0, 128};

    bool incompletes_creuses = false;
    double balance_max = 10; ///< %

    /// The fills in the order of `Cation` and `Anion`.
    [[nodiscard]] std::array<Rgb, ions_par_cote> fonds_cations() const {
        return {ca, mg, na, k, h3o};
    }
    [[nodiscard]] std::array<Rgb, ions_par_cote> fonds_anions() const {
        return {cl, alcalinite, so4, no3, oh};
    }
};

const OptionTable<StablerOptions>& options_stabler();

std::optional<StablerOptions> lire_options_stabler(const Diagram& diagram);

} // namespace velaqua::stabler
