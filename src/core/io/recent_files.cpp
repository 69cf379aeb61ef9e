#include "io/recent_files.hpp"

#include "base/diagnostics.hpp"
#include "base/paths.hpp"
#include "base/text_codec.hpp"
#include "base/text_file.hpp"

#include <algorithm>
#include <vector>

namespace velaqua {

namespace {

namespace fs = std::filesystem;

bool file_exists(const std::string& path) {
    std::error_code error;
    return !path.empty() && fs::is_regular_file(path, error);
}

void write_list(const std::vector<std::string>& lines) {
    if (const auto error = write_text_file_atomic(data_path(std::string(fichier_recents)), lines)) {
        report_diagnostic(Severity::warning, *error);
    }
}

std::vector<std::string> read_list() {
    std::vector<std::string> lines;
    if (const auto file = read_text_file(data_path(std::string(fichier_recents)))) {
        for (const auto line : split_lines(file->text)) {
            lines.emplace_back(line);
        }
    }
    return lines;
}

} // namespace

FichiersRecents charger_fichiers_recents() {
    FichiersRecents recents;
    std::size_t kept = 0;
    for (const auto& line : read_list()) {
        if (kept == recents.size()) {
            break;
        }
        if (file_exists(line) &&
            std::find(recents.begin(), recents.begin() + static_cast<long>(kept), line) ==
                recents.begin() + static_cast<long>(kept)) {
            recents[kept++] = line;
        }
    }
    write_list(std::vector<std::string>(recents.begin(), recents.end()));
    return recents;
}

void ajouter_fichier_recent(FichiersRecents& recents, const std::string& path) {
    const auto lines = read_list();
    if (std::find(lines.begin(), lines.end(), path) != lines.end() || path == recents.front()) {
        return;
    }
    std::move_backward(recents.begin(), recents.end() - 1, recents.end());
    recents.front() = path;
    std::vector<std::string> existing;
    for (const auto& entry : recents) {
        if (file_exists(entry)) {
            existing.push_back(entry);
        }
    }
    write_list(existing);
}

std::string chemin_abrege(const std::string& path, std::size_t max) {
    if (!file_exists(path)) {
        return {};
    }
    if (utf8_length(path) <= max) {
        return path;
    }
    return path.substr(0, 3) + ".../" + fs::path(path).filename().string();
}

} // namespace velaqua
