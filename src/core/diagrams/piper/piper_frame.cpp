#include "diagrams/piper/piper_frame.hpp"

#include "diagrams/common/text_output.hpp"
#include "diagrams/piper/piper_facies.hpp"

#include <array>

namespace velaqua::piper {
namespace {

Point vers_pixels(const DrawingUnits& units, Point p) {
    return {units.dim(p.x), units.dim(p.y)};
}

// Where the note about options without an example goes: under the figures, at the left.
constexpr Point place_note{50, 960};

} // namespace

void dessiner_grille(Canvas& canvas, std::span<const GridSegment> segments) {
    for (const GridSegment& s : segments) {
        canvas.set_pen({noir, s.width, s.dotted ? PenStyle::dot : PenStyle::solid, PenMode::mask});
        canvas.line(s.a, s.b);
    }
}

void dessiner_textes_cadre(Canvas& canvas, const DrawingUnits& units,
                           std::span<const FrameText> texts, const Font& font) {
    for (const FrameText& t : texts) {
        ecrire_texte(canvas, font, units.dim(t.x), units.dim(t.y), false, blanc, noir, t.angle,
                     t.text);
    }
}

void dessiner_types_eaux(Canvas& canvas, const DrawingUnits& units, const FaciesStyle& style) {
    Font font = style.font;
    font.height = units.dim(style.taille_etiquette);
    const auto ecrire = [&](Point at, std::string_view text) {
        const Point px = vers_pixels(units, at);
        ecrire_texte(canvas, font, px.x, px.y, true, blanc, style.couleur_noms, 0, text);
    };

    if (style.mode == PiperMode::global && style.options_standard && style.message) {
        for (const FaciesText& t : textes_types_eaux(style.taille_etiquette)) {
            ecrire({t.x, t.y}, style.message(t.message));
        }
        canvas.set_pen({style.couleur_noms, 1, PenStyle::solid, PenMode::copy});
        for (const FaciesLine& l : fleches_types_eaux()) {
            canvas.line(vers_pixels(units, l.a), vers_pixels(units, l.b));
        }
    }

    canvas.set_pen({style.couleur_limites, 2, PenStyle::solid, PenMode::copy});
    for (const auto& limite :
         limites_facies(style.mode, style.options_standard, style.ternaire_miroir)) {
        std::vector<Point> points;
        points.reserve(limite.size());
        for (const Point& p : limite) {
            points.push_back(vers_pixels(units, p));
        }
        canvas.polyline(points);
    }

    if (!style.options_standard && style.mode != PiperMode::ternaire) {
        ecrire(place_note, note_sans_facies);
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
