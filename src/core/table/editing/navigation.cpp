#include "table/editing/navigation.hpp"

#include "table/analysis_table.hpp"

#include <algorithm>

namespace velaqua {

int colonne_apres_navigation(const AnalysisTable& table, Navigation commande, int premiere,
                             int colonnes_figees) {
    const int count = table.column_count();
    const int first_free = std::clamp(colonnes_figees, 0, count - 1);
    const auto named = [&](const char* header) {
        const int column = table.find_column(header);
        return column >= 0 ? column : premiere;
    };
    int target = premiere;
    switch (commande) {
    case Navigation::debut:
        target = first_free;
        break;
    case Navigation::gauche:
        target = premiere - 10;
        break;
    case Navigation::cations:
        target = named("Ca");
        break;
    case Navigation::anions:
        target = named("HCO3");
        break;
    case Navigation::droite:
        target = std::min(premiere + 10, count - 9);
        break;
    case Navigation::fin:
        target = count - 26;
        break;
    }
    return std::clamp(target, first_free, count - 1);
}

} // namespace velaqua
