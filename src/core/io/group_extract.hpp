#pragma once

// "Extraire ->": one column per named group holding the chosen value of each of its analyses,
// side by side, for a spreadsheet's box plots and the like ("extrait2.txt").

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velaqua {

class AnalysisTable;

inline constexpr std::string_view fichier_extrait_groupes = "extrait2.txt";

struct OptionsExtraitGroupes {
    std::string colonne;
    int champ = 1; ///< field of the cells, 1 the value entered
    /// "précision ->": width and decimals of the numbers; values that are not numbers become a
    /// single space.
    std::optional<std::pair<int, int>> precision;
};

/// The lines of the extraction, or nothing when no group from 1 to 30 has a legend (the
/// groups are named by their legends). `legendes` holds the legends by group number (0 unused).
/// An unknown column gives nothing either.
std::optional<std::vector<std::string>>
extraire_par_groupe(const AnalysisTable& table, const OptionsExtraitGroupes& options,
                    const std::vector<std::string>& legendes);

} // namespace velaqua
