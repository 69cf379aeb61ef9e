#pragma once

// The two list files the user edits to steer the PHREEQC coupling: further table columns sent
// as elements, and the minerals whose saturation index is brought back.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace velaqua {

inline constexpr std::string_view fichier_phreeqc_elements = "phreeqc_elements.txt";
inline constexpr std::string_view fichier_phreeqc_indices = "phreeqc_indices.txt";

/// The names of a list file: one per trimmed line, empty lines and lines starting with an
/// apostrophe left out; a missing file gives none.
std::vector<std::string> read_phreeqc_list(const std::filesystem::path& path);

struct MineralChoice {
    std::vector<std::string> minerals;
    /// "nom" for the default list, "nom[" + database file name + "]" with a list file.
    std::string name_header;
};

/// The minerals of `list_file` when it exists (even empty of names), otherwise the default
/// ones.
MineralChoice choose_minerals(const std::filesystem::path& list_file,
                              const std::filesystem::path& database);

} // namespace velaqua
