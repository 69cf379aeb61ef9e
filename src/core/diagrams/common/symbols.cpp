#include "diagrams/common/symbols.hpp"

#include "base/diagnostics.hpp"
#include "io/language.hpp"

#include <cmath>
#include <numbers>
#include <vector>

namespace velaqua {

SymbolColours couleurs_groupe(const GroupStyleTable& styles, ColourMode mode,
                              std::string_view identifiant) {
    if (mode == ColourMode::noir_et_blanc) {
        return {blanc, noir};
    }
    const GroupSlot& slot = styles.slot(styles.groupe_de(identifiant));
    if (mode == ColourMode::gris) {
        return {gris(slot.fond), noir};
    }
    return {slot.fond, slot.bord};
}

namespace {

constexpr int message_group = 1240;
constexpr int message_column = 1144;
constexpr int message_not_a_whole_number = 1241;

std::optional<int> number_cell(const GroupSlot& slot, std::string_view cell,
                               std::string_view column) {
    std::optional<int> value = entier_cellule(cell);
    if (!value) {
        report_diagnostic(Severity::error, message(message_group) + " " + slot.identifiant + ", " +
                                               message(message_column) + " \"" +
                                               std::string(column) + "\" : \"" + std::string(cell) +
                                               "\" " + message(message_not_a_whole_number));
    }
    return value;
}

} // namespace

std::optional<SymbolShape> forme_symbole(const GroupSlot& slot) {
    const std::optional<int> taille = number_cell(slot, slot.taille, "Taille");
    const std::optional<int> cotes = taille ? number_cell(slot, slot.polygone, "Polyg.") : taille;
    const std::optional<int> epaisseur =
        cotes ? number_cell(slot, slot.epaisseur, "épais.") : cotes;
    if (!epaisseur) {
        return std::nullopt;
    }
    return SymbolShape{*taille,
                       *cotes,
                       drapeau(slot.penche),
                       drapeau(slot.plein),
                       *epaisseur,
                       drapeau(slot.croix)};
}

void polygone_regulier(Canvas& canvas, int n, int cx, int cy, int radius, double rotation) {
    if (n < 1) {
        return;
    }
    const double sector = 2.0 * std::numbers::pi / n;
    std::vector<Point> vertices;
    vertices.reserve(static_cast<std::size_t>(n));
    for (int k = 0; k < n; ++k) {
        const double angle = rotation + std::numbers::pi / 2 + sector / 2 + k * sector;
        vertices.push_back({cx + static_cast<int>(std::lround(radius * std::cos(angle))),
                            cy + static_cast<int>(std::lround(radius * std::sin(angle)))});
    }
    canvas.polygon(vertices);
}

bool dessiner_symbole(Canvas& canvas, const DrawingUnits& units, int cx, int cy,
                      const GroupSlot& slot, SymbolColours colours, bool avec_croix) {
    const std::optional<SymbolShape> shape = forme_symbole(slot);
    if (!shape) {
        return false;
    }
    const int r = units.dim(shape->taille);
    canvas.set_brush(Brush::solid(colours.fond));
    canvas.set_pen(Pen{colours.bord, units.dim(shape->epaisseur), PenStyle::solid,
                       shape->plein ? PenMode::copy : PenMode::mask});
    if (shape->cotes < 3 || shape->cotes > 49) {
        canvas.ellipse(Rect{cx - r, cy - r, cx + r, cy + r});
    } else {
        const double rotation = shape->penche ? std::numbers::pi / shape->cotes : 0.0;
        polygone_regulier(canvas, shape->cotes, cx, cy, r, rotation);
    }
    if (shape->croix && avec_croix) {
        canvas.line({cx - r, cy}, {cx + r, cy});
        canvas.line({cx, cy - r}, {cx, cy + r});
    }
    return true;
}

namespace {

bool en_legende(const GroupSlot& slot) {
    return drapeau(slot.affiche) && drapeau(slot.legende);
}

} // namespace

int lignes_legende(const GroupStyleTable& styles) {
    int lignes = 0;
    for (int n = 1; n <= GroupStyleTable::nombre_groupes; ++n) {
        lignes += en_legende(styles.slot(n)) ? 1 : 0;
    }
    return lignes;
}

bool dessiner_legende(Canvas& canvas, const DrawingUnits& units, const GroupStyleTable& styles,
                      ColourMode mode, const LegendStyle& style) {
    TextStyle text;
    text.font = Font{style.face, units.dim(style.pas), false};
    text.opaque = false;
    int k = -1;
    for (int n = 1; n <= GroupStyleTable::nombre_groupes; ++n) {
        const GroupSlot& slot = styles.slot(n);
        if (!en_legende(slot)) {
            continue;
        }
        ++k;
        const SymbolColours colours = couleurs_groupe(styles, mode, slot.identifiant);
        text.colour = style.couleur_ecriture ? couleur_selon_mode(*style.couleur_ecriture, mode)
                                             : colours.bord;
        canvas.set_pen(Pen{text.colour, 1, PenStyle::solid, PenMode::copy});
        const std::int64_t line_top = style.y0 + static_cast<std::int64_t>(style.pas) * k;
        canvas.text({units.dim(style.x0 + std::int64_t{20}), units.dim(line_top)}, slot.legende,
                    text);
        if (!dessiner_symbole(canvas, units, units.dim(style.x0),
                              units.dim(line_top + style.pas / 2), slot, colours)) {
            return false;
        }
    }
    return true;
}

} // namespace velaqua
