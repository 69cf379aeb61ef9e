// velaqua: with no command (or a data file) it starts the desktop program; with a command it
// works without a display.
#include "cli/commands.hpp"
#include "io/language.hpp"
#include "io/settings.hpp"
#include "table/decimal_separator.hpp"

#include <csignal>
#include <exception>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>

#ifdef VELAQUA_HAVE_GUI
#include "gui/desktop.hpp"
#endif

namespace {

int start_desktop(int argc, char** argv, const std::optional<std::string>& file) {
#ifdef VELAQUA_HAVE_GUI
    return velaqua::gui::run_desktop(argc, argv, file);
#else
    (void)argc;
    (void)argv;
    (void)file;
    std::cerr << "velaqua: this build has no desktop program; see 'velaqua --help' for the "
                 "commands\n";
    return velaqua::cli::exit_usage;
#endif
}

int run(int argc, char** argv) {
    // Past a file-size limit the kernel kills a writer with SIGXFSZ; ignored, the write fails
    // with EFBIG instead, the save reports it and the previous file stays.
    std::signal(SIGXFSZ, SIG_IGN);
    velaqua::init_separateur_decimal_from_locale();

    CLI::App app{"Velaqua, a workbench for the chemistry of natural waters.\n"
                 "Without a command, starts the desktop program (on FILE when given)."};
    app.set_version_flag("--version", std::string("velaqua ") + VELAQUA_VERSION);
    std::optional<std::string> file;
    app.add_option("file", file, "A data file to open in the desktop program");

    int exit_status = 0;
    velaqua::cli::add_info_command(app, exit_status);
    velaqua::cli::add_plot_command(app, exit_status);
    velaqua::cli::add_convert_command(app, exit_status);
    velaqua::cli::add_calc_command(app, exit_status);
    velaqua::cli::add_stats_command(app, exit_status);
    velaqua::cli::add_titrate_command(app, exit_status);
    velaqua::cli::add_classify_command(app, exit_status);
    velaqua::cli::add_export_command(app, exit_status);
    velaqua::cli::add_phreeqc_command(app, exit_status);
    velaqua::cli::add_r_command(app, exit_status);

    // Commands report with the numbered messages of the user's language, as the desktop does.
    // Reading the settings writes them out when they are missing: a first start must find no
    // file, so that the desktop program takes its language from the locale. Without one, the
    // commands speak the default language.
    app.preparse_callback([](std::size_t) {
        std::error_code error;
        const bool has_settings = std::filesystem::exists(velaqua::chemin_parametres(), error);
        velaqua::appliquer_langue(
            has_settings ? velaqua::lire_parametres(velaqua::chemin_parametres()).langage
                         : velaqua::Parametres{}.langage);
    });

    app.footer("Exit status: 0 done, 1 input refused or a file could not be written (nothing "
               "is overwritten), 2 usage error.");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        return app.exit(error) == 0 ? velaqua::cli::exit_done : velaqua::cli::exit_usage;
    }
    if (app.get_subcommands().empty()) {
        // A mistyped command would otherwise open the desktop program on a file that is not
        // there. A missing data file (it has an extension) is still the desktop's to report.
        if (file && !std::filesystem::path(*file).has_extension() &&
            !std::filesystem::exists(*file)) {
            std::cerr << "velaqua: \"" << *file
                      << "\" is neither a command nor an existing file; see 'velaqua --help'\n";
            return velaqua::cli::exit_usage;
        }
        return start_desktop(argc, argv, file);
    }
    return exit_status;
}

} // namespace

int main(int argc, char** argv) {
    // What no command caught (a folder that cannot be examined, memory running out) ends the
    // program with its reason rather than an abort; saves are atomic, so no file is left half
    // written.
    try {
        return run(argc, argv);
    } catch (const std::exception& error) {
        std::cerr << "velaqua: " << error.what() << '\n';
    } catch (...) {
        std::cerr << "velaqua: unexpected error\n";
    }
    return velaqua::cli::exit_refused;
}
