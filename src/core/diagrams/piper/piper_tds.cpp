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

} // namespace velaqua::piper
