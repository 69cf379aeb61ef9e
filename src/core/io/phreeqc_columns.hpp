#pragma once

// "Ajouter au tableau": saturation indices brought back from PHREEQC kept as supplementary
// columns of the table ("SI Calcite (PHREEQC)", …), so that they are saved, plotted and
// correlated like any other column.

#include "io/phreeqc_run.hpp"
#include "table/analysis_table.hpp"

#include <string>
#include <string_view>

namespace velaqua {

/// The header of the column of one mineral's index.
std::string saturation_index_header(std::string_view mineral);

/// Writes every index of the run on the row it belongs to, creating the columns that are
/// missing; a row sent without an index for a mineral gets an empty cell, rows not sent keep
/// what they had. Returns the number of cells written.
int add_saturation_index_columns(AnalysisTable& table, const PhreeqcRunResult& result);

} // namespace velaqua
