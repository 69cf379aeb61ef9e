#pragma once

#include "diagrams/common/canvas.hpp"
#include "diagrams/common/drawing_units.hpp"
#include "diagrams/piper/piper_axes.hpp"
#include "diagrams/piper/piper_grid.hpp"

#include <functional>
#include <span>
#include <string>

namespace velaqua::piper {

/// Draws grid lines in black with the mask pen, so that symbols drawn before stay visible.
void dessiner_grille(Canvas& canvas, std::span<const GridSegment> segments);

/// Writes frame texts (axis names, scale numbers) in black without a box; positions in
/// diagram units, the font height in pixels.
void dessiner_textes_cadre(Canvas& canvas, const DrawingUnits& units,
                           std::span<const FrameText> texts, const Font& font);

/// What the "Types d'eaux" overlay needs besides its fixed geometry.
struct FaciesStyle {
    PiperMode mode = PiperMode::global;
    bool options_standard = true; ///< both triangle options at their first item
    bool ternaire_miroir = false;
    int taille_etiquette = 25; ///< diagram units
    Font font;                 ///< face and weight; the height is set from the label size
    Rgb couleur_noms;          ///< navy under the colour mode
    Rgb couleur_limites;       ///< red under the colour mode
    int width = 1000;          ///< drawing width, pixels
    std::function<std::string(int)> message;
};

/// The water-type overlay: in the global layout with standard options the names of the
/// water types with their pointer lines, then the boundaries between facies of the mode's
/// figures; with other options only a note that the overlay has no example for them.
void dessiner_types_eaux(Canvas& canvas, const DrawingUnits& units, const FaciesStyle& style);

/// Marks the three positions of one sample by the closed triangle joining them, drawn with an
/// exclusive-or pen so that drawing it a second time erases it.
void trianguler(Canvas& canvas, Point anion, Point losange, Point cation);

} // namespace velaqua::piper
