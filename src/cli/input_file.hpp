#pragma once

#include "io/table_file.hpp"
#include "io/unit_conversion.hpp"

#include <CLI/CLI.hpp>
#include <functional>
#include <string>

namespace velaqua::cli {

/// How the commands read their input: the fields of the import and sheet chooser windows.
struct InputArguments {
    std::string name_column;
    ImportUnit unit = ImportUnit::mg_l;
    int sheet = 1;
    std::string from;
    std::string to;
    std::string filter;
    bool data_only = false;
};

/// Declares the input options every command that reads a table shares.
void add_input_options(CLI::App& command, InputArguments& arguments);

/// A workspace with the standard and the user's supplementary columns.
Workspace new_workspace();

/// Reads any table the program knows into the workspace: a workbook (.xlsx, .ods, .xls), a
/// tab-separated export of the table (.tsv), a text or CSV file (.txt, .csv) or a .vlq file.
/// Questions are answered without asking (a guessed name column is accepted). `after_load`
/// runs after a successful read. A failed read leaves the workspace as it was.
LoadResult read_input_file(const std::string& path, Workspace& workspace,
                           const InputArguments& arguments,
                           const std::function<void(Workspace&)>& after_load);

/// The calculation pass with the options of the settings file and a fixed noise seed, so that
/// a batch run repeats exactly.
void run_calculation_pass(Workspace& workspace);

} // namespace velaqua::cli
