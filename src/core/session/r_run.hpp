#pragma once

// The round trip with R: the table written for R with its unique keys, the script run, and
// the clusters it writes read back by key. The three steps are apart so that the desktop runs
// the middle one on a worker thread.

#include "base/external_process.hpp"
#include "io/clipboard_export.hpp"
#include "io/cluster_file.hpp"
#include "io/r_launch.hpp"

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace velaqua {

class Session;

/// The group legends of the session by group number (0 unused), for the exports.
std::vector<std::string> legendes_groupes(Session& session);

struct PreparationR {
    /// Why R is not started (duplicate keys, no Rscript, a file that cannot be written).
    std::optional<std::string> refus;
    std::filesystem::path fichier; ///< the "presse_papier.txt" written
    std::filesystem::path dossier; ///< where R writes its results
    ExportTexte texte;
    CommandeR commande;
};

/// Writes the file for R in `dossier` and builds the command. Under format a a key written
/// twice refuses the run (R cannot tell such analyses apart). A cluster file left by an
/// earlier run is removed first, so that a failed run never brings old clusters back.
PreparationR preparer_r(Session& session, const OptionsExport& options,
                        const std::filesystem::path& dossier, std::chrono::milliseconds limite);

/// What a finished run says to a person: empty when R succeeded, otherwise the reason (time
/// limit, cancel, crash, exit status) and the last lines R wrote on its error output.
std::string bilan_r(const ExternalResult& result, std::chrono::milliseconds limite);

} // namespace velaqua
