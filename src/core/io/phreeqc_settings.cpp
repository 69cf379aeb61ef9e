/*
 * Keeps the PHREEQC settings in a parameter file and resolves the program, database and run time
 * limit from them and from a value given by the caller. read_phreeqc_settings loads the three keys
 * in one pass, each save function rewrites one key, and the locate and limit functions apply the
 * order of preference.
 */
#include "io/phreeqc_settings.hpp"

#include "base/external_process.hpp"
#include "base/paths.hpp"
#include "io/parameter_file.hpp"
#include "table/numbers.hpp"

#include <cmath>

namespace velaqua {

namespace {

// No key is the beginning of another: a setting answers the first line starting with its key.
constexpr std::string_view key_program = "programme_phreeqc";
constexpr std::string_view key_database = "base_phreeqc";
// Minutes allowed per started hundred of solutions.
constexpr std::string_view key_minutes = "limite_phreeqc_minutes_par_100";
constexpr double default_minutes = 3;

} // namespace

PhreeqcSettings read_phreeqc_settings(const std::filesystem::path& file) {
    const auto values = lire_parametres_lot(file, {{std::string(key_program), ""},
                                                   {std::string(key_database), ""},
                                                   {std::string(key_minutes), "3"}});
    PhreeqcSettings settings;
    settings.program = values[0];
    settings.database = values[1];
    const double minutes = lire_nombre(values[2]);
    // A limit that reads as zero or less falls back to 3 minutes.
    settings.minutes_per_hundred = minutes > 0 ? minutes : default_minutes;
    return settings;
}

Outcome save_phreeqc_program(const std::filesystem::path& file, const std::string& program) {
    return ecrire_parametre(file, key_program, program);
}

Outcome save_phreeqc_database(const std::filesystem::path& file, const std::string& database) {
    return ecrire_parametre(file, key_database, database);
}

std::optional<std::filesystem::path> locate_phreeqc(const std::string& preferred,
                                                    const PhreeqcSettings& settings) {
    // A preferred program is searched for alone. If it is not found, no fallback is tried.
    if (!preferred.empty()) {
        return find_program(preferred);
    }
    // A "phreeqc" found by find_program comes before the saved path.
    if (auto on_path = find_program("phreeqc")) {
        return on_path;
    }
    if (!settings.program.empty()) {
        return find_program(settings.program);
    }
    return std::nullopt;
}

std::filesystem::path phreeqc_database(const std::string& preferred,
                                       const PhreeqcSettings& settings) {
    // Preference order: the caller's value, then the saved database, then the bundled
    // "wateq4f.dat".
    if (!preferred.empty()) {
        return preferred;
    }
    if (!settings.database.empty()) {
        return settings.database;
    }
    return resource_path("wateq4f.dat");
}

std::chrono::milliseconds phreeqc_time_limit(const PhreeqcSettings& settings, int solutions) {
    // Time is counted per started hundred, with at least one. Example: 250 solutions at 3 minutes
    // gives ceil(2.5) = 3 hundreds, which is 9 minutes, or 540000 ms. Zero solutions still get 3
    // minutes.
    const double hundreds = std::max(1.0, std::ceil(solutions / 100.0));
    // ms
    const double limit = settings.minutes_per_hundred * hundreds * 60'000;
    return std::chrono::milliseconds(static_cast<long long>(limit));
}

} // namespace velaqua
