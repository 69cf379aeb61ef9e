#pragma once

namespace velaqua {

class AnalysisTable;
class SelectionList;

/// The double click on a data cell (`inverse_groupe_ou_aff`): toggles the per-analysis value
/// of the flag columns ("Groupe" with the selected group, "Piper" cycle, "XY", "Korjinski",
/// "Stat", "Phreeq" marks, "Schoeller" and "Stiff" order numbers). The selection lists are
/// rebuilt from their columns first. Returns true when the cell changed.
bool inverse_groupe_ou_aff(AnalysisTable& table, int row, int column, int groupe_selectionne,
                           SelectionList& schoeller, SelectionList& stiff);

} // namespace velaqua
