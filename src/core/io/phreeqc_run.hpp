#pragma once

// The console run of PHREEQC on a written input: the files of the exchange, the run itself
// (with its time limit and cancel), then the summary and the saturation-index table.

#include "base/external_process.hpp"
#include "io/phreeqc_input.hpp"
#include "io/phreeqc_output.hpp"

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace velaqua {

/// The files of one exchange, all in one folder.
struct PhreeqcFiles {
    std::filesystem::path input;   ///< "in.pqi"
    std::filesystem::path output;  ///< "out.pqo", written by PHREEQC
    std::filesystem::path summary; ///< "resume.pq"
    std::filesystem::path indices; ///< "indices.txt"
};

PhreeqcFiles phreeqc_files(const std::filesystem::path& folder);

struct PhreeqcRunRequest {
    std::filesystem::path program;
    std::filesystem::path database;
    std::vector<std::string> minerals;
    std::string name_header = "nom";
    std::chrono::milliseconds time_limit{0};
};

enum class PhreeqcRunStatus {
    done,        ///< indices extracted (PHREEQC may still have reported errors)
    not_written, ///< an exchange file could not be written
    not_started, ///< the program could not be started
    timed_out,   ///< stopped at the time limit
    cancelled,   ///< stopped by the user
    failed       ///< no saturation index came back (errors say why when PHREEQC did)
};

struct PhreeqcRunResult {
    PhreeqcRunStatus status = PhreeqcRunStatus::failed;
    /// The indices, one row per solution PHREEQC reported, in its order.
    SaturationIndexTable indices;
    /// For each row of `indices`, the table row it belongs to (by SOLUTION number); 0 when
    /// the number is not one that was sent.
    std::vector<int> table_rows;
    /// PHREEQC's "ERROR:" lines.
    std::vector<std::string> errors;
    /// Why the run did not go through, in the system's words (a file error, a start error).
    std::string failure;
    /// PHREEQC's exit status when it finished.
    int exit_code = 0;
};

/// Writes the input file, runs PHREEQC on it (arguments: input, output, database; no shell),
/// then writes the summary and "indices.txt" from its output. `keep_running` is asked about
/// ten times a second; returning false stops PHREEQC.
PhreeqcRunResult run_phreeqc(const PhreeqcInput& input, const PhreeqcRunRequest& request,
                             const PhreeqcFiles& files, const KeepRunning& keep_running = {});

/// The result's indices, each row put back on its table row: for every table row sent, its
/// extracted indices (empty texts when PHREEQC gave none).
std::vector<std::pair<int, std::vector<std::string>>>
indices_by_table_row(const PhreeqcRunResult& result);

} // namespace velaqua
