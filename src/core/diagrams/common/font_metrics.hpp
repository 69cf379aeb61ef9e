#pragma once

// Text widths of the diagram font without a font engine: the advance widths of Arial (the
// same as Helvetica and Liberation Sans, which are metric-compatible with it). Used where no
// font engine is available, so that EMF and WMF files written without Qt still lay their texts
// out as the screen does.

#include "diagrams/common/canvas.hpp"

#include <string_view>
#include <vector>

namespace velaqua {

/// Em size of a font whose cell height (ascent + descent) is `height` pixels.
double taille_em(int height);

/// Advance of each character (UTF-8 code point) in pixels, rounded; their sum is the width.
std::vector<int> avances_caracteres(std::string_view text, const Font& font);

/// Width and cell height of a text.
TextSize mesure_texte(std::string_view text, const Font& font);

/// The code points of a UTF-8 text; malformed bytes read as U+FFFD.
std::u32string code_points(std::string_view text);

} // namespace velaqua
