#pragma once

#include "io/table_file.hpp"
#include "io/unit_conversion.hpp"
#include "session/session.hpp"

#include <CLI/CLI.hpp>
#include <optional>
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

/// A session with the settings of the settings file, without undo.
Session new_session();

/// The calculation options of the settings file (the default noise seed is fixed, so that a
/// batch run repeats exactly).
CalculationOptions settings_calculation(const Session& session);

/// Reads any table the program knows into the session: a workbook (.xlsx, .ods, .xls), a
/// tab-separated export of the table (.tsv), a text or CSV file (.txt, .csv) or a .vlq file.
/// Questions are answered without asking (a guessed name column is accepted). A read that
/// yields no analyses is refused. On success the session restores what the file carries and
/// runs `calculation` when given.
OpenResult read_input_file(const std::string& path, Session& session,
                           const InputArguments& arguments,
                           const std::optional<CalculationOptions>& calculation);

} // namespace velaqua::cli
