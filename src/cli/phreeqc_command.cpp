// velaqua phreeqc IN -o OUT: sends the analyses to the console PHREEQC and brings back their
// saturation indices, either as the index table or, for a .vlq output, as columns added to
// the table.

#include "base/diagnostics.hpp"
#include "base/messages.hpp"
#include "base/paths.hpp"
#include "base/text_file.hpp"
#include "cli/commands.hpp"
#include "cli/input_file.hpp"
#include "io/parameter_file.hpp"
#include "io/phreeqc_columns.hpp"
#include "io/phreeqc_lists.hpp"
#include "io/phreeqc_run.hpp"
#include "io/phreeqc_settings.hpp"
#include "io/settings.hpp"
#include "table/numbers.hpp"

#include <filesystem>
#include <iostream>
#include <memory>
#include <numeric>
#include <optional>
#include <string>

namespace velaqua::cli {

namespace {

constexpr int message_phreeqc_missing = 1910;
constexpr int message_phreeqc_where = 1911;
constexpr int message_time_limit = 1912;
constexpr int message_errors = 1914;
constexpr int message_no_index = 1915;
constexpr int message_input_file = 1916;
constexpr int message_output_file = 1917;
constexpr int message_summary_file = 1918;
constexpr int message_indices_file = 1919;
constexpr int message_columns_added = 1925;
constexpr int message_database_missing = 1927;
constexpr int message_all_sent = 1929;
constexpr int message_table_empty = 120;
constexpr int message_not_started = 124;

struct PhreeqcArguments {
    std::string input;
    std::string output;
    std::string phreeqc;
    std::string database;
    std::string minerals;
    std::string elements;
    std::string work_dir;
    std::string temperature = "25";
    std::optional<double> time_limit;
    bool all = false;
    InputArguments reading;
};

bool is_vlq(const std::filesystem::path& path) {
    std::string extension = path.extension().string();
    for (char& c : extension) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return extension == ".vlq";
}

// The rows marked in the "Phreeq" column; every row when none is marked or --all is given.
std::vector<int> chosen_rows(const AnalysisTable& table, bool all, Diagnostics& diagnostics) {
    std::vector<int> rows;
    if (!all) {
        rows = rows_to_send(table, 1, std::max(table.analysis_count(), 2));
        if (rows.empty()) {
            diagnostics.info(message(message_all_sent));
        }
    }
    if (rows.empty()) {
        rows.resize(static_cast<std::size_t>(table.analysis_count()));
        std::iota(rows.begin(), rows.end(), 1);
    }
    return rows;
}

std::string run_report(const PhreeqcRunResult& result, const PhreeqcRunRequest& request) {
    switch (result.status) {
    case PhreeqcRunStatus::done:
        return {};
    case PhreeqcRunStatus::not_written:
        return result.failure;
    case PhreeqcRunStatus::not_started:
        return request.program.string() + message(message_not_started) + " " + result.failure;
    case PhreeqcRunStatus::timed_out:
        return message(message_time_limit) + " " +
               nombre_texte(static_cast<double>(request.time_limit.count()) / 60'000);
    case PhreeqcRunStatus::cancelled:
    case PhreeqcRunStatus::failed:
        break;
    }
    return message(message_no_index) + " " + std::to_string(result.exit_code);
}

int run_phreeqc_command(const PhreeqcArguments& a, Diagnostics& diagnostics) {
    const PhreeqcSettings settings = read_phreeqc_settings(chemin_parametres());
    const auto program = locate_phreeqc(a.phreeqc, settings);
    if (!program) {
        diagnostics.error(message(message_phreeqc_missing) + "\n" + message(message_phreeqc_where));
        return exit_refused;
    }
    const std::filesystem::path database = phreeqc_database(a.database, settings);
    if (!std::filesystem::is_regular_file(database)) {
        diagnostics.error(message(message_database_missing) + " " + database.string());
        return exit_refused;
    }

    Session session = new_session();
    if (!read_input_file(a.input, session, a.reading, std::nullopt).file.lu) {
        return exit_refused;
    }
    AnalysisTable& table = session.table();
    if (table.analysis_count() == 0) {
        diagnostics.error(a.input + " : " + message(message_table_empty));
        return exit_refused;
    }

    PhreeqcInputOptions options;
    options.default_temperature = a.temperature;
    options.extra_elements =
        read_phreeqc_list(a.elements.empty() ? data_path(std::string(fichier_phreeqc_elements))
                                             : std::filesystem::path(a.elements));
    const PhreeqcInput input =
        build_phreeqc_input(table, chosen_rows(table, a.all, diagnostics), options);
    for (const std::string& warning : input.warnings) {
        diagnostics.warning(warning);
    }

    const MineralChoice minerals =
        choose_minerals(a.minerals.empty() ? data_path(std::string(fichier_phreeqc_indices))
                                           : std::filesystem::path(a.minerals),
                        database);
    PhreeqcRunRequest request{*program, database, minerals.minerals, minerals.name_header, {}};
    request.time_limit =
        a.time_limit ? std::chrono::milliseconds(static_cast<long long>(*a.time_limit * 60'000))
                     : phreeqc_time_limit(settings, static_cast<int>(input.rows.size()));
    const std::filesystem::path folder =
        a.work_dir.empty() ? repertoire_programme() : std::filesystem::path(a.work_dir);
    const PhreeqcFiles files = phreeqc_files(folder);
    const PhreeqcRunResult result = run_phreeqc(input, request, files);

    std::cout << message(message_input_file) << ' ' << files.input.string() << '\n';
    if (result.status != PhreeqcRunStatus::not_written &&
        result.status != PhreeqcRunStatus::not_started) {
        std::cout << message(message_output_file) << ' ' << files.output.string() << '\n'
                  << message(message_summary_file) << ' ' << files.summary.string() << '\n'
                  << message(message_indices_file) << ' ' << files.indices.string() << '\n';
    }
    if (!result.errors.empty()) {
        std::string errors = message(message_errors);
        for (const std::string& error : result.errors) {
            errors += "\n  " + error;
        }
        diagnostics.error(errors);
        return exit_refused;
    }
    if (result.status != PhreeqcRunStatus::done) {
        diagnostics.error(run_report(result, request));
        return exit_refused;
    }

    if (is_vlq(a.output)) {
        const int written = add_saturation_index_columns(table, result);
        if (const auto error = session.save(a.output)) {
            diagnostics.error(*error);
            return exit_refused;
        }
        std::cout << message(message_columns_added) << ' ' << written << " -> " << a.output << '\n';
    } else {
        if (const auto error = write_file_atomic(a.output, [&](std::ostream& out) {
                for (const std::string& line : saturation_index_lines(result.indices)) {
                    out << line << '\n';
                }
            })) {
            diagnostics.error(*error);
            return exit_refused;
        }
        std::cout << result.indices.rows.size() << " solutions -> " << a.output << '\n';
    }
    return exit_done;
}

} // namespace

void add_phreeqc_command(CLI::App& app, int& exit_status) {
    auto a = std::make_shared<PhreeqcArguments>();
    auto* command = app.add_subcommand(
        "phreeqc",
        "Send the analyses to the console PHREEQC and bring back their saturation indices. "
        "The analyses marked in the \"Phreeq\" column are sent (every one when none is marked). "
        "PHREEQC is found with --phreeqc, else as \"phreeqc\" on the PATH, else where the "
        "settings name it; USGS distributes it: https://www.usgs.gov/software/phreeqc-version-3. "
        "The exchange files (in.pqi, out.pqo, resume.pq, indices.txt) stay in the working "
        "folder, and the command prints where.");
    command->add_option("input", a->input, "Data file")->required();
    command
        ->add_option("-o,--output", a->output,
                     "The index table to write (tab-separated, one row per solution); a .vlq "
                     "name writes the table itself with the indices added as columns "
                     "\"SI <mineral> (PHREEQC)\"")
        ->required();
    command->add_option("--phreeqc", a->phreeqc, "The console PHREEQC program");
    command->add_option("--database", a->database,
                        "Thermodynamic database (default: the settings' one, else the shipped "
                        "wateq4f.dat)");
    command->add_option("--minerals", a->minerals,
                        "Minerals to extract, one per line (default: phreeqc_indices.txt of the "
                        "data folder, else 16 common minerals)");
    command->add_option("--elements", a->elements,
                        "Further columns sent as elements, one per line (default: "
                        "phreeqc_elements.txt of the data folder)");
    command->add_flag("--all", a->all, "Send every analysis, marked or not");
    command->add_option("--temperature", a->temperature, "Temperature for a blank T°C cell, °C")
        ->default_val("25");
    command->add_option("--time-limit", a->time_limit,
                        "Minutes PHREEQC may run (default: from the settings, 3 per hundred "
                        "solutions)");
    command->add_option("--work-dir", a->work_dir,
                        "Folder of the exchange files (default: the data folder)");
    add_input_options(*command, a->reading);
    command->callback([a, &exit_status] {
        Diagnostics diagnostics;
        int status = exit_done;
        {
            DiagnosticScope scope(diagnostics);
            status = run_phreeqc_command(*a, diagnostics);
        }
        diagnostics.flush(default_sink(), "phreeqc");
        exit_status = status;
    });
}

} // namespace velaqua::cli
