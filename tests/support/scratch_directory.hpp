#pragma once

#include <filesystem>
#include <string>

namespace velaqua::test {

/// A fresh empty folder for one test, used as the data directory while it lives and removed
/// afterwards.
class ScratchDirectory {
public:
    ScratchDirectory();
    ~ScratchDirectory();
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;

    [[nodiscard]] const std::filesystem::path& path() const { return path_; }
    [[nodiscard]] std::filesystem::path file(const std::string& name) const { return path_ / name; }
    void write(const std::string& name, const std::string& bytes) const;
    [[nodiscard]] std::string read(const std::string& name) const;

private:
    std::filesystem::path path_;
};

/// Path of a file of the test data folder (tests/data).
std::filesystem::path test_data(const std::string& name);

} // namespace velaqua::test
