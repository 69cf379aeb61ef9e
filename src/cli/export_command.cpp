// velaqua export: the table as a text file for a spreadsheet, for R or for another program.
#include "cli/commands.hpp"
#include "cli/export_clipboard.hpp"
#include "cli/input_file.hpp"

#include <memory>

namespace velaqua::cli {

void add_export_command(CLI::App& app, int& exit_status) {
    struct Arguments {
        std::string input;
        std::string output;
        std::string layout = "spreadsheet";
        bool no_calc = false;
        InputArguments reading;
        ClipboardExportArguments clipboard;
    };
    auto a = std::make_shared<Arguments>();
    auto* command = app.add_subcommand(
        "export", "Write the table (or chosen columns) as tab-separated text for a spreadsheet, "
                  "for R or in the balance workbook layout");
    command->add_option("input", a->input, "The table to read")->required();
    command->add_option("-o,--output", a->output, "The text file to write (presse_papier.txt)")
        ->required();
    command->add_option("--layout", a->layout, "What the file is for")
        ->check(CLI::IsMember(clipboard_layouts))
        ->default_val("spreadsheet");
    command->add_flag("--no-calc", a->no_calc, "Do not run the calculation pass");
    add_clipboard_export_options(*command, a->clipboard);
    add_input_options(*command, a->reading);
    command->callback([a, &exit_status] {
        exit_status = run_clipboard_export(a->input, a->output, a->layout, a->no_calc, a->reading,
                                           a->clipboard);
    });
}

} // namespace velaqua::cli
