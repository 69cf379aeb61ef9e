/*
 * Reads the user's PHREEQC list files with the same line rules as the supplementary-column file,
 * and chooses the mineral list. Whether the list file exists, not whether it has names, decides
 * between it and the default minerals.
 */
#include "io/phreeqc_lists.hpp"

#include "io/phreeqc_output.hpp"
#include "table/analysis_table.hpp"

namespace velaqua {

std::vector<std::string> read_phreeqc_list(const std::filesystem::path& path) {
    // The same line rules as the supplementary-column file.
    return lire_colonnes_supplementaires(path);
}

MineralChoice choose_minerals(const std::filesystem::path& list_file,
                              const std::filesystem::path& database) {
    if (!std::filesystem::exists(list_file)) {
        return {default_minerals(), "nom"};
    }
    // The header records the database file name. Example: ".../wateq4f.dat" gives
    // "nom[wateq4f.dat]".
    return {read_phreeqc_list(list_file), "nom[" + database.filename().string() + "]"};
}

} // namespace velaqua
