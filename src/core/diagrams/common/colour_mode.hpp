#pragma once

// The colour-mode choice of the diagram windows and the two conversions every drawing colour
// goes through.

#include "table/text_fields.hpp"

#include <array>
#include <string_view>

namespace velaqua {

enum class ColourMode { couleur, noir_et_blanc, gris, transparent };

/// Items of the colour-mode choice, in order ("&&" shows as one ampersand).
inline constexpr std::array<std::string_view, 4> items_mode_couleur{"couleur", "n && b", "gris",
                                                                    "transparent"};

/// The mode of an item text, decided on its first letter as the windows do: "n…" black and
/// white (also "noir et blanc"), "g…" grey, "t…" transparent, anything else colour.
ColourMode mode_couleur(std::string_view item);

/// RGB(g, g, g) with g = (R + G + B) div 3.
Rgb gris(Rgb colour);

/// Any drawing colour under a mode: black and white turns every colour but pure white into
/// black, grey turns it into its grey value, colour and transparent leave it unchanged.
Rgb couleur_selon_mode(Rgb colour, ColourMode mode);

} // namespace velaqua
