#include "base/diagnostics.hpp"
#include "base/paths.hpp"
#include "cli/commands.hpp"
#include "io/language.hpp"
#include "io/table_file.hpp"
#include "io/workbook/workbook_import.hpp"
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

/// The fields of the sheet chooser, given on the command line.
struct WorkbookArguments {
    int sheet = 1;
    std::string from;
    std::string to;
    std::string filter;
};

/// Imports a workbook into the workspace's table without asking anything: a name header found
/// through "NAME" or guessed from the "Mg" row is accepted, groups are emptied as usual.
bool load_workbook(const std::string& input, Workspace& workspace,
                   const WorkbookArguments& sheet_options, ImportUnit unit,
                   Diagnostics& diagnostics) {
    OptionsClasseur options;
    options.feuille = sheet_options.sheet;
    options.du_numero = sheet_options.from;
    options.au_numero = sheet_options.to;
    options.filtre_noms = sheet_options.filter;
    options.convertir = convertisseur_unite(workspace.table, unit, species_lookup());
    Classeur classeur;
    JournalImport journal;
    ImportInteraction accept_all;
    const auto result = traite_xls_no_afchoix_nbfic(workspace.table, classeur, input, 1, 1, options,
                                                    journal, accept_all, diagnostics);
    if (journal.erreurs() > 0) {
        diagnostics.warning(message(840) + " : " + std::to_string(journal.erreurs()) + " (" +
                            journal.chemin().string() + ")");
    }
    return result.importe;
}

} // namespace

void add_convert_command(CLI::App& app, int& exit_status) {
    auto* command =
        app.add_subcommand("convert", "Read a table (.vlq, .txt, .csv, .xlsx, .ods, .xls), run the "
                                      "calculation pass and write it as "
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
    auto workbook = std::make_shared<WorkbookArguments>();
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
                     "Unit of the concentrations of a workbook, or of a text file without a "
                     "#unit= line")
        ->transform(CLI::CheckedTransformer(units));
    command->add_option("--sheet", workbook->sheet, "Sheet of a workbook to read, from 1")
        ->check(CLI::PositiveNumber);
    command->add_option("--from", workbook->from,
                        "First analysis of a workbook to read (\"du n°\")");
    command->add_option("--to", workbook->to, "Last analysis bound of a workbook (\"au n°\")");
    command->add_option(
        "--filter", workbook->filter,
        "Keep the workbook samples whose name begins with TEXT, or drop them with -TEXT");
    command->callback([arguments, workbook, &exit_status] {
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
            LoadResult loaded;
            if (est_fichier_classeur(arguments->input)) {
                loaded.lu = load_workbook(arguments->input, workspace, *workbook, arguments->unit,
                                          diagnostics);
                loaded.analyses = workspace.table.analysis_count();
                if (loaded.lu && options.after_load) {
                    options.after_load(workspace);
                }
            } else {
                loaded = load_table_file(arguments->input, workspace, options);
            }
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
