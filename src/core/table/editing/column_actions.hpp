#pragma once

namespace velaqua {

class AnalysisTable;
class SelectionList;

/// Whether a column has a whole-column action (the right click on one of its cells).
bool a_action_colonne(const AnalysisTable& table, int column);

/// The whole-column action of the identification and flag columns, answered "yes" (`oui`)
/// or "no":
/// - "Libellé": every label becomes its row number (yes) or its row's "Nom" (no);
/// - "n": every number is prefixed with its row number (yes), nothing (no);
/// - "Groupe": the rows up to the first empty "Nom" get `groupe` (yes) or no group (no);
/// - "Schoeller", "Stiff": numbered from `current_row` on (yes) or all emptied (no);
/// - "XY", "Korjinski", "Stat", "Phreeq": every mark set to "oui" (yes) or emptied (no);
/// - "Piper": every cell "CAL" (yes) or emptied (no).
/// Returns true when the table changed.
bool action_colonne(AnalysisTable& table, int column, bool oui, int current_row, int groupe,
                    SelectionList& schoeller, SelectionList& stiff);

} // namespace velaqua
