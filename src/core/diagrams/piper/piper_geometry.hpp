#pragma once

#include "diagrams/common/canvas.hpp"
#include "diagrams/common/drawing_units.hpp"

#include <optional>

namespace velaqua::piper {

/// The three figures of the diagram, by the place letter their positions are recorded under.
enum class Figure : char { cations = 'C', anions = 'A', losange = 'B' };

/// What the window draws ("Diagramme").
enum class PiperMode { global, cations, anions, ternaire };

/// One figure on the drawing: its origin corner and its side, both in pixels. A triangle's
/// origin is its bottom-left corner; the diamond's is its bottom corner.
struct FigureFrame {
    int x0 = 0;
    int y0 = 0;
    int side = 0;
};

/// Rounds to the nearest integer, halves to the even neighbour, so that symmetric points of
/// a figure come out symmetric in pixels.
int arrondi(double value);

/// Oblique triangle coordinates (p along the base, q along the left side towards the apex,
/// both in pixels) to a pixel of the drawing.
Point triangle_vers_ecran(const FigureFrame& frame, int p, int q);

/// Oblique diamond coordinates (p towards the left corner, q towards the right corner, in
/// pixels) to a pixel of the drawing; p = q = side is the top corner.
Point losange_vers_ecran(const FigureFrame& frame, int p, int q);

/// Oblique coordinates of a figure (triangle or diamond transform by figure).
Point vers_ecran(Figure figure, const FigureFrame& frame, int p, int q);

/// The frames of the figures a mode draws on a drawing of the given size. The layout is fixed
/// in diagram units and converted to pixels with `dim` before the oblique transforms are
/// applied. In the "Ternaire" mode the cation frame carries the
/// ternary quantities.
struct PiperLayout {
    std::optional<FigureFrame> cations;
    std::optional<FigureFrame> anions;
    std::optional<FigureFrame> losange;

    [[nodiscard]] const std::optional<FigureFrame>& frame(Figure figure) const;
};
PiperLayout disposition_piper(PiperMode mode, const DrawingUnits& units);

/// A percentage (0..100) of a figure side in pixels, rounded as the transforms round.
int pourcent_vers_pixels(int side, double percent);

/// The pixel of a point given by its oblique percentages (p, q) in a figure.
Point placer(Figure figure, const FigureFrame& frame, double p_percent, double q_percent);

} // namespace velaqua::piper
