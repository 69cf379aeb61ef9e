#include "base/paths.hpp"

#include <cstdlib>
#include <optional>
#include <system_error>

namespace velaqua {

namespace fs = std::filesystem;

namespace {

std::optional<fs::path> data_directory_override;
std::optional<fs::path> resource_directory_override;

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? std::string(value) : std::string();
}

fs::path default_data_directory() {
    if (auto home = environment("VELAQUA_HOME"); !home.empty()) {
        return home;
    }
    if (auto config = environment("XDG_CONFIG_HOME"); !config.empty()) {
        return fs::path(config) / "velaqua";
    }
    if (auto home = environment("HOME"); !home.empty()) {
        return fs::path(home) / ".config" / "velaqua";
    }
    return fs::temp_directory_path() / "velaqua";
}

fs::path executable_directory() {
    std::error_code error;
    auto exe = fs::read_symlink("/proc/self/exe", error);
    return error ? fs::current_path() : exe.parent_path();
}

fs::path default_resource_directory() {
    if (auto share = environment("VELAQUA_SHARE"); !share.empty()) {
        return share;
    }
    const auto bin = executable_directory();
    for (const auto& candidate : {bin.parent_path() / "share" / "velaqua",
                                  bin.parent_path().parent_path() / "share" / "velaqua"}) {
        std::error_code error;
        if (fs::is_directory(candidate, error)) {
            return candidate;
        }
    }
    return bin.parent_path() / "share" / "velaqua";
}

} // namespace

const fs::path& repertoire_programme() {
    static fs::path cached;
    const fs::path wanted = data_directory_override.value_or(default_data_directory());
    if (cached != wanted) {
        cached = wanted;
        std::error_code error;
        fs::create_directories(cached, error);
    }
    return cached;
}

const fs::path& resource_directory() {
    static fs::path cached;
    if (resource_directory_override) {
        cached = *resource_directory_override;
    } else if (cached.empty()) {
        cached = default_resource_directory();
    }
    return cached;
}

fs::path resource_path(const std::string& name) {
    std::error_code error;
    auto user_copy = repertoire_programme() / name;
    if (fs::is_regular_file(user_copy, error)) {
        return user_copy;
    }
    return resource_directory() / name;
}

fs::path data_path(const std::string& name) {
    return repertoire_programme() / name;
}

void set_repertoire_programme(const fs::path& directory) {
    data_directory_override = directory;
}

void set_resource_directory(const fs::path& directory) {
    resource_directory_override = directory;
}

} // namespace velaqua
