#pragma once

// The calculation pass over one analysis of the table, for the desktop program's
// recalculation right after an entry: same results in that row as a pass over the whole table.

#include "chem/calculation_pass.hpp"

namespace velaqua {

/// Whether an entry in `column` can change what the pass computes: false for the label and
/// selection columns ("n" to "Stat"), true for every other one.
bool entry_feeds_calculation(const AnalysisTable& table, int column);

/// Runs the calculation pass on analysis `row` (1..n) alone and writes back the cells that
/// changed. The concentration factor compares analyses with each other and is left to the
/// full pass. Reports about the analysis (wrong pH, value out of range, speciation without a
/// result) name `row`, as the full pass would; false when `row` is not an analysis.
bool calculer_analyse(AnalysisTable& table, int row, const CalculationOptions& options,
                      const SpeciesTable& species, const ConstantsTable& constants);

} // namespace velaqua
