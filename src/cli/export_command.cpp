// velaqua export IN --layout NAME: the table in the layout another program or database reads.
#include "cli/commands.hpp"
#include "cli/export_bdh.hpp"

#include <iostream>
#include <memory>

namespace velaqua::cli {

void add_export_command(CLI::App& app, int& exit_status) {
    auto* command = app.add_subcommand(
        "export", "Write a table in the layout another program reads (bdh: the three CSV files "
                  "of the BD H+ database)");
    struct Arguments {
        std::string layout;
        BdhArguments bdh;
    };
    auto arguments = std::make_shared<Arguments>();
    command->add_option("input", arguments->bdh.input, "The table to export")->required();
    command->add_option("--layout", arguments->layout, "The layout: bdh")->required();
    command->add_option("--settings", arguments->bdh.settings,
                        "bdh: the settings file \"oreHplus.ini\"");
    command->add_option("-o,--output", arguments->bdh.output_prefix,
                        "bdh: folder and common prefix of the files written (default: those of "
                        "the settings file)");
    command->add_option("--workbook", arguments->bdh.workbook,
                        "bdh: the formatting workbook (default: the one the settings name, in "
                        "their folder)");
    command->callback([arguments, &exit_status] {
        if (arguments->layout != "bdh") {
            std::cerr << "velaqua export: unknown layout \"" << arguments->layout
                      << "\" (known: bdh)\n";
            exit_status = exit_usage;
            return;
        }
        if (arguments->bdh.settings.empty()) {
            std::cerr << "velaqua export: --layout bdh needs --settings oreHplus.ini\n";
            exit_status = exit_usage;
            return;
        }
        exit_status = export_bdh(arguments->bdh);
    });
}

} // namespace velaqua::cli
