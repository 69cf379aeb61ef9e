#pragma once

#include "diagrams/piper/piper_geometry.hpp"

#include <vector>

namespace velaqua::piper {

/// One line of a figure's grid, in pixels; `width` is the pen width in pixels.
struct GridSegment {
    Point a;
    Point b;
    int width = 1;
    bool dotted = false;
    friend bool operator==(const GridSegment&, const GridSegment&) = default;
};

/// The 10 % grid of a triangle: for each step the lines of constant p, constant q and
/// constant p + q; the sides wide and solid, the 50 % lines solid and the others dotted.
/// With `demi_tirets` ("triangles -----___") each 50 % line is cut at its middle into a
/// dotted and a solid half, the second line the other way round from the first and third,
/// and the anion triangle the other way round from the cation triangle.
std::vector<GridSegment> grille_triangle(const FigureFrame& frame, Figure figure, bool demi_tirets);

/// The 10 % grid of the diamond: lines of constant p and constant q; the sides wide and solid,
/// the 10 %, 50 % and 90 % lines solid and the others dotted.
std::vector<GridSegment> grille_losange(const FigureFrame& frame);

} // namespace velaqua::piper
