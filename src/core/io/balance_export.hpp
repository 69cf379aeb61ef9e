#pragma once

// The layouts of the balance workbook model: the sample description, then the ions in the
// model's order.

#include "io/export_values.hpp"

#include <string>
#include <vector>

namespace velaqua {

class AnalysisTable;
class SpeciesTable;

/// One line per analysis: the raw "Nom", "Libellé", "Date", "T°C", "pH", "c25°C", "O2",
/// "c25Lab", then "HCO3", "F", "Cl", "NO2", "Br", "NO3", "PO4", "SO4", "Na", "NH4", "K", "Mg",
/// "Ca", "TOC", "SiO2" under the value choice; a column the table lacks gives
/// "problème <name>". With `intitule` a header line comes first (the ions with their unit).
std::vector<std::string> exporter_modele_balance(const AnalysisTable& table,
                                                 const SpeciesTable& species, ChoixValeur choix,
                                                 bool intitule);

} // namespace velaqua
