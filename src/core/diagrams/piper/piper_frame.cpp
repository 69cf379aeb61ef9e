#include "diagrams/piper/piper_frame.hpp"

#include "diagrams/piper/piper_facies.hpp"

#include <array>

namespace velaqua::piper {
namespace {

int vers_pixels(int units, int width) {
    return static_cast<int>(static_cast<long long>(units) * width / 1000);
}

Point vers_pixels(Point units, int width) {
    return {vers_pixels(units.x, width), vers_pixels(units.y, width)};
}

// Where the note about options without an example goes: under the diagrams, left.
constexpr Point place_note{50, 960};

} // namespace

void dessiner_grille(Canvas& canvas, std::span<const GridSegment> segments) {
    for (const GridSegment& s : segments) {
        canvas.set_pen({noir, s.width, s.dotted ? PenStyle::dot : PenStyle::solid, PenMode::mask});
        canvas.line(s.a, s.b);
    }
}

void dessiner_textes_cadre(Canvas& canvas, std::span<const FrameText> texts, const Font& font,
                           int width) {
    TextStyle style;
    style.font = font;
    style.colour = noir;
    style.opaque = false;
    for (const FrameText& t : texts) {
        style.angle = t.angle;
        canvas.text(vers_pixels(Point{t.x, t.y}, width), t.text, style);
    }
}

void dessiner_types_eaux(Canvas& canvas, const FaciesStyle& style) {
    const int width = style.width;
    TextStyle texte;
    texte.font = style.font;
    texte.font.height = vers_pixels(style.taille_etiquette, width);
    texte.colour = style.couleur_noms;
    texte.opaque = true;
    texte.background = blanc;

    if (style.mode == PiperMode::global && style.options_standard && style.message) {
        for (const FaciesText& t : textes_types_eaux(style.taille_etiquette)) {
            canvas.text(vers_pixels(Point{t.x, t.y}, width), style.message(t.message), texte);
        }
        canvas.set_pen({style.couleur_noms, 1, PenStyle::solid, PenMode::copy});
        for (const FaciesLine& l : fleches_types_eaux()) {
            canvas.line(vers_pixels(l.a, width), vers_pixels(l.b, width));
        }
    }

    canvas.set_pen({style.couleur_limites, 2, PenStyle::solid, PenMode::copy});
    for (const auto& limite :
         limites_facies(style.mode, style.options_standard, style.ternaire_miroir)) {
        std::vector<Point> points;
        points.reserve(limite.size());
        for (const Point& p : limite) {
            points.push_back(vers_pixels(p, width));
        }
        canvas.polyline(points);
    }

    if (!style.options_standard && style.mode != PiperMode::ternaire) {
        canvas.text(vers_pixels(place_note, width), note_sans_facies, texte);
    }
}

void trianguler(Canvas& canvas, Point anion, Point losange, Point cation) {
    const Pen saved = canvas.pen();
    canvas.set_pen({Rgb{0, 255, 255}, 1, PenStyle::solid, PenMode::exclusive_or});
    const std::array<Point, 4> boucle = {anion, losange, cation, anion};
    canvas.polyline(boucle);
    canvas.set_pen(saved);
}

} // namespace velaqua::piper
