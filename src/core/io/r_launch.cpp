/*
 * Builds the command that runs the R script on an exported file, reading the program, its folder
 * and the script from lines of the R tool file. It refuses with a message when the program cannot
 * be found or the script file is absent. The file also prints a command for display and reads the
 * R time limit from the settings.
 */
#include "io/r_launch.hpp"

#include "base/messages.hpp"
#include "base/paths.hpp"
#include "io/parameter_file.hpp"
#include "table/numbers.hpp"
#include "table/text_fields.hpp"

namespace velaqua {

namespace {

constexpr int message_no_rscript = 2003;
constexpr int message_bad_tool_file = 2004;
constexpr int message_no_script = 2005;

constexpr int line_folder = 8;
constexpr int line_program = 9;
constexpr int line_script = 10;

std::string format_letter(FormatR format) {
    switch (format) {
    case FormatR::a:
        return "a";
    case FormatR::b:
        return "b";
    case FormatR::c:
        return "c";
    }
    return "a";
}

} // namespace

CommandeR commande_r(const std::filesystem::path& entree, const std::filesystem::path& dossier,
                     FormatR format, std::chrono::milliseconds limite) {
    CommandeR result;
    const std::string tool(fichier_outil_r);
    const std::string folder = ote_espaces(lire_ligne_fichier(tool, line_folder));
    const std::string program = ote_espaces(lire_ligne_fichier(tool, line_program));
    const std::string script = ote_espaces(lire_ligne_fichier(tool, line_script));
    std::filesystem::path executable = "Rscript";
    std::filesystem::path script_path = resource_path(std::string(script_r));
    // The tool file is used only when its program line is not empty; otherwise "Rscript" on the
    // PATH runs the bundled script. A relative script path is taken from the program's directory.
    if (!program.empty()) {
        executable = folder.empty() ? std::filesystem::path(program)
                                    : std::filesystem::path(folder) / program;
        result.fichier_outil = true;
        if (!script.empty()) {
            script_path = std::filesystem::path(script).is_absolute()
                              ? std::filesystem::path(script)
                              : repertoire_programme() / script;
        }
    }
    const auto found = find_program(executable);
    if (!found) {
        // The refusal names the tool file when that file chose the program.
        result.refus = result.fichier_outil
                           ? executable.string() + " : " + message(message_bad_tool_file) + " " +
                                 data_path(tool).string()
                           : message(message_no_rscript);
        return result;
    }
    std::error_code error;
    // The error_code overload does not throw, so a path that cannot be checked is treated like a
    // missing script.
    if (!std::filesystem::is_regular_file(script_path, error)) {
        result.refus = script_path.string() + " : " + message(message_no_script);
        return result;
    }
    result.commande.program = *found;
    // R receives the script, the input file, the output folder and the format letter, in this
    // order.
    result.commande.arguments = {script_path.string(), entree.string(), dossier.string(),
                                 format_letter(format)};
    result.commande.working_directory = dossier;
    result.commande.time_limit = limite;
    return result;
}

std::string texte_commande(const ExternalCommand& command) {
    const auto quoted = [](const std::string& text) {
        // Only texts containing a space, tab or quote are wrapped in double quotes.
        return text.find_first_of(" \t'\"") == std::string::npos ? text : "\"" + text + "\"";
    };
    std::string text = quoted(command.program.string());
    for (const auto& argument : command.arguments) {
        text += " " + quoted(argument);
    }
    return text;
}

std::chrono::milliseconds duree_limite_r(const std::filesystem::path& settings_file) {
    const double seconds = lire_nombre(lire_parametre(
        settings_file, cle_duree_limite_r, std::to_string(duree_limite_r_defaut.count())));
    // The negated test also rejects zero, negative values and NaN, which all fall back to the
    // default.
    if (!(seconds > 0)) {
        return duree_limite_r_defaut;
    }
    // The limit is capped at 86400 seconds: 90 gives 90000 ms.
    return std::chrono::milliseconds(static_cast<long long>(std::min(seconds, 86400.0) * 1000));
}

} // namespace velaqua
