#pragma once

#include <array>
#include <string_view>

namespace velaqua {

inline constexpr int nombre_colonnes_standard = 113;

/// The standard column set, in display order. The Ryznar/Langelier column is one column
/// whose header and cells hold four tab-separated parts, so a tab-separated export shows
/// four columns there.
const std::array<std::string_view, nombre_colonnes_standard>& colonnes_standard();

/// The ion block, "Ca" to "H4SiO4": headers that are species names.
inline constexpr std::string_view premiere_colonne_ion = "Ca";
inline constexpr std::string_view derniere_colonne_ion = "H4SiO4";

inline constexpr std::string_view colonne_ryznar_langelier =
    "Ryznar\tR-tendance\tLangelier\tL-tendance";

/// Name of the optional file listing one supplementary column per line.
inline constexpr std::string_view fichier_colonnes_supplementaires = "colonnes_supplementaires.txt";

} // namespace velaqua
