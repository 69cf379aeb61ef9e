#include "cli/input_file.hpp"

#include "base/diagnostics.hpp"
#include "base/paths.hpp"
#include "chem/calculation_pass.hpp"
#include "chem/constants_database.hpp"
#include "diagrams/common/workspace_styles.hpp"
#include "io/calculation_settings.hpp"
#include "io/data_file_check.hpp"
#include "io/language.hpp"
#include "io/settings.hpp"
#include "io/species_lookup.hpp"
#include "table/standard_columns.hpp"

#include <algorithm>
#include <cctype>
#include <map>

namespace velaqua::cli {

void add_input_options(CLI::App& command, InputArguments& arguments) {
    command.add_option("--name-column", arguments.name_column,
                       "Header of the column holding the sample names in a text file");
    const std::map<std::string, ImportUnit> units{
        {"mg/L", ImportUnit::mg_l}, {"meq/L", ImportUnit::meq_l}, {"mmol/L", ImportUnit::mmol_l}};
    command
        .add_option("--unit", arguments.unit,
                    "Unit of the concentrations of a workbook, or of a text file without a "
                    "#unit= line")
        ->transform(CLI::CheckedTransformer(units));
    command.add_option("--sheet", arguments.sheet, "Sheet of a workbook to read, from 1")
        ->check(CLI::PositiveNumber);
    command.add_option("--from", arguments.from,
                       "First analysis of a workbook to read (\"du n°\")");
    command.add_option("--to", arguments.to, "Last analysis bound of a workbook (\"au n°\")");
    command.add_option(
        "--filter", arguments.filter,
        "Keep the workbook samples whose name begins with TEXT, or drop them with -TEXT");
    command.add_flag("--data-only", arguments.data_only,
                     "Read only the table of a .vlq file, not its diagram settings");
}

Session new_session() {
    Session session(lire_parametres(chemin_parametres()));
    // Nothing is undone on the command line: no second copy of a large table.
    session.set_undo_enabled(false);
    return session;
}

CalculationOptions settings_calculation(const Session& session) {
    return options_depuis_parametres(session.settings());
}

OpenResult read_input_file(const std::string& path, Session& session,
                           const InputArguments& arguments,
                           const std::optional<CalculationOptions>& calculation) {
    // The same look as the desktop's: an empty or foreign file is refused for what it is, a
    // damaged one is read with a warning giving what it lacks.
    const DataFileCheck check = examiner_fichier_donnees(path);
    if (!check.lisible()) {
        report_diagnostic(Severity::error, check.texte);
        return {};
    }
    if (check.verdict == FileVerdict::endommage) {
        report_diagnostic(Severity::warning, check.texte);
    }
    // Without an interaction object every question of a workbook import is accepted.
    OpenRequest request;
    request.read.chargement.complet = !arguments.data_only;
    request.read.chargement.texte.colonne_nom = arguments.name_column;
    request.read.chargement.texte.unite = arguments.unit;
    request.read.chargement.texte.especes = especes_pour_import(session.species());
    request.read.chargement.texte.copies_de_travail = false;
    request.read.classeur.feuille = arguments.sheet;
    request.read.classeur.du_numero = arguments.from;
    request.read.classeur.au_numero = arguments.to;
    request.read.classeur.filtre_noms = arguments.filter;
    // The pass runs only once the read is known to hold analyses.
    OpenResult result = session.open(path, request);
    result.file.analyses = session.table().analysis_count();
    if (result.file.lu && result.file.analyses == 0) {
        // An empty result must never replace a user's file with an empty table.
        report_diagnostic(Severity::error, "no analyses read from " + path);
        result.file.lu = false;
    }
    if (result.file.lu && calculation) {
        result.calculation = session.calculate(*calculation);
    }
    return result;
}

} // namespace velaqua::cli
