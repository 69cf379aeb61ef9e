#pragma once

// The settings of the export to the BD H+ database: six "key = value" lines of "oreHplus.ini".

#include "base/outcome.hpp"

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace velaqua {

inline constexpr std::string_view fichier_reglages_bdh = "oreHplus.ini";

/// The formatting workbook template shipped with the program, to be copied and renamed after
/// the period it serves.
inline constexpr std::string_view fichier_modele_formatage_bdh = "oreHplus_NEW_à_renommer.xlsx";

struct BdhReglages {
    /// The formatting workbook: a file name, read from the folder of the settings file, or a
    /// full path when the user chose a workbook elsewhere.
    std::string fichier_description;
    std::string nom_sortie;        ///< common prefix of the three CSV files
    std::string repertoire_sortie; ///< where they are written
    std::string mail_contributeurs;
    std::string mail_validateurs; ///< separated by spaces
    std::string site;             ///< "site NAME", first field of every data line

    friend bool operator==(const BdhReglages&, const BdhReglages&) = default;
};

/// The six keys, in the order the file holds them.
const std::array<std::string_view, 6>& cles_reglages_bdh();

/// Reads the settings (the key = value rules of the settings file: the value between the first
/// and second "=", tabs and ";" read as spaces); nothing when the file does not exist.
std::optional<BdhReglages> lire_reglages_bdh(const std::filesystem::path& path);

/// Rewrites the file with its six lines, atomically.
Outcome ecrire_reglages_bdh(const std::filesystem::path& path, const BdhReglages& reglages);

/// Where the formatting workbook is: the name in `repertoire` (the folder the user chose it
/// from, or that of the settings file), or the full path the settings hold.
std::filesystem::path chemin_formatage(const BdhReglages& reglages,
                                       const std::filesystem::path& repertoire);

} // namespace velaqua
