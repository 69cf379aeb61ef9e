#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>

struct zip;

namespace velaqua {

/// Read-only access to the parts of a zipped workbook (libzip). Parts are streamed in chunks
/// with a size cap, so a part that inflates to gigabytes is refused after the cap, not held.
class ZipArchive {
public:
    /// Nothing and a reason when the file is not a readable zip archive.
    static std::unique_ptr<ZipArchive> open_file(const std::filesystem::path& path,
                                                 std::string& error);
    /// The archive in `bytes`, which must outlive it.
    static std::unique_ptr<ZipArchive> open_memory(std::span<const std::uint8_t> bytes,
                                                   std::string& error);

    ~ZipArchive();
    ZipArchive(const ZipArchive&) = delete;
    ZipArchive& operator=(const ZipArchive&) = delete;

    /// Part names compare without case, as in OOXML; a leading "/" is ignored.
    [[nodiscard]] bool has(std::string_view name) const;

    /// Hands the part's uncompressed bytes to `sink` chunk by chunk. False with a reason when
    /// the part is missing, encrypted, corrupt, larger than `max_bytes`, or `sink` returns false
    /// (its own reason is then left to the caller).
    bool stream(std::string_view name, std::size_t max_bytes,
                const std::function<bool(std::string_view)>& sink, std::string& error) const;

    /// The whole part, for the small ones (relations, manifest).
    bool read(std::string_view name, std::size_t max_bytes, std::string& out,
              std::string& error) const;

private:
    explicit ZipArchive(zip* archive) : archive_(archive) {}
    zip* archive_;
};

} // namespace velaqua
