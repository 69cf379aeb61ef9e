#include "diagrams/common/label_placement.hpp"

#include <algorithm>
#include <array>

namespace velaqua {
namespace {

// Side of a cell of the look-up grid, pixels: about a label's height, so a box touches few cells.
constexpr int cote_cellule = 48;

bool chevauche(const Rect& a, const Rect& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

Rect boite(int left, int top, TextSize size) {
    return {left, top, left + size.width, top + size.height};
}

} // namespace

LabelPlacer::LabelPlacer(int width, int height)
    : width_(std::max(width, 1)), height_(std::max(height, 1)),
      colonnes_(width_ / cote_cellule + 1), lignes_(height_ / cote_cellule + 1),
      grille_(static_cast<std::size_t>(colonnes_) * static_cast<std::size_t>(lignes_)) {}

template <class Visit> void LabelPlacer::cellules(const Rect& box, Visit visit) const {
    const auto cellule = [](int pixel, int limite) {
        return std::clamp(pixel / cote_cellule, 0, limite - 1);
    };
    const int c0 = cellule(box.left, colonnes_);
    const int c1 = cellule(box.right - 1, colonnes_);
    const int l0 = cellule(box.top, lignes_);
    const int l1 = cellule(box.bottom - 1, lignes_);
    for (int l = l0; l <= l1; ++l) {
        for (int c = c0; c <= c1; ++c) {
            visit(static_cast<std::size_t>(l) * static_cast<std::size_t>(colonnes_) +
                  static_cast<std::size_t>(c));
        }
    }
}

void LabelPlacer::obstacle(const Rect& box) {
    if (box.right <= box.left || box.bottom <= box.top) {
        return;
    }
    const int index = static_cast<int>(boites_.size());
    boites_.push_back(box);
    cellules(box, [&](std::size_t cell) { grille_[cell].push_back(index); });
}

bool LabelPlacer::dedans(const Rect& box) const {
    return box.left >= 0 && box.top >= 0 && box.right <= width_ && box.bottom <= height_;
}

bool LabelPlacer::libre(const Rect& box) const {
    bool free = true;
    cellules(box, [&](std::size_t cell) {
        free = free && std::ranges::none_of(grille_[cell], [&](int index) {
                   return chevauche(box, boites_[static_cast<std::size_t>(index)]);
               });
    });
    return free;
}

Rect LabelPlacer::dans_le_dessin(Rect box) const {
    const int w = box.right - box.left;
    const int h = box.bottom - box.top;
    const int left = std::clamp(box.left, 0, std::max(0, width_ - w));
    const int top = std::clamp(box.top, 0, std::max(0, height_ - h));
    return {left, top, left + w, top + h};
}

Rect LabelPlacer::placer(Point centre, int rayon, TextSize size) {
    const int x = centre.x;
    const int y = centre.y;
    const int r = rayon;
    const std::array<Rect, 6> candidats{
        boite(x + r, y, size),
        boite(x + r, y - size.height, size),
        boite(x - r - size.width, y, size),
        boite(x - r - size.width, y - size.height, size),
        boite(x - size.width / 2, y + r, size),
        boite(x - size.width / 2, y - r - size.height, size),
    };
    Rect chosen = dans_le_dessin(candidats.front());
    for (const Rect& candidat : candidats) {
        if (dedans(candidat) && libre(candidat)) {
            chosen = candidat;
            break;
        }
    }
    obstacle(chosen);
    return chosen;
}

} // namespace velaqua
