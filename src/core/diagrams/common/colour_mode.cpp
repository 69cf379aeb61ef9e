#include "diagrams/common/colour_mode.hpp"

#include "table/text_fields.hpp"

#include <cctype>

namespace velaqua {

ColourMode mode_couleur(std::string_view item) {
    const std::string trimmed = ote_espaces(item);
    if (trimmed.empty()) {
        return ColourMode::couleur;
    }
    switch (std::tolower(static_cast<unsigned char>(trimmed.front()))) {
    case 'n':
        return ColourMode::noir_et_blanc;
    case 'g':
        return ColourMode::gris;
    case 't':
        return ColourMode::transparent;
    default:
        return ColourMode::couleur;
    }
}

Rgb gris(Rgb colour) {
    const auto g = static_cast<std::uint8_t>((colour.r + colour.g + colour.b) / 3);
    return Rgb{g, g, g};
}

Rgb couleur_selon_mode(Rgb colour, ColourMode mode) {
    switch (mode) {
    case ColourMode::noir_et_blanc:
        return colour == Rgb{255, 255, 255} ? colour : Rgb{0, 0, 0};
    case ColourMode::gris:
        return gris(colour);
    case ColourMode::couleur:
    case ColourMode::transparent:
        break;
    }
    return colour;
}

} // namespace velaqua
