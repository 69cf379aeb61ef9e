#pragma once

// The drawing size of the diagram windows: its initial value, the A4 variant, zooming, the
// drag scrolling and the legend drop, as pure rules the windows call.

#include "diagrams/common/drawing_units.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace velaqua {

/// The square drawing a window starts with: screen height × 27 div 30 on both sides.
DrawingUnits taille_initiale(int screen_height);

/// The A4 upright drawing of the Stiff and Stabler windows: W = H × 210 div 297.
DrawingUnits taille_a4(int height);

/// Zoom in by 12/10; refused (empty) when either side would exceed 2500 pixels.
std::optional<DrawingUnits> zoom_avant(DrawingUnits size);

/// Zoom out by 10/12; refused (empty) when W is 150 pixels or less.
std::optional<DrawingUnits> zoom_arriere(DrawingUnits size);

/// Scroll of a drag by (dx, dy) mouse pixels: mid(d) × 2 div 3, in the opposite direction.
struct Scroll {
    int dx = 0;
    int dy = 0;
    friend bool operator==(const Scroll&, const Scroll&) = default;
};
Scroll defilement_glisser(const DrawingUnits& units, int dx, int dy);

/// Whether a legend dropped at (x, y) diagram units is taken: strictly inside 0 … 1000.
bool position_legende_valide(int x, int y);

/// The window title of a diagram for the open data file (" P i p e r  (" + name + ")" and the
/// others); empty for a diagram whose window has no such title.
std::string titre_fenetre(std::string_view diagramme, std::string_view nom_fichier);

} // namespace velaqua
