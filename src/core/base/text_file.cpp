#include "base/text_file.hpp"

#include "base/text_codec.hpp"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace velaqua {

namespace fs = std::filesystem;

namespace {
constexpr std::string_view utf8_bom = "\xEF\xBB\xBF";

/// Flushes a written file to the disk so that the rename below never publishes a file
/// whose content is still only in the page cache.
bool sync_file(const fs::path& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

/// Makes the rename itself durable: without it a crash right after a save can bring back the
/// previous version of the file.
void sync_folder(const fs::path& folder) {
    const int fd =
        ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

/// The file a save replaces: a symbolic link is followed to its target, so that saving through
/// a link updates the linked file and keeps the link.
fs::path follow_links(fs::path path) {
    constexpr int most_links = 40; // as the kernel's own limit before ELOOP
    for (int hop = 0; hop < most_links; ++hop) {
        std::error_code error;
        if (!fs::is_symlink(path, error)) {
            break;
        }
        const fs::path target = fs::read_symlink(path, error);
        if (error) {
            break;
        }
        path = target.is_absolute() ? target : path.parent_path() / target;
    }
    return path;
}

std::string temporary_prefix(const fs::path& path) {
    return "." + path.filename().string() + ".tmp.";
}

/// ".name.tmp.<pid>": the process id tells a save in progress elsewhere from the leftover of a
/// save that was killed.
fs::path temporary_sibling(const fs::path& path) {
    return path.parent_path() / (temporary_prefix(path) + std::to_string(::getpid()));
}

bool process_is_gone(std::string_view digits) {
    if (digits.empty() || digits.size() > 9 ||
        digits.find_first_not_of("0123456789") != std::string_view::npos) {
        return false;
    }
    const auto pid = static_cast<pid_t>(std::stol(std::string(digits)));
    return pid > 0 && ::kill(pid, 0) != 0 && errno == ESRCH;
}

/// Removes the temporary files that killed saves of this file left behind (a save of a large
/// table can leave hundreds of megabytes).
void remove_stale_temporaries(const fs::path& path) {
    const std::string prefix = temporary_prefix(path);
    std::error_code error;
    const fs::path folder = path.parent_path().empty() ? fs::path(".") : path.parent_path();
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (name.starts_with(prefix) &&
            process_is_gone(std::string_view(name).substr(prefix.size()))) {
            std::error_code ignored;
            fs::remove(it->path(), ignored);
        }
    }
}

/// Creates the temporary file readable by its owner only: the content of a private file must
/// never be visible, not even while it is being written.
bool create_private_file(const fs::path& path) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0 && errno == EEXIST) {
        std::error_code ignored;
        fs::remove(path, ignored);
        fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    }
    if (fd < 0) {
        return false;
    }
    ::close(fd);
    return true;
}

mode_t new_file_mode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return static_cast<mode_t>(0666 & ~mask);
}

/// Gives the new version the permissions (and, where allowed, the owner) of the file it
/// replaces, or those of any new file.
void take_over_permissions(const fs::path& temporary, const fs::path& target) {
    struct stat existing {};
    if (::stat(target.c_str(), &existing) != 0) {
        ::chmod(temporary.c_str(), new_file_mode());
        return;
    }
    if (::chown(temporary.c_str(), existing.st_uid, existing.st_gid) != 0) {
        // Only root may give a file away; the group is still ours to keep when we belong to it.
        [[maybe_unused]] const int ignored =
            ::chown(temporary.c_str(), static_cast<uid_t>(-1), existing.st_gid);
    }
    ::chmod(temporary.c_str(), existing.st_mode & 07777);
}
} // namespace

