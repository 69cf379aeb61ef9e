// velaqua export IN --layout bdh: the three files of the BD H+ database, as the panel of the
// desktop program writes them. Its questions become warnings; the files are written unless
// the settings, the formatting workbook or the table cannot give them.
#include "cli/export_bdh.hpp"

#include "base/diagnostics.hpp"
#include "base/messages.hpp"
#include "cli/commands.hpp"
#include "cli/input_file.hpp"
#include "io/bdh_export.hpp"
#include "io/outcome_text.hpp"

#include <filesystem>
#include <iostream>

namespace velaqua::cli {

namespace {

constexpr int message_settings_missing = 2099;
constexpr int message_cannot_create_folder = 2104;
constexpr int message_no_analyses = 2105;
constexpr int message_unknown_parameters = 2122;

std::string with_value(std::string text, const std::string& value) {
    if (const auto at = text.find("%1"); at != std::string::npos) {
        text.replace(at, 2, value);
    }
    return text;
}

int run_export(const BdhArguments& arguments) {
    const std::filesystem::path settings_path(arguments.settings);
    auto reglages = lire_reglages_bdh(settings_path);
    if (!reglages) {
        report_diagnostic(Severity::error, settings_path.string() + " : " +
                                               with_value(message(message_settings_missing),
                                                          settings_path.parent_path().string()));
        return exit_refused;
    }
    // The workbook is read from where the settings are, or from where the user says.
    const std::filesystem::path workbook =
        arguments.workbook.empty() ? chemin_formatage(*reglages, settings_path.parent_path())
                                   : std::filesystem::path(arguments.workbook);
    const BdhFormatageLu formatage = lire_formatage_bdh(workbook);
    if (formatage.outcome.failed()) {
        report_diagnostic(Severity::error, describe(formatage.outcome));
        return exit_refused;
    }
    if (!arguments.output_prefix.empty()) {
        const std::filesystem::path prefix(arguments.output_prefix);
        reglages->repertoire_sortie =
            prefix.has_parent_path() ? prefix.parent_path().string() : std::string(".");
        reglages->nom_sortie = prefix.filename().string();
    }

    Session session = new_session();
    if (!read_input_file(arguments.input, session, InputArguments{}, settings_calculation(session))
             .file.lu) {
        return exit_refused;
    }
    if (session.table().analysis_count() == 0) {
        report_diagnostic(Severity::error, message(message_no_analyses));
        return exit_refused;
    }
    const std::filesystem::path folder(reglages->repertoire_sortie);
    std::error_code error;
    if (!folder.empty() && !std::filesystem::is_directory(folder, error) &&
        !std::filesystem::create_directory(folder, error)) {
        report_diagnostic(Severity::error,
                          with_value(message(message_cannot_create_folder), folder.string()));
        return exit_refused;
    }

    const BdhExport bdh =
        preparer_export_bdh(session.table(), *formatage.formatage, *reglages,
                            std::filesystem::path(arguments.input).filename().string());
    if (!bdh.parametres_inconnus.empty()) {
        std::string names;
        for (const std::string& name : bdh.parametres_inconnus) {
            names += (names.empty() ? "" : ", ") + name;
        }
        report_diagnostic(Severity::warning,
                          with_value(message(message_unknown_parameters), names));
    }
    for (const BdhAvertissement& warning : bdh.avertissements) {
        report_diagnostic(Severity::warning, warning.texte);
    }
    if (bdh.doublons > 0) {
        if (const Outcome listed = ecrire_liste_doublons(bdh); listed.failed()) {
            report_diagnostic(Severity::warning, describe(listed));
        } else {
            std::cout << bdh.liste_doublons.chemin.string() << '\n';
        }
    }
    if (const Outcome written = ecrire_export_bdh(bdh); written.failed()) {
        report_diagnostic(Severity::error, describe(written));
        return exit_refused;
    }
    for (const BdhFichier* file : bdh.fichiers()) {
        std::cout << file->chemin.string() << " (" << file->lignes.size() << ")\n";
    }
    return exit_done;
}

} // namespace

int export_bdh(const BdhArguments& arguments) {
    Diagnostics diagnostics;
    int status = exit_done;
    {
        DiagnosticScope scope(diagnostics);
        status = run_export(arguments);
    }
    diagnostics.flush(default_sink(), "export");
    return status;
}

} // namespace velaqua::cli
