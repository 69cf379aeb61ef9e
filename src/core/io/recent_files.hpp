#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <string_view>

namespace velaqua {

/// The recent-files list of the data directory: five lines, most recent first.
inline constexpr std::string_view fichier_recents = "~velaqua.~rvr";

using FichiersRecents = std::array<std::string, 5>;

/// Reads the list, keeping the lines that name existing files, once each, at most five; the
/// file is rewritten with the five entries (empty ones included).
FichiersRecents charger_fichiers_recents();

/// Puts a path first unless the list file already holds it (then nothing changes); the file
/// is rewritten with the entries whose files exist. The writes are atomic.
void ajouter_fichier_recent(FichiersRecents& recents, const std::string& path);

/// A path shortened for a menu or a label: empty when the file does not exist, the path when
/// it has at most `max` characters, otherwise its first three characters, ".../" and the
/// file name.
std::string chemin_abrege(const std::string& path, std::size_t max);

} // namespace velaqua
