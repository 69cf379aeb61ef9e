// The whole path a user waits for, stage by stage, on a large real-shaped table: the example
// table's analyses repeated to the size asked for, imported as text, calculated, formatted and
// written as .vlq, read back, and exported as tab-separated text. Prints the seconds, the
// throughput and the peak memory of each stage, so that a regression shows at once.
//
//   bench_pipeline [analyses (100000)] [scratch directory (a temporary one)] [pass threads (0:
//   one per processor)]
//
// The pass is timed on the threads asked for, then run again on one thread and on those
// threads (the cpu column shows the work, the seconds column what the user waits for).
#include "base/paths.hpp"
#include "base/text_file.hpp"
#include "chem/calculation_pass.hpp"
#include "io/calculation_settings.hpp"
#include "io/data_files.hpp"
#include "io/species_lookup.hpp"
#include "io/table_file.hpp"
#include "io/vlq_file.hpp"
#include "session/session.hpp"
#include "table/decimal_separator.hpp"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

/// Peak resident memory of the process so far, in bytes.
long peak_bytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss * 1024L;
}

/// Processor time of the process so far (user and system, all threads), in seconds: on a
/// shared machine the wall clock also counts the other programs' turns.
double cpu_seconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](timeval t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

/// Writes a text table of `analyses` rows: the example's header, then its rows in turn, each
/// with its own running number. Returns the file's size in bytes.
std::uintmax_t make_table(const fs::path& example, const fs::path& target, int analyses) {
    std::ifstream in(example, std::ios::binary);
    std::string header;
    std::getline(in, header);
    std::vector<std::string> rows;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (line.find_first_not_of(" \t") != std::string::npos) {
            rows.push_back(line.substr(line.find('\t')));
        }
    }
    std::ofstream out(target, std::ios::binary);
    out << header << '\n';
    for (int r = 0; r < analyses; ++r) {
        out << r + 1 << rows[static_cast<std::size_t>(r) % rows.size()] << '\n';
    }
    out.close();
    return fs::file_size(target);
}

class Stages {
public:
    explicit Stages(int analyses) : analyses_(analyses) {
        std::printf("%-14s %9s %9s %12s %9s %9s\n", "stage", "seconds", "cpu s", "analyses/s",
                    "MB/s", "peak MB");
    }
    void start() {
        start_ = std::chrono::steady_clock::now();
        cpu_start_ = cpu_seconds();
    }
    /// Ends the stage begun by start(); `bytes` is the size of the file it read or wrote.
    double end(const char* name, std::uintmax_t bytes = 0) {
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
        const double cpu = cpu_seconds() - cpu_start_;
        const double megabytes = static_cast<double>(bytes) / 1e6;
        std::printf("%-14s %9.3f %9.3f %12.0f %9s %9.0f\n", name, seconds, cpu, analyses_ / seconds,
                    bytes > 0 ? std::to_string(static_cast<long>(megabytes / seconds)).c_str()
                              : "-",
                    static_cast<double>(peak_bytes()) / 1e6);
        std::fflush(stdout);
        return seconds;
    }

private:
    int analyses_;
    std::chrono::steady_clock::time_point start_;
    double cpu_start_ = 0;
};

velaqua::OpenRequest text_request(const velaqua::Session& session) {
    velaqua::OpenRequest request;
    request.read.chargement.texte.especes = velaqua::especes_pour_import(session.species());
    request.read.chargement.texte.copies_de_travail = false;
    return request;
}

} // namespace

int main(int argc, char** argv) {
    const int analyses = argc > 1 ? std::atoi(argv[1]) : 100000;
    const fs::path scratch =
        argc > 2 ? fs::path(argv[2]) : fs::temp_directory_path() / "velaqua-pipeline-bench";
    const int threads = argc > 3 ? std::atoi(argv[3]) : 0;
    fs::create_directories(scratch);
    velaqua::set_resource_directory(VELAQUA_SOURCE_SHARE);
    velaqua::set_repertoire_programme(scratch / "home");
    velaqua::set_separateur_decimal('.');

    const fs::path text_file = scratch / "big.txt";
    const fs::path vlq_file = scratch / "big.vlq";
    const fs::path tsv_file = scratch / "big.tsv";
    const auto text_bytes = make_table(VELAQUA_EXAMPLE_TABLE, text_file, analyses);
    std::printf("%d analyses, %u threads, files in %s\n", analyses,
                std::thread::hardware_concurrency(), scratch.c_str());

    Stages stages(analyses);
    // As the command line runs it: without undo.
    velaqua::Session session{velaqua::Parametres{}};
    session.set_undo_enabled(false);
    stages.start();
    session.open(text_file, text_request(session));
    const double read_seconds = stages.end("read text", text_bytes);

    velaqua::CalculationOptions options = velaqua::options_depuis_parametres(session.settings());
    options.graine = 1;
    options.apres_lecture = true;
    options.threads = threads;
    stages.start();
    session.calculate(options);
    const double pass_seconds = stages.end("pass");
    // Recalculations of the completed table, to compare one thread with several.
    options.threads = 1;
    stages.start();
    session.calculate(options);
    stages.end("again, 1 thr.");
    options.threads = threads;
    stages.start();
    session.calculate(options);
    stages.end("again, N thr.");

    stages.start();
    std::string bytes = velaqua::octets_vlq(session.workspace());
    stages.end("format .vlq", bytes.size());
    stages.start();
    {
        std::ofstream out(vlq_file, std::ios::binary);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    stages.end("write .vlq", bytes.size());
    bytes = {};
    stages.start();
    if (velaqua::ecrire_fichier_vlq(vlq_file, session.workspace()).failed()) {
        std::fprintf(stderr, "cannot write %s\n", vlq_file.c_str());
        return 1;
    }
    const double save_seconds = stages.end("save .vlq", fs::file_size(vlq_file));

    velaqua::Session reread{velaqua::Parametres{}};
    reread.set_undo_enabled(false);
    stages.start();
    reread.open(vlq_file, velaqua::OpenRequest{});
    stages.end("read .vlq", fs::file_size(vlq_file));

    stages.start();
    velaqua::save_table_file(tsv_file, reread.workspace());
    stages.end("export .tsv", fs::file_size(tsv_file));

    // What `velaqua calc big.txt -o big.vlq` waits for.
    std::printf("end to end (read text + pass + save .vlq): %.3f s\n",
                read_seconds + pass_seconds + save_seconds);
    std::printf("peak: %.0f bytes per analysis\n", static_cast<double>(peak_bytes()) / analyses);
    return 0;
}
