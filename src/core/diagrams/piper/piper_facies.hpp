#pragma once

#include "diagrams/piper/piper_geometry.hpp"

#include <vector>

namespace velaqua::piper {

/// One water-type name of the "Types d'eaux" overlay: top-left corner in diagram units and
/// the language message that holds the name.
struct FaciesText {
    int x = 0;
    int y = 0;
    int message = 0;
};

/// The names of the water types of the global diagram, for a label size in diagram units
/// (the lines of one place go down by the label size).
std::vector<FaciesText> textes_types_eaux(int taille_etiquette);

/// A straight line of the overlay, diagram units.
struct FaciesLine {
    Point a;
    Point b;
};

/// The thin lines that point from a name to its field in the global diagram.
std::vector<FaciesLine> fleches_types_eaux();

/// The boundaries between facies of the figures a mode draws. Empty when the overlay has no
/// example for the mode's configuration (triangle options other than the first ones); the
/// ternary mode takes the lone cation or, mirrored, the lone anion triangle's boundaries.
std::vector<std::vector<Point>> limites_facies(PiperMode mode, bool options_standard,
                                               bool ternaire_miroir);

/// The note written instead of the overlay when the options have no example.
inline constexpr const char* note_sans_facies =
    " Dans cette configuration il n'y a pas d'exemple de faciès ou de type d'eaux";

} // namespace velaqua::piper
