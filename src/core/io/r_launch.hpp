#pragma once

// How R is started: Rscript found on PATH with the script shipped with the program, or the
// program and script the tool-location file "rep_nom_R_script.txt" names (line 8 R's folder,
// line 9 its executable, line 10 the script). The arguments go to the program as a list,
// never through a shell.

#include "base/external_process.hpp"
#include "io/r_export.hpp"

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace velaqua {

inline constexpr std::string_view fichier_outil_r = "rep_nom_R_script.txt";
/// The script shipped with the program (its text opens with "scripts R ").
inline constexpr std::string_view script_r = "acp-ridges_sources_R_VLQ.txt";
/// Its help ("Aide -> R, ACP...").
inline constexpr std::string_view aide_r = "acp_VLQ_help.txt";

/// The settings key of the time R may take, in seconds.
inline constexpr std::string_view cle_duree_limite_r = "duree_limite_R";
inline constexpr std::chrono::seconds duree_limite_r_defaut{300};

struct CommandeR {
    /// Set when R cannot be run: what is missing and how to get it.
    std::optional<std::string> refus;
    ExternalCommand commande;
    /// Whether the program came from the tool-location file rather than from PATH.
    bool fichier_outil = false;
};

/// The command that runs the script on `entree` (the "presse_papier.txt" written for R) with
/// the results written to `dossier`, in the given format.
CommandeR commande_r(const std::filesystem::path& entree, const std::filesystem::path& dossier,
                     FormatR format, std::chrono::milliseconds limite);

/// The command as a person reads it, each argument quoted when it holds a blank.
std::string texte_commande(const ExternalCommand& command);

/// The time limit of the settings file (key `cle_duree_limite_r`, default 300 s).
std::chrono::milliseconds duree_limite_r(const std::filesystem::path& settings_file);

} // namespace velaqua
