#include "diagrams/piper/piper_geometry.hpp"

#include <cmath>

namespace velaqua::piper {
namespace {

constexpr double cos60 = 0.5;
const double sin60 = std::sqrt(3.0) / 2.0;

// Layout of the global diagram in diagram units: half width a, half gap g, left margin and
// base line. The two triangles of side a - g stand on the base 2g apart; the diamond's bottom
// corner lies midway between them, g·√3 above the base, so that its lower sides run parallel
// to the triangles' inner sides at a horizontal distance of 2g.
constexpr int demi_largeur = 450;
constexpr int demi_ecart = 25;
constexpr int marge_gauche = 50;
constexpr int ligne_de_base = 900;
constexpr int cote_plein = 900; // side of a lone triangle

FigureFrame cadre(int x0, int y0, int side, const DrawingUnits& units) {
    return {units.dim(x0), units.dim(y0), units.dim(side)};
}

} // namespace

int arrondi(double value) {
    return static_cast<int>(std::nearbyint(value));
}

Point triangle_vers_ecran(const FigureFrame& frame, int p, int q) {
    return {frame.x0 + arrondi(q * cos60) + p, frame.y0 - arrondi(q * sin60)};
}

Point losange_vers_ecran(const FigureFrame& frame, int p, int q) {
    return {frame.x0 + arrondi((q - p) * cos60), frame.y0 - arrondi((p + q) * sin60)};
}

Point vers_ecran(Figure figure, const FigureFrame& frame, int p, int q) {
    return figure == Figure::losange ? losange_vers_ecran(frame, p, q)
                                     : triangle_vers_ecran(frame, p, q);
}

const std::optional<FigureFrame>& PiperLayout::frame(Figure figure) const {
    switch (figure) {
    case Figure::cations:
        return cations;
    case Figure::anions:
        return anions;
    case Figure::losange:
        break;
    }
    return losange;
}

PiperLayout disposition_piper(PiperMode mode, const DrawingUnits& units) {
    PiperLayout layout;
    switch (mode) {
    case PiperMode::global: {
        const int side = demi_largeur - demi_ecart;
        const int hauteur_losange = arrondi(demi_ecart * std::sqrt(3.0));
        layout.cations = cadre(marge_gauche, ligne_de_base, side, units);
        layout.anions = cadre(marge_gauche + demi_largeur + demi_ecart, ligne_de_base, side, units);
        layout.losange =
            cadre(marge_gauche + demi_largeur, ligne_de_base - hauteur_losange, side, units);
        break;
    }
    case PiperMode::cations:
    case PiperMode::ternaire:
        layout.cations = cadre(marge_gauche, ligne_de_base, cote_plein, units);
        break;
    case PiperMode::anions:
        layout.anions = cadre(marge_gauche, ligne_de_base, cote_plein, units);
        break;
    }
    return layout;
}

int pourcent_vers_pixels(int side, double percent) {
    return arrondi(side * percent / 100.0);
}

Point placer(Figure figure, const FigureFrame& frame, double p_percent, double q_percent) {
    return vers_ecran(figure, frame, pourcent_vers_pixels(frame.side, p_percent),
                      pourcent_vers_pixels(frame.side, q_percent));
}

} // namespace velaqua::piper
