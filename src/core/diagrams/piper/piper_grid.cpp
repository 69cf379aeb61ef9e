#include "diagrams/piper/piper_grid.hpp"

namespace velaqua::piper {
namespace {

struct Oblique {
    int p = 0;
    int q = 0;
};

void ajouter(std::vector<GridSegment>& out, Figure figure, const FigureFrame& frame, Oblique a,
             Oblique b, int width, bool dotted) {
    out.push_back(
        {vers_ecran(figure, frame, a.p, a.q), vers_ecran(figure, frame, b.p, b.q), width, dotted});
}

// A 50 % line cut at its middle: the half from its start point dotted or solid as asked, the
// other half the opposite.
void ajouter_coupee(std::vector<GridSegment>& out, Figure figure, const FigureFrame& frame,
                    Oblique a, Oblique b, bool debut_pointille) {
    const Oblique milieu{(a.p + b.p) / 2, (a.q + b.q) / 2};
    ajouter(out, figure, frame, a, milieu, 1, debut_pointille);
    ajouter(out, figure, frame, milieu, b, 1, !debut_pointille);
}

} // namespace

std::vector<GridSegment> grille_triangle(const FigureFrame& frame, Figure figure,
                                         bool demi_tirets) {
    std::vector<GridSegment> out;
    out.reserve(36);
    const int side = frame.side;
    for (int i = 0; i <= 10; ++i) {
        const int d = side * i / 10;
        const Oblique lignes[3][2] = {{{d, 0}, {d, side - d}}, // constant p
                                      {{0, d}, {side - d, d}}, // constant q
                                      {{d, 0}, {0, d}}};       // constant p + q
        const bool cote = i == 0 || i == 10;
        if (i == 5 && demi_tirets) {
            const bool cations = figure != Figure::anions;
            for (int k = 0; k < 3; ++k) {
                const bool debut_pointille = (k != 1) == cations;
                ajouter_coupee(out, figure, frame, lignes[k][0], lignes[k][1], debut_pointille);
            }
            continue;
        }
        for (const auto& ligne : lignes) {
            ajouter(out, figure, frame, ligne[0], ligne[1], cote ? 2 : 1, !cote && i != 5);
        }
    }
    return out;
}

std::vector<GridSegment> grille_losange(const FigureFrame& frame) {
    std::vector<GridSegment> out;
    out.reserve(22);
    const int side = frame.side;
    for (int i = 0; i <= 10; ++i) {
        const int e = side * i / 10;
        const bool cote = i == 0 || i == 10;
        const bool plein = cote || i == 1 || i == 5 || i == 9;
        ajouter(out, Figure::losange, frame, {e, 0}, {e, side}, cote ? 2 : 1, !plein);
        ajouter(out, Figure::losange, frame, {0, e}, {side, e}, cote ? 2 : 1, !plein);
    }
    return out;
}

} // namespace velaqua::piper