DecodedText decode_text(std::string_view bytes) {
    if (bytes.starts_with("\xFF\xFE")) {
        return {utf16_to_utf8(bytes.substr(2), false), TextEncoding::utf16le};
    }
    if (bytes.starts_with("\xFE\xFF")) {
        return {utf16_to_utf8(bytes.substr(2), true), TextEncoding::utf16be};
    }
    if (bytes.substr(0, utf8_bom.size()) == utf8_bom) {
        bytes.remove_prefix(utf8_bom.size());
        if (is_valid_utf8(bytes)) {
            return {std::string(bytes), TextEncoding::utf8_with_bom};
        }
        return {cp1252_to_utf8(bytes), TextEncoding::windows1252};
    }
    if (is_valid_utf8(bytes)) {
        return {std::string(bytes), TextEncoding::utf8};
    }
    return {cp1252_to_utf8(bytes), TextEncoding::windows1252};
}

std::optional<DecodedText> read_text_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    // Read in one piece into a string of the file's size: a table of hundreds of megabytes is
    // then held once, and a UTF-8 file is handed on without a copy.
    std::string bytes;
    std::error_code size_error;
    const auto size = fs::file_size(path, size_error);
    if (!size_error && fs::is_regular_file(path, size_error)) {
        bytes.resize(static_cast<std::size_t>(size));
        in.read(bytes.data(), static_cast<std::streamsize>(size));
        bytes.resize(static_cast<std::size_t>(in.gcount()));
        in.clear(in.rdstate() & ~(std::ios::failbit | std::ios::eofbit));
    }
    // Whatever follows (a file that grew, or one without a size: a pipe).
    std::ostringstream rest;
    rest << in.rdbuf();
    if (in.bad()) {
        return std::nullopt;
    }
    bytes += rest.str();
    const bool plain_utf8 = !bytes.starts_with("\xFF\xFE") && !bytes.starts_with("\xFE\xFF") &&
                            !bytes.starts_with(utf8_bom) && is_valid_utf8(bytes);
    if (plain_utf8) {
        return DecodedText{std::move(bytes), TextEncoding::utf8};
    }
    return decode_text(bytes);
}

std::vector<std::string_view> split_lines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c != '\r' && c != '\n') {
            continue;
        }
        lines.push_back(text.substr(start, i - start));
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            ++i;
        }
        start = i + 1;
    }
    if (start < text.size()) {
        lines.push_back(text.substr(start));
    }
    return lines;
}

std::string encode_for_file(std::string_view utf8_text) {
    if (auto narrow = utf8_to_cp1252(utf8_text)) {
        return std::move(*narrow);
    }
    std::string out(utf8_bom);
    out += utf8_text;
    return out;
}

std::optional<std::string>
replace_file_atomic(const fs::path& path,
                    const std::function<std::optional<std::string>(const fs::path&)>& write) {
    const fs::path target = follow_links(path);
    remove_stale_temporaries(target);
    const auto temporary = temporary_sibling(target);
    const auto failure = [&](const std::string& why) {
        std::error_code ignored;
        fs::remove(temporary, ignored);
        return std::optional<std::string>("cannot write \"" + path.string() + "\": " + why);
    };
    if (!create_private_file(temporary)) {
        return failure("the folder cannot be written to or does not exist");
    }
    if (const auto why = write(temporary)) {
        return failure(*why);
    }
    if (!sync_file(temporary)) {
        return failure("the data could not be flushed to the disk");
    }
    take_over_permissions(temporary, target);
    std::error_code error;
    fs::rename(temporary, target, error);
    if (error) {
        return failure(error.message());
    }
    sync_folder(target.parent_path());
    return std::nullopt;
}

std::optional<std::string> write_file_atomic(const fs::path& path,
                                             const std::function<void(std::ostream&)>& produce) {
    return replace_file_atomic(path, [&](const fs::path& temporary) -> std::optional<std::string> {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) {
            return "the folder cannot be written to or does not exist";
        }
        try {
            produce(out);
        } catch (const std::exception& error) {
            return error.what();
        }
        out.flush();
        if (!out) {
            return "write error (disk full or file too large?)";
        }
        return std::nullopt;
    });
}

std::optional<std::string> write_text_file_atomic(const fs::path& path,
                                                  const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines) {
        text += line;
        text += "\r\n";
    }
    const auto bytes = encode_for_file(text);
    return write_file_atomic(path, [&](std::ostream& out) { out << bytes; });
}

} // namespace velaqua
