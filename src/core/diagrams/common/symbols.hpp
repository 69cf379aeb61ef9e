#pragma once

// Drawing one sample symbol and the group legend, as every symbol diagram does for each drawn
// sample: group look-up, then `couleurs_groupe`, then `dessiner_symbole`.

#include "diagrams/common/canvas.hpp"
#include "diagrams/common/colour_mode.hpp"
#include "diagrams/common/drawing_units.hpp"
#include "diagrams/common/group_styles.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace velaqua {

struct SymbolColours {
    Rgb fond;
    Rgb bord;
    friend bool operator==(const SymbolColours&, const SymbolColours&) = default;
};

/// Fill and border of a group under a colour mode: black and white gives a white fill and a
/// black border; otherwise the colours of the slot whose identifier matches (slot 0 when none),
/// and under grey a black border and the grey of the fill.
SymbolColours couleurs_groupe(const GroupStyleTable& styles, ColourMode mode,
                              std::string_view identifiant);

/// The style fields of a slot read as numbers.
struct SymbolShape {
    int taille = 9;
    int cotes = 0;
    bool penche = false;
    bool plein = true;
    int epaisseur = 2;
    bool croix = false;
};

/// Reads a slot's "Taille", "Polyg." and "épais." cells; a cell that is not a whole number is
/// reported (naming the group and the column) and gives no shape.
std::optional<SymbolShape> forme_symbole(const GroupSlot& slot);

/// Closed filled regular polygon of n vertices around (cx, cy); vertex k at the angle
/// rotation + π/2 + s/2 + k·s with s = 2π/n, y downwards, so with rotation 0 a triangle points
/// up and a square has horizontal sides. Nothing is drawn for n < 1.
void polygone_regulier(Canvas& canvas, int n, int cx, int cy, int radius, double rotation);

/// One symbol centred at (cx, cy) device pixels: radius and pen width from `dim`, solid brush of
/// the fill, solid pen of the border; copy mode when "Plein" is set, mask mode otherwise; a
/// circle for fewer than 3 or more than 49 sides; the "+" when "Croix" is set and `avec_croix`.
/// Returns false (after reporting) when a style cell is not a whole number.
bool dessiner_symbole(Canvas& canvas, const DrawingUnits& units, int cx, int cy,
                      const GroupSlot& slot, SymbolColours colours, bool avec_croix = true);

struct LegendStyle {
    int x0 = 50;  ///< diagram units, the symbol column
    int y0 = 85;  ///< diagram units, top of the first line
    int pas = 25; ///< line step and font height, diagram units
    std::string face = "ARIAL";
    /// The option "couleur de l'écriture des groupes et de la légende": one colour for every
    /// text and pen instead of each group's border colour.
    std::optional<Rgb> couleur_ecriture;
};

/// The group legend: one line per shown group with a legend text, symbol at (x0, y0 + pas÷2 +
/// pas·k), text at (x0 + 20, y0 + pas·k), left-aligned on a transparent background. Returns
/// false when a symbol could not be drawn.
bool dessiner_legende(Canvas& canvas, const DrawingUnits& units, const GroupStyleTable& styles,
                      ColourMode mode, const LegendStyle& style);

/// The number of lines `dessiner_legende` writes: groups shown and with the legend flag.
int lignes_legende(const GroupStyleTable& styles);

} // namespace velaqua
