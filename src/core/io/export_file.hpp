#pragma once

// Where the exports write their text files, and how a folder that cannot take the file falls
// back on the data directory.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velaqua {

/// A folder setting ("repertoire_presse_papier", "rep_vlq") as a full path; empty or missing
/// gives the data directory.
std::filesystem::path repertoire_export(std::string_view setting);

struct FichierExport {
    /// The file written; empty when nothing could be written.
    std::filesystem::path chemin;
    /// What went wrong on the way, in the user's words (a first folder that refused the file).
    std::vector<std::string> messages;
};

/// Writes the lines (CR LF) to `name` in `directory`; when that fails, says so and tries the
/// data directory.
FichierExport ecrire_fichier_export(const std::filesystem::path& directory, std::string_view name,
                                    const std::vector<std::string>& lines);

} // namespace velaqua
