#pragma once

// The spreadsheet and R layouts of `velaqua export` ("presse_papier.txt").

#include "cli/input_file.hpp"
#include "io/clipboard_export.hpp"

#include <CLI/CLI.hpp>
#include <string>
#include <vector>

namespace velaqua::cli {

/// The layouts this file writes.
inline const std::vector<std::string> clipboard_layouts = {"spreadsheet", "r-a", "r-b", "r-c",
                                                           "balance"};

struct ClipboardExportArguments {
    std::string values = "mg";
    std::vector<std::string> columns;
    bool usual_columns = false;
    bool no_header = false;
    std::string index = "nom";
    std::string join = "_";
    std::string missing = "NA";
    bool group_legends = false;
};

/// The options of the value, column and R choices, on the export command.
void add_clipboard_export_options(CLI::App& command, ClipboardExportArguments& arguments);

/// The export choices the arguments make for `layout` on this table; the error names a
/// column the table lacks.
struct ExportChoices {
    OptionsExport options;
    std::string error;
};
ExportChoices clipboard_choices(const AnalysisTable& table, const std::string& layout,
                                const ClipboardExportArguments& arguments);

/// Reads `input`, writes the layout to `output`; returns the exit status.
int run_clipboard_export(const std::string& input, const std::string& output,
                         const std::string& layout, bool no_calc, const InputArguments& reading,
                         const ClipboardExportArguments& arguments);

} // namespace velaqua::cli
