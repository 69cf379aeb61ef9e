/*
 * Drives one PHREEQC exchange through files in one folder. It writes the input, overwrites the
 * output with a placeholder, and runs the program with the input, output and database paths as
 * arguments. It then reads the output back and derives the summary and the saturation-index table,
 * writing each to its file. A step that fails ends the run with its status and, where there is
 * one, the system's message. indices_by_table_row then uses the table_rows filled here to give
 * each solution's indices back to the table row it came from.
 */
#include "io/phreeqc_run.hpp"

#include "base/text_file.hpp"

#include <algorithm>
#include <fstream>

namespace velaqua {

namespace {

std::optional<std::string> write_bytes(const std::filesystem::path& path, const std::string& text) {
    // Written through write_file_atomic. An error comes back as its message, and a success as no
    // value.
    return write_file_atomic(path, [&](std::ostream& out) { out << text; });
}

std::optional<std::string> write_lines(const std::filesystem::path& path,
                                       const std::vector<std::string>& lines) {
    return write_file_atomic(path, [&](std::ostream& out) {
        // Each line is ended by CR LF, as in the input file.
        for (const std::string& line : lines) {
            out << line << "\r\n";
        }
    });
}

// A missing or unreadable file gives an empty string rather than an error, so parsing it finds no
// solution.
std::string read_bytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace

PhreeqcFiles phreeqc_files(const std::filesystem::path& folder) {
    // Fixed names, so each run overwrites the files of the previous one in the same folder.
    return {folder / "in.pqi", folder / "out.pqo", folder / "resume.pq", folder / "indices.txt"};
}

PhreeqcRunResult run_phreeqc(const PhreeqcInput& input, const PhreeqcRunRequest& request,
                             const PhreeqcFiles& files, const KeepRunning& keep_running) {
    PhreeqcRunResult result;
    // Returns a copy of the result with its status and reason set. Fields filled before the
    // failure stay in it.
    const auto fail = [&](PhreeqcRunStatus status, std::string why) {
        result.status = status;
        result.failure = std::move(why);
        return result;
    };
    if (auto error = write_bytes(files.input, phreeqc_input_text(input))) {
        return fail(PhreeqcRunStatus::not_written, *error);
    }
    // The output of an earlier run must not pass for this one's.
    const std::string placeholder = files.output.string() + "\r\n";
    // The placeholder holds only the output file's own path. If PHREEQC writes nothing, no index
    // is found and the run ends as failed.
    if (auto error = write_bytes(files.output, placeholder)) {
        return fail(PhreeqcRunStatus::not_written, *error);
    }

    // PHREEQC runs in the input file's folder, with three arguments: input, output, database.
    ExternalCommand command{
        request.program,
        {files.input.string(), files.output.string(), request.database.string()},
        files.input.parent_path(),
        request.time_limit};
    const ExternalResult run = run_external(command, keep_running);
    switch (run.status) {
    case ExternalStatus::not_found:
        return fail(PhreeqcRunStatus::not_started, run.failure);
    case ExternalStatus::timed_out:
        return fail(PhreeqcRunStatus::timed_out, {});
    case ExternalStatus::cancelled:
        return fail(PhreeqcRunStatus::cancelled, {});
    // A program killed by a signal still has its output read, since it may have written part of
    // it.
    case ExternalStatus::finished:
    case ExternalStatus::killed_by_signal:
        break;
    }
    result.exit_code = run.exit_code;

    const std::string output = read_bytes(files.output);
    // Errors are gathered from the output file and from both console streams.
    result.errors = phreeqc_error_lines({output, run.standard_output, run.standard_error});
    const std::vector<std::string> summary = resume_phreeqc(output);
    if (auto error = write_lines(files.summary, summary)) {
        return fail(PhreeqcRunStatus::not_written, *error);
    }
    result.indices = extract_saturation_indices(summary, request.minerals, request.name_header);
    if (auto error = write_lines(files.indices, saturation_index_lines(result.indices))) {
        return fail(PhreeqcRunStatus::not_written, *error);
    }
    for (const SaturationIndexRow& row : result.indices.rows) {
        // Example: solution 2 maps to input.rows[1]. A number of 0, or one beyond the blocks sent,
        // maps to 0.
        const bool sent = row.solution >= 1 && row.solution <= static_cast<int>(input.rows.size());
        result.table_rows.push_back(sent ? input.rows[static_cast<std::size_t>(row.solution - 1)]
                                         : 0);
    }
    const bool any_index = std::any_of(
        result.indices.rows.begin(), result.indices.rows.end(), [](const SaturationIndexRow& row) {
            return std::any_of(row.indices.begin(), row.indices.end(),
                               [](const std::string& index) { return !index.empty(); });
        });
    // Overwritten only after the output has been used, so that a killed run reports -1.
    if (run.status == ExternalStatus::killed_by_signal) {
        result.exit_code = -1;
    }
    // The status is judged on the indices found, not the exit code. A run with errors but at least
    // one index counts as done.
    result.status = any_index ? PhreeqcRunStatus::done : PhreeqcRunStatus::failed;
    return result;
}

std::vector<std::pair<int, std::vector<std::string>>>
indices_by_table_row(const PhreeqcRunResult& result) {
    // Expects table_rows to hold one entry per row of indices, as run_phreeqc fills it.
    std::vector<std::pair<int, std::vector<std::string>>> rows;
    for (std::size_t i = 0; i < result.indices.rows.size(); ++i) {
        // Solutions that map to no sent row (0) are left out.
        if (result.table_rows[i] > 0) {
            rows.emplace_back(result.table_rows[i], result.indices.rows[i].indices);
        }
    }
    return rows;
}

} // namespace velaqua
