#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace velaqua {

/// An outside program to run (PHREEQC, Rscript, …) and how long it may take.
struct ExternalCommand {
    std::filesystem::path program; ///< a path, or a bare name looked up on PATH
    std::vector<std::string> arguments;
    std::filesystem::path working_directory; ///< empty: the caller's
    std::chrono::milliseconds time_limit{0}; ///< zero: no limit
};

enum class ExternalStatus {
    finished,        ///< ran to its end; see exit_code
    not_found,       ///< the program could not be found or started
    timed_out,       ///< stopped at the time limit
    cancelled,       ///< stopped because the caller asked
    killed_by_signal ///< ended by a signal it did not expect (a crash)
};

struct ExternalResult {
    ExternalStatus status = ExternalStatus::not_found;
    int exit_code = -1; ///< the program's exit status when finished
    std::string standard_output;
    std::string standard_error;
    std::string failure; ///< why it could not start, in the system's words

    bool succeeded() const { return status == ExternalStatus::finished && exit_code == 0; }
};

/// Called about ten times a second while the program runs, with the time spent so far;
/// returning false stops the program (cancel).
using KeepRunning = std::function<bool(std::chrono::milliseconds elapsed)>;

/// The executable a bare name stands for on PATH, or the path itself when it names an
/// executable file; nothing when neither exists.
std::optional<std::filesystem::path> find_program(const std::filesystem::path& program);

/// Runs the program with its standard input closed and both outputs captured, waiting for
/// its end, the time limit or a cancel. A stopped program is ended with its whole process
/// group (SIGTERM, then SIGKILL after a grace second), so no child is left behind.
ExternalResult run_external(const ExternalCommand& command, const KeepRunning& keep_running = {});

} // namespace velaqua
