#pragma once

// Where a sample's label goes: beside its symbol, inside the drawing, and, where a free place
// exists, on no symbol and no label placed before it. A label that fits nowhere free keeps its
// usual place (right of the symbol), moved just enough to stay inside the drawing.

#include "diagrams/common/canvas.hpp"

#include <vector>

namespace velaqua {

class LabelPlacer {
public:
    /// A drawing of `width` × `height` pixels.
    LabelPlacer(int width, int height);

    /// Something a label should not cover (a symbol's box), pixels.
    void obstacle(const Rect& box);

    /// The box of the label of a symbol of radius `rayon` pixels centred at `centre`, for a
    /// text of `size` pixels; the box is then an obstacle for the labels that follow.
    /// Candidates in order: right of the symbol hanging from its centre line (the usual place),
    /// right above it, left, left above, below, above.
    Rect placer(Point centre, int rayon, TextSize size);

private:
    [[nodiscard]] bool dedans(const Rect& box) const;
    [[nodiscard]] bool libre(const Rect& box) const;
    [[nodiscard]] Rect dans_le_dessin(Rect box) const;
    template <class Visit> void cellules(const Rect& box, Visit visit) const;

    int width_;
    int height_;
    int colonnes_;
    int lignes_;
    std::vector<Rect> boites_;
    std::vector<std::vector<int>> grille_; // indices of `boites_` touching each cell
};

} // namespace velaqua
