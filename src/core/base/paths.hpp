#pragma once

#include <filesystem>
#include <string>

namespace velaqua {

/// The user's data directory, where every file the program writes for itself lives
/// (settings, backup, recent list, working copies, user overlays): $VELAQUA_HOME when set,
/// otherwise $XDG_CONFIG_HOME/velaqua (default ~/.config/velaqua). Created on first use.
const std::filesystem::path& repertoire_programme();

/// Read-only resources shipped with the program (language files, constants database,
/// templates, examples): share/velaqua next to the executable's bin/ folder, or
/// $VELAQUA_SHARE when set.
const std::filesystem::path& resource_directory();

/// A resource file: the user's copy in the data directory wins over the shipped one.
/// Returns the shipped path (which may not exist) when there is no user copy.
std::filesystem::path resource_path(const std::string& name);

/// The path of a file of the data directory.
std::filesystem::path data_path(const std::string& name);

/// Points both directories somewhere else; tests use it to work in a scratch folder.
void set_repertoire_programme(const std::filesystem::path& directory);
void set_resource_directory(const std::filesystem::path& directory);

} // namespace velaqua
