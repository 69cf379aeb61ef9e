#pragma once

#include <CLI/CLI.hpp>

namespace velaqua::cli {

/// Exit statuses of every command: done, input refused (nothing written), and a usage error
/// (unknown command, option or value).
enum ExitStatus : int { exit_done = 0, exit_refused = 1, exit_usage = 2 };

// Each command adds its sub-command to the application; the callback runs it and sets the
// exit status.
void add_info_command(CLI::App& app, int& exit_status);
void add_plot_command(CLI::App& app, int& exit_status);
void add_convert_command(CLI::App& app, int& exit_status);
void add_calc_command(CLI::App& app, int& exit_status);
void add_stats_command(CLI::App& app, int& exit_status);
void add_titrate_command(CLI::App& app, int& exit_status);
void add_classify_command(CLI::App& app, int& exit_status);
void add_export_command(CLI::App& app, int& exit_status);
void add_phreeqc_command(CLI::App& app, int& exit_status);
void add_r_command(CLI::App& app, int& exit_status);

} // namespace velaqua::cli
