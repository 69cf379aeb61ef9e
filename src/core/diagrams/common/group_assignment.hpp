#pragma once

// Assigning samples to groups and switching their labels, one sample at a time or by painting
// a zone on the diagram image ("Affectation par lot").

#include "diagrams/common/canvas.hpp"
#include "diagrams/common/drawing_units.hpp"
#include "diagrams/common/group_styles.hpp"
#include "diagrams/common/plot_positions.hpp"

#include <functional>
#include <string_view>

namespace velaqua {

class AnalysisTable;

enum class SymbolDiagram { piper, xy, riverside };

/// The zone marker colour before the first dab of paint.
inline constexpr Rgb couleur_zone_initiale{2, 1, 255};

/// Paints one dot of the selection zone at (x, y) pixels (copy mode, solid, width `dim`(20))
/// and returns the new zone marker colour: the pixel read back there, or the marker colour
/// unchanged when the image cannot be read back.
Rgb colorer_zone_groupe(Canvas& image, const DrawingUnits& units, int x, int y, Rgb zone);

/// Whether a sample lies in the painted zone: the image pixel at one of its recorded positions
/// equals the marker colour (Piper: any of its three positions in pixels; XY and Riverside:
/// their position in diagram units converted with `dim`).
bool affecter_au_nouveau_groupe(const Canvas& image, const DrawingUnits& units,
                                const PlotPositionSets& positions, SymbolDiagram diagram, int row,
                                Rgb zone);

using InZone = std::function<bool(int row)>;

/// What a batch assignment did: the samples of shown groups the zone caught, and those of them
/// whose group changed (the others were in the chosen group already).
struct LotGroupe {
    int dans_zone = 0;
    int changes = 0;
};

/// Every sample in the zone whose current group is shown moves to the group `identifiant`;
/// samples of hidden groups and samples without a group stay.
LotGroupe affecte_lot_groupe(AnalysisTable& table, const GroupStyleTable& styles,
                             const InZone& in_zone, std::string_view identifiant);

/// Shows or hides the label of every sample in the zone: Piper appends or removes the place
/// letter ('C', 'A' or 'L') and normalises; XY writes "oui" or nothing. Returns the number of
/// samples in the zone. The Riverside diagram changes nothing here.
int affecte_lot_sigle(AnalysisTable& table, const InZone& in_zone, SymbolDiagram diagram,
                      char lettre, bool afficher);

/// Single-sample group: the "Groupe" cell of `row` becomes `identifiant`.
void valider_groupe(AnalysisTable& table, int row, std::string_view identifiant);

/// Single-sample label: Piper appends or removes the letter without reordering; XY (when the
/// table has an "XY" column) writes "oui" or nothing; Riverside changes nothing.
void valider_sigle(AnalysisTable& table, int row, SymbolDiagram diagram, char lettre,
                   bool afficher);

/// "TOUS les afficher" / "TOUS les effacer": every sample's "Piper" cell becomes "CAL" or
/// empty (Piper), or its "XY" cell "oui" or empty (XY and Riverside).
void tous_les_sigles(AnalysisTable& table, SymbolDiagram diagram, bool afficher);

/// The row of the group window's style grid (1..30) selected for a sample whose "Groupe" cell
/// reads `groupe_cell`, the grid showing row `ligne_actuelle` before. Opened from the Piper
/// diagram, a cell that is not a whole number is a conversion error and a number outside
/// the grid keeps the row; opened from the XY or Riverside diagram, either case gives row 1
/// and a negative number gives the row of its absolute value.
struct LigneGroupe {
    int ligne = 1;
    bool erreur_conversion = false;
};
LigneGroupe ligne_groupe_initiale(SymbolDiagram diagram, std::string_view groupe_cell,
                                  int ligne_actuelle);

} // namespace velaqua
