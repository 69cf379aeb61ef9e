#pragma once

// Where PHREEQC and its database are, and how long a run may take: entries of the settings
// file, chosen by the user in the PHREEQC menu.

#include "base/outcome.hpp"

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

namespace velaqua {

struct PhreeqcSettings {
    /// The console program chosen by the user; empty: "phreeqc" on the PATH.
    std::string program;
    /// The thermodynamic database; empty: the shipped "wateq4f.dat".
    std::string database;
    /// Minutes a run may take per hundred solutions sent (and at least once).
    double minutes_per_hundred = 3;
};

/// Reads the entries (appending the missing ones with their defaults).
PhreeqcSettings read_phreeqc_settings(const std::filesystem::path& file);

Outcome save_phreeqc_program(const std::filesystem::path& file, const std::string& program);
Outcome save_phreeqc_database(const std::filesystem::path& file, const std::string& database);

/// The console program: `preferred` when given (a path or a name on the PATH), otherwise
/// "phreeqc" on the PATH, then the one the settings name. Nothing when none is there.
std::optional<std::filesystem::path> locate_phreeqc(const std::string& preferred,
                                                    const PhreeqcSettings& settings);

/// `preferred`, else the settings' database, else the shipped "wateq4f.dat".
std::filesystem::path phreeqc_database(const std::string& preferred,
                                       const PhreeqcSettings& settings);

/// How long PHREEQC may take for `solutions` solutions, ms.
std::chrono::milliseconds phreeqc_time_limit(const PhreeqcSettings& settings, int solutions);

} // namespace velaqua
