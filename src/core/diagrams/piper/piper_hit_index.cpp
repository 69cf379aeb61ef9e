#include "diagrams/piper/piper_hit_index.hpp"

namespace velaqua::piper {

void PiperHitIndex::ajouter(int row, Figure figure, Point symbole, Point etiquette) {
    reperes_.push_back({symbole, etiquette, row, figure});
}

template <bool Etiquette>
std::optional<PiperHit> PiperHitIndex::chercher(Point at, std::int64_t limite) const {
    const Repere* best = nullptr;
    std::int64_t best_d2 = limite;
    for (const Repere& r : reperes_) {
        const Point& p = Etiquette ? r.etiquette : r.symbole;
        const std::int64_t dx = std::int64_t{p.x} - at.x;
        const std::int64_t dy = std::int64_t{p.y} - at.y;
        const std::int64_t d2 = dx * dx + dy * dy;
        if (d2 < best_d2) {
            best_d2 = d2;
            best = &r;
        }
    }
    if (best == nullptr) {
        return std::nullopt;
    }
    return PiperHit{best->row, best->figure, best->symbole, best_d2};
}

std::optional<PiperHit> PiperHitIndex::plus_proche(Point at, std::int64_t limite) const {
    return chercher<false>(at, limite);
}

std::optional<PiperHit> PiperHitIndex::etiquette_plus_proche(Point at, std::int64_t limite) const {
    return chercher<true>(at, limite);
}

std::optional<Point> PiperHitIndex::position(int row, Figure figure) const {
    for (const Repere& r : reperes_) {
        if (r.row == row && r.figure == figure) {
            return r.symbole;
        }
    }
    return std::nullopt;
}

} // namespace velaqua::piper
