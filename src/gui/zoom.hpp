#pragma once

#include <optional>

namespace velaqua::gui {

/// The drawing size shared by the diagram windows, in pixels.
struct TailleDessin {
    int largeur = 0;
    int hauteur = 0;
    friend bool operator==(const TailleDessin&, const TailleDessin&) = default;
};

inline constexpr int zoom_maximum = 2500;
inline constexpr int zoom_minimum = 150;

/// One step in (× 12/10); refused when either side would exceed 2500 pixels.
constexpr std::optional<TailleDessin> zoom_avant(TailleDessin t) {
    const TailleDessin z{t.largeur * 12 / 10, t.hauteur * 12 / 10};
    if (z.largeur > zoom_maximum || z.hauteur > zoom_maximum) {
        return std::nullopt;
    }
    return z;
}

/// One step out (× 10/12); refused when the width is already 150 pixels or less.
constexpr std::optional<TailleDessin> zoom_arriere(TailleDessin t) {
    if (t.largeur <= zoom_minimum) {
        return std::nullopt;
    }
    return TailleDessin{t.largeur * 10 / 12, t.hauteur * 10 / 12};
}

} // namespace velaqua::gui
