#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>

namespace velaqua {

class AnalysisTable;

/// The three help lines shown under the table (and in the floating panel); any may be empty.
using LignesAide = std::array<std::string, 3>;

/// The live values some column helps quote.
struct ContexteAide {
    /// Code and legend of the group list's current row.
    std::string groupe_code;
    std::string groupe_legende;
    bool tds_sans_sio2 = false;
    /// The default (reference) temperature, as typed in its box.
    std::string temperature_defaut = "25";
    /// The tritium input C0, as held by the settings.
    std::string tritium_c0 = "8.1";
    /// The "Log(K(25))" text of a named constant, "non trouvée " when no row has it.
    std::function<std::string(std::string_view)> log_k25;
};

/// The help lines for the table column at `column`: fixed messages of the language table for
/// most columns, composed with live values for a few, message 722 for every column after "FI"
/// (the supplementary ones), and three empty lines for a column without help.
LignesAide aide_colonne(const AnalysisTable& table, int column, const ContexteAide& contexte);

/// The lines shown while the pointer is over the activity model choice: the formulas of the
/// five models and where they are chosen.
LignesAide aide_approximation();

} // namespace velaqua
