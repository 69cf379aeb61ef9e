#pragma once

// The gradient painted behind the small tool windows (export window, group window, message
// dialog): 256 horizontal bands from a top colour to a bottom colour.

#include "diagrams/common/canvas.hpp"

namespace velaqua {

inline constexpr Rgb degrade_haut{133, 242, 248};
inline constexpr Rgb degrade_bas{21, 95, 185};

/// a × b ÷ c rounded to the nearest integer, halves away from zero; 0 when c is 0.
int mul_div(int a, int b, int c);

/// Colour of band i (0..255): top + MulDiv(i, bottom − top, 255) per channel.
Rgb couleur_bande(int i, Rgb haut, Rgb bas);

/// Paints the area of `width` × `height` pixels: band i spans from y = MulDiv(i, height, 256)
/// to MulDiv(i + 1, height, 256), full width.
void degrader_fond(Canvas& canvas, int width, int height, Rgb haut = degrade_haut,
                   Rgb bas = degrade_bas);

} // namespace velaqua
