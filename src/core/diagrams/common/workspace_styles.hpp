#pragma once

// The group styles a data file carries (the Piper copy of the style grid, the group list and
// the colour pairs) applied to the program's GroupStyleTable.

#include "diagrams/common/group_styles.hpp"
#include "diagrams/common/plot_positions.hpp"
#include "io/workspace.hpp"

namespace velaqua {

/// Copies the saved style grid (row 0 is its header, rows 1..30 the groups; the border column
/// has no text) and, where that grid gives no legend, the legends of the group list. The
/// colour pairs are taken only when `couleurs_lues`, i.e. the file had its colour section.
void appliquer_styles_fichier(GroupStyleTable& styles, const WorkspaceSettings& settings,
                              bool couleurs_lues);

/// Stores the colour pairs of the styles in the settings a data file is saved from, so that a
/// table imported from text is saved with its groups' real colours.
void enregistrer_couleurs_fichier(const GroupStyleTable& styles, WorkspaceSettings& settings);

/// Restores the dragged labels a data file kept for one set of plot positions (each record
/// under its index, with its label position and place).
void restaurer_etiquettes(PlotPositionSets& positions, PositionSet set,
                          const std::vector<LabelRecord>& records);

/// The records of one set whose label was dragged, in row order, as the data file keeps them.
std::vector<LabelRecord> etiquettes_deplacees(const PlotPositionSets& positions, PositionSet set);

/// Restores the three Piper label sets of a data file.
void restaurer_etiquettes_piper(PlotPositionSets& positions, const PiperSettings& piper);

/// Stores the dragged labels of the three Piper sets in the settings a data file is saved
/// from, so that they come back when the file is read again.
void enregistrer_etiquettes_piper(const PlotPositionSets& positions, PiperSettings& piper);

} // namespace velaqua
