#pragma once

#include <string>

namespace velaqua::cli {

/// What `velaqua export --layout bdh` was given.
struct BdhArguments {
    std::string input;
    std::string settings; ///< "oreHplus.ini"
    /// Folder and common prefix of the three files; empty: those of the settings file.
    std::string output_prefix;
    /// The formatting workbook; empty: the one the settings name, in their folder.
    std::string workbook;
};

/// Writes the three BD H+ files of a table; returns the exit status.
int export_bdh(const BdhArguments& arguments);

} // namespace velaqua::cli
