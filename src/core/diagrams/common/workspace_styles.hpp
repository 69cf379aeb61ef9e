#pragma once

// The group styles a data file carries (the Piper copy of the style grid, the group list and
// the colour pairs) applied to the program's GroupStyleTable.

#include "diagrams/common/group_styles.hpp"
#include "diagrams/common/plot_positions.hpp"
#include "io/table_file.hpp"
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

/// Stores the whole style table in the settings a data file is saved from: the group list
/// (identifiers and legends), the Piper copy of the style grid and the colour pairs, so that
/// legends and styles edited in the program are saved with the table.
void enregistrer_styles_fichier(const GroupStyleTable& styles, WorkspaceSettings& settings);

/// Whether a load read the colour section of a .vlq file.
bool section_couleurs_lue(const LoadResult& loaded);

/// The styles after a load: a complete read of a .vlq file starts again from the default
/// styles and applies the file's (colours only when their section was read); a text import
/// or a table-only read keeps the styles as they are. When the user chose to keep the group
/// list he had (`legendes_gardees`), the legends are those of that list. Returns whether the
/// styles changed.
bool appliquer_styles_chargement(GroupStyleTable& styles, const WorkspaceSettings& settings,
                                 const LoadResult& loaded, bool complet,
                                 bool legendes_gardees = false);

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
