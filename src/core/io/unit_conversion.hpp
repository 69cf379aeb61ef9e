#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace velaqua {

class AnalysisTable;

/// The unit the concentrations of an imported file are given in.
enum class ImportUnit { mg_l, meq_l, mmol_l };

/// "mg/L", "meq/L" or "mmol/L" exactly; nothing for any other text.
std::optional<ImportUnit> lire_unite(std::string_view text);
std::string_view texte_unite(ImportUnit unit);

/// Molar mass (g/mol) and charge of a species, from the species table.
struct SpeciesData {
    double masse_molaire = 0;
    int charge = 0;
};
using SpeciesLookup = std::function<std::optional<SpeciesData>(std::string_view species)>;

/// Converts one imported value of a column to mg/L. Values in mg/L, and values of columns
/// outside "Ca".."SiO2" (by position in the table), are returned unchanged. From meq/L the
/// value is divided by |charge| and multiplied by the molar mass (a neutral species is only
/// multiplied), from mmol/L multiplied by the molar mass; a non-zero result is written with
/// three decimals in the fixed-width rule, a zero result as an empty cell. A species the
/// lookup does not know leaves the value unchanged and is reported.
std::string convertir_unite(std::string_view valeur, int colonne, const AnalysisTable& table,
                            ImportUnit unit, const SpeciesLookup& especes);

} // namespace velaqua
