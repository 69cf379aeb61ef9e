#include "diagrams/piper/piper_tds.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace velaqua::piper {

int rayon_cercle_tds(double tds, double facteur, bool aire_proportionnelle) {
    // R = (round(TDS·k·100) div 100) div 100, or round(√(TDS·k²·100)) div 100.
    const double centiemes =
        aire_proportionnelle ? std::sqrt(tds * facteur * facteur * 100.0) : tds * facteur * 100.0;
    if (!std::isfinite(centiemes) || centiemes <= 0) {
        return 0;
    }
    const double plafond = static_cast<double>(std::numeric_limits<int>::max());
    const auto arrondi = static_cast<long long>(std::min(std::nearbyint(centiemes), plafond));
    return static_cast<int>(aire_proportionnelle ? arrondi / 100 : arrondi / 100 / 100);
}

double facteur_tds_automatique(double tds_max, bool aire_proportionnelle) {
    if (!std::isfinite(tds_max) || tds_max <= 0) {
        return 0;
    }
    // Inverse of the radius rules above: R = TDS·k/100, or R = √TDS·k/10.
    const double exact = aire_proportionnelle ? rayon_cercle_max * 10.0 / std::sqrt(tds_max)
                                              : rayon_cercle_max * 100.0 / tds_max;
    const double decade = std::pow(10.0, std::floor(std::log10(exact)));
    for (const double step : {5.0, 2.0, 1.0}) {
        if (step * decade <= exact) {
            return step * decade;
        }
    }
    return decade;
}

} // namespace velaqua::piper
