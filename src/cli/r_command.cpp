// velaqua r: the table written for R, the principal component analysis and clustering script
// run with Rscript, and R's clusters brought back into "Groupe" by each analysis's unique key.
#include "base/diagnostics.hpp"
#include "base/external_process.hpp"
#include "cli/commands.hpp"
#include "cli/export_clipboard.hpp"
#include "cli/input_file.hpp"
#include "io/cluster_file.hpp"
#include "io/r_launch.hpp"
#include "session/r_clusters.hpp"
#include "session/r_run.hpp"

#include <csignal>
#include <filesystem>
#include <iostream>
#include <memory>

namespace velaqua::cli {

namespace {

volatile std::sig_atomic_t interrupted = 0;

extern "C" void on_interrupt(int) {
    interrupted = 1;
}

struct RArguments {
    std::string input;
    std::string output;
    std::string folder;
    double time_limit = 0;
    bool keep_groups = false;
    bool no_calc = false;
    InputArguments reading;
    ClipboardExportArguments clipboard;
};

/// Runs R; Ctrl+C stops R (its whole process group) rather than leaving it running alone.
ExternalResult run_r(const ExternalCommand& command) {
    interrupted = 0;
    const auto previous = std::signal(SIGINT, on_interrupt);
    ExternalResult result =
        run_external(command, [](std::chrono::milliseconds) { return interrupted == 0; });
    std::signal(SIGINT, previous);
    return result;
}

int run(const RArguments& a, Session& session) {
    const OpenResult loaded =
        read_input_file(a.input, session, a.reading,
                        a.no_calc ? std::nullopt : std::optional(settings_calculation(session)));
    if (!loaded.file.lu) {
        return exit_refused;
    }
    ClipboardExportArguments clipboard = a.clipboard;
    clipboard.usual_columns = clipboard.columns.empty();
    const ExportChoices choices = clipboard_choices(session.table(), "r-a", clipboard);
    if (!choices.error.empty()) {
        report_diagnostic(Severity::error, choices.error);
        return exit_usage;
    }
    const std::filesystem::path folder = a.folder.empty()
                                             ? std::filesystem::absolute(a.output).parent_path()
                                             : std::filesystem::absolute(a.folder);
    const auto limit = a.time_limit > 0
                           ? std::chrono::milliseconds(static_cast<long long>(a.time_limit * 1000))
                           : duree_limite_r(chemin_parametres());
    const PreparationR prepared = preparer_r(session, choices.options, folder, limit);
    if (prepared.refus) {
        report_diagnostic(Severity::error, *prepared.refus);
        return exit_refused;
    }
    std::cout << prepared.fichier.string() << ": " << prepared.texte.lignes.size()
              << " lines written for R\n"
              << "running: " << texte_commande(prepared.commande.commande) << '\n'
              << std::flush;
    const ExternalResult ran = run_r(prepared.commande.commande);
    std::cout << ran.standard_output;
    if (const std::string failure = bilan_r(ran, limit); !failure.empty()) {
        report_diagnostic(Severity::error, failure);
        return exit_refused;
    }
    const ClustersLus clusters =
        lire_clusters(folder / fichier_clusters_r, session.table(), choices.options.r->cle);
    if (clusters.refus) {
        report_diagnostic(Severity::error, *clusters.refus);
        return exit_refused;
    }
    const ReaffectationClusters done = reaffecter_clusters(session, clusters, a.keep_groups);
    if (const auto error = session.save(a.output)) {
        report_diagnostic(Severity::error, *error);
        return exit_refused;
    }
    std::cout << done.message << '\n'
              << a.output << ": table saved with the clusters in \"Groupe\"\n"
              << "R's results are in " << folder.string() << '\n';
    return exit_done;
}

} // namespace

void add_r_command(CLI::App& app, int& exit_status) {
    auto a = std::make_shared<RArguments>();
    a->clipboard.index = "nom+n";
    auto* command = app.add_subcommand(
        "r", "Principal component analysis and clustering (HCPC) of the table with R, the "
             "clusters written into \"Groupe\"; distribution ridges next to the output");
    command->add_option("input", a->input, "The table to read")->required();
    command->add_option("-o,--output", a->output, "The table to write with the clusters (.vlq)")
        ->required();
    command->add_option("--folder", a->folder,
                        "Where presse_papier.txt and R's results go (default: the output's "
                        "folder)");
    command
        ->add_option("--time-limit", a->time_limit,
                     "Seconds R may take (default: duree_limite_R of the settings, 300)")
        ->check(CLI::PositiveNumber);
    command->add_flag("--keep-groups-in-label", a->keep_groups,
                      "Keep each analysis's former group in \"Libellé\"");
    command->add_flag("--no-calc", a->no_calc, "Do not run the calculation pass");
    add_clipboard_export_options(*command, a->clipboard);
    add_input_options(*command, a->reading);
    command->callback([a, &exit_status] {
        Diagnostics diagnostics;
        int status = exit_done;
        {
            DiagnosticScope scope(diagnostics);
            Session session = new_session();
            status = run(*a, session);
        }
        if (status == exit_done && diagnostics.has_errors()) {
            status = exit_refused;
        }
        diagnostics.flush(default_sink(), "r");
        exit_status = status;
    });
}

} // namespace velaqua::cli
