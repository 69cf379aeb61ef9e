// velaqua convert INPUT OUTPUT: any readable table, or an analyser printout (.prn), to .vlq or
// tab-separated text, with the calculation pass in between unless --no-calc.
#include "base/diagnostics.hpp"
#include "cli/commands.hpp"
#include "cli/input_file.hpp"
#include "io/outcome_text.hpp"
#include "io/text_case.hpp"
#include "session/prn_import.hpp"

#include <filesystem>
#include <iostream>
#include <map>
#include <memory>

namespace velaqua::cli {

namespace {

bool is_printout(const std::string& path) {
    return majuscules(std::filesystem::path(path).extension().string()) == ".PRN";
}

/// Reads a printout into the session as the "PRN (Cations)" panel does.
OpenResult read_printout(const std::string& path, Session& session, const PrnOptions& options,
                         const std::optional<CalculationOptions>& calculation) {
    OpenRequest request;
    request.calculation = calculation;
    PrnImport imported = importer_prn(session, path, options, request);
    if (imported.lecture.outcome.failed()) {
        report_diagnostic(Severity::error, describe(imported.lecture.outcome));
        return {};
    }
    for (const std::string& remark : imported.lecture.remarques) {
        report_diagnostic(Severity::info, path + " : " + remark);
    }
    imported.open.file.analyses = session.table().analysis_count();
    return imported.open;
}

void add_printout_options(CLI::App& command, PrnOptions& options) {
    command.add_option("--marker", options.marqueur,
                       "PRN: text after which a sample name carries its dilution factor "
                       "(default \" x\")");
    command
        .add_option("--global-factor", options.facteur_global,
                    "PRN: integer multiplying every dilution (default 1)")
        ->check(CLI::PositiveNumber);
    command.add_flag("--with-standards", options.avec_etalons,
                     "PRN: standards become rows too (one row per line)");
    const std::map<std::string, PrnCalcul> modes{{"dilution", PrnCalcul::dilution},
                                                 {"precision", PrnCalcul::precision},
                                                 {"mechanical", PrnCalcul::dilution_mecanique}};
    command
        .add_option("--mode", options.calcul,
                    "PRN: dilution (value x dilution, the factor in \"<El> dilution\"), "
                    "precision (value as printed, \"<El> précision\") or mechanical (value as "
                    "printed, \"<El> dilution mécanique\")")
        ->transform(CLI::CheckedTransformer(modes));
    command.add_flag("--end-dilutions", options.dilutions_fin,
                     "PRN: take the dilutions listed after the line \"dilutions\"");
    command.add_flag("--absorbance", options.absorbance,
                     "PRN: read the absorbance instead of the concentration");
}

} // namespace

void add_convert_command(CLI::App& app, int& exit_status) {
    auto* command = app.add_subcommand(
        "convert",
        "Read a table (.vlq, .txt, .csv, .tsv, .xlsx, .ods, .xls) "
        "or an analyser printout (.prn), run the calculation pass and write it as .vlq or as "
        "tab-separated text (any other extension)");
    struct Arguments {
        std::string input;
        std::string output;
        bool no_calc = false;
        InputArguments reading;
        PrnOptions printout;
    };
    auto arguments = std::make_shared<Arguments>();
    command->add_option("input", arguments->input, "The file to read")->required();
    command->add_option("output", arguments->output, "The file to write")->required();
    command->add_flag("--no-calc", arguments->no_calc, "Do not run the calculation pass");
    add_input_options(*command, arguments->reading);
    add_printout_options(*command, arguments->printout);
    command->callback([arguments, &exit_status] {
        Diagnostics diagnostics;
        int status = exit_done;
        {
            DiagnosticScope scope(diagnostics);
            Session session = new_session();
            const auto calculation =
                arguments->no_calc ? std::nullopt : std::optional(settings_calculation(session));
            const OpenResult loaded =
                is_printout(arguments->input)
                    ? read_printout(arguments->input, session, arguments->printout, calculation)
                    : read_input_file(arguments->input, session, arguments->reading, calculation);
            if (!loaded.file.lu) {
                status = exit_refused;
            } else if (const auto error = session.save(arguments->output)) {
                report_diagnostic(Severity::error, *error);
                status = exit_refused;
            } else {
                std::cout << loaded.file.analyses << " analyses: " << arguments->input << " -> "
                          << arguments->output << '\n';
            }
        }
        diagnostics.flush(default_sink(), "convert");
        exit_status = status;
    });
}

} // namespace velaqua::cli
