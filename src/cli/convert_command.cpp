#include "base/diagnostics.hpp"
#include "base/paths.hpp"
#include "cli/commands.hpp"
#include "io/table_file.hpp"
#include "table/standard_columns.hpp"

#include <iostream>
#include <map>

namespace velaqua::cli {

namespace {

/// The calculation pass run between reading and writing. This is the one place where the
/// pass of the chemistry library is plugged in; until then tables are converted as read.
std::function<void(Workspace&)> calculation_pass() {
    return {};
}

/// Molar masses and charges for the unit conversion of imports, from the species table of
/// the chemistry library once it is plugged in here.
SpeciesLookup species_lookup() {
    return {};
}

} // namespace

void add_convert_command(CLI::App& app, int& exit_status) {
    auto* command = app.add_subcommand(
        "convert", "Read a table (.vlq, .txt, .csv), run the calculation pass and write it as "
                   ".vlq or as tab-separated text (any other extension)");
    struct Arguments {
        std::string input;
        std::string output;
        bool no_calc = false;
        bool data_only = false;
        std::string name_column;
        ImportUnit unit = ImportUnit::mg_l;
    };
    auto arguments = std::make_shared<Arguments>();
    command->add_option("input", arguments->input, "The file to read")->required();
    command->add_option("output", arguments->output, "The file to write")->required();
    command->add_flag("--no-calc", arguments->no_calc, "Do not run the calculation pass");
    command->add_flag("--data-only", arguments->data_only,
                      "Read only the table of a .vlq file, not its diagram settings");
    command->add_option("--name-column", arguments->name_column,
                        "Header of the column holding the sample names in a text file");
    const std::map<std::string, ImportUnit> units{
        {"mg/L", ImportUnit::mg_l}, {"meq/L", ImportUnit::meq_l}, {"mmol/L", ImportUnit::mmol_l}};
    command
        ->add_option("--unit", arguments->unit,
                     "Unit of the concentrations of a text file without a #unit= line")
        ->transform(CLI::CheckedTransformer(units));
    command->callback([arguments, &exit_status] {
        Diagnostics diagnostics;
        int status = 0;
        {
            DiagnosticScope scope(diagnostics);
            Workspace workspace{AnalysisTable(lire_colonnes_supplementaires(
                                    data_path(std::string(fichier_colonnes_supplementaires)))),
                                {}};
            LoadOptions options;
            options.complet = !arguments->data_only;
            options.texte.colonne_nom = arguments->name_column;
            options.texte.unite = arguments->unit;
            options.texte.especes = species_lookup();
            options.texte.copies_de_travail = false;
            if (!arguments->no_calc) {
                options.after_load = calculation_pass();
            }
            const auto loaded = load_table_file(arguments->input, workspace, options);
            if (!loaded.lu) {
                status = 1;
            } else if (const auto error = save_table_file(arguments->output, workspace)) {
                report_diagnostic(Severity::error, *error);
                status = 1;
            } else {
                std::cout << loaded.analyses << " analyses: " << arguments->input << " -> "
                          << arguments->output << '\n';
            }
        }
        if (!diagnostics.empty()) {
            diagnostics.flush(default_sink(), "convert");
        }
        exit_status = status;
    });
}

} // namespace velaqua::cli
