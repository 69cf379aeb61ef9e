#pragma once

#include "diagrams/piper/piper_percentages.hpp"

#include <string>
#include <vector>

namespace velaqua::piper {

/// A text of the diagram's frame: reference point in diagram units, angle in tenths of a
/// degree (counter-clockwise), the text itself.
struct FrameText {
    int x = 0;
    int y = 0;
    int angle = 0;
    std::string text;
    friend bool operator==(const FrameText&, const FrameText&) = default;
};

/// Axis names of the global diagram (two triangles and the diamond) for the chosen options.
std::vector<FrameText> noms_axes_global(CationOption cations, AnionOption anions, bool sans_no3);

/// Scale numbers "0" and "100" of the global diagram; their places depend on whether the
/// scale size exceeds 24 units.
std::vector<FrameText> chiffres_echelle_global(int taille_echelle);

/// Axis names of a lone triangle ("Cations" or "Anions" mode).
std::vector<FrameText> noms_axes_cations();
std::vector<FrameText> noms_axes_anions(bool sans_no3);

/// Scale numbers of a lone triangle; the anion triangle reads its sides the other way round,
/// so its "0" and "100" are exchanged. The ternary diagram uses the cation ones, exchanged
/// when it is mirrored.
std::vector<FrameText> chiffres_echelle_triangle_seul(bool echanges);

/// Text sizes of the lone-triangle modes, diagram units.
inline constexpr int taille_noms_triangle_seul = 45;
inline constexpr int taille_chiffres_triangle_seul = 38;

} // namespace velaqua::piper
