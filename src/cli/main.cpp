// velaqua: with no command (or a data file) it starts the desktop program; with a command it
// works without a display.
#include "cli/commands.hpp"
#include "io/language.hpp"
#include "io/settings.hpp"
#include "table/decimal_separator.hpp"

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
    return 2;
#endif
}

} // namespace

int main(int argc, char** argv) {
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

    // Commands report with the numbered messages of the user's language, as the desktop does.
    app.preparse_callback([](std::size_t) {
        velaqua::appliquer_langue(velaqua::lire_parametres(velaqua::chemin_parametres()).langage);
    });

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        return app.exit(error);
    }
    if (app.get_subcommands().empty()) {
        return start_desktop(argc, argv, file);
    }
    return exit_status;
}
