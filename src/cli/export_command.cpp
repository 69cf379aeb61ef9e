// velaqua export IN --layout NAME: the table in the layout another program or database reads.
#include "cli/commands.hpp"
#include "cli/export_bdh.hpp"
#include "cli/export_clipboard.hpp"
#include "cli/input_file.hpp"

#include <iostream>
#include <memory>

namespace velaqua::cli {

namespace {

constexpr std::string_view bdh_layout = "bdh";

std::vector<std::string> export_layouts() {
    std::vector<std::string> layouts = clipboard_layouts;
    layouts.emplace_back(bdh_layout);
    return layouts;
}

} // namespace

void add_export_command(CLI::App& app, int& exit_status) {
    struct Arguments {
        std::string input;
        std::string output;
        std::string layout = "spreadsheet";
        bool no_calc = false;
        InputArguments reading;
        ClipboardExportArguments clipboard;
        std::string settings;
        std::string workbook;
    };
    auto a = std::make_shared<Arguments>();
    auto* command = app.add_subcommand(
        "export", "Write the table (or chosen columns) as tab-separated text for a spreadsheet, "
                  "for R or in the balance workbook layout, or as the three CSV files of the "
                  "BD H+ database (bdh)");
    command->add_option("input", a->input, "The table to read")->required();
    command->add_option("-o,--output", a->output,
                        "The text file to write (presse_papier.txt); bdh: folder and common "
                        "prefix of the three files (default: those of the settings file)");
    command->add_option("--layout", a->layout, "What the file is for")
        ->check(CLI::IsMember(export_layouts()))
        ->default_val("spreadsheet");
    command->add_flag("--no-calc", a->no_calc, "Do not run the calculation pass");
    add_clipboard_export_options(*command, a->clipboard);
    add_input_options(*command, a->reading);
    command->add_option("--settings", a->settings, "bdh: the settings file \"oreHplus.ini\"");
    command->add_option("--workbook", a->workbook,
                        "bdh: the formatting workbook (default: the one the settings name, in "
                        "their folder)");
    command->callback([a, &exit_status] {
        if (a->layout == bdh_layout) {
            if (a->settings.empty()) {
                std::cerr << "velaqua export: --layout bdh needs --settings oreHplus.ini\n";
                exit_status = exit_usage;
                return;
            }
            exit_status = export_bdh(BdhArguments{a->input, a->settings, a->output, a->workbook});
            return;
        }
        if (a->output.empty()) {
            std::cerr << "velaqua export: --layout " << a->layout << " needs -o FILE\n";
            exit_status = exit_usage;
            return;
        }
        exit_status = run_clipboard_export(a->input, a->output, a->layout, a->no_calc, a->reading,
                                           a->clipboard);
    });
}

} // namespace velaqua::cli
