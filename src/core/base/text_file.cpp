#include "base/text_file.hpp"

#include "base/text_codec.hpp"

#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>
#include <system_error>
#include <unistd.h>

namespace velaqua {

namespace fs = std::filesystem;

namespace {
constexpr std::string_view utf8_bom = "\xEF\xBB\xBF";

/// Flushes a written file to the disk so that the rename below never publishes a file
/// whose content is still only in the page cache.
bool sync_file(const fs::path& path) {
    FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        return false;
    }
    const bool ok = ::fsync(fileno(file)) == 0;
    std::fclose(file);
    return ok;
}

fs::path temporary_sibling(const fs::path& path) {
    std::random_device seed;
    std::mt19937_64 generator(seed());
    auto name = "." + path.filename().string() + ".tmp" + std::to_string(generator() % 1000000);
    return path.parent_path() / name;
}
} // namespace

DecodedText decode_text(std::string_view bytes) {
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
    std::ostringstream buffer;
    buffer << in.rdbuf();
    if (in.bad()) {
        return std::nullopt;
    }
    return decode_text(buffer.str());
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

std::optional<std::string> write_file_atomic(const fs::path& path,
                                             const std::function<void(std::ostream&)>& produce) {
    const auto temporary = temporary_sibling(path);
    const auto failure = [&](const std::string& why) {
        std::error_code ignored;
        fs::remove(temporary, ignored);
        return std::optional<std::string>("cannot write \"" + path.string() + "\": " + why);
    };
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) {
            return failure("the folder cannot be written to or does not exist");
        }
        try {
            produce(out);
        } catch (const std::exception& error) {
            return failure(error.what());
        }
        out.flush();
        if (!out) {
            return failure("write error (disk full?)");
        }
    }
    if (!sync_file(temporary)) {
        return failure("the data could not be flushed to the disk");
    }
    std::error_code error;
    fs::rename(temporary, path, error);
    if (error) {
        return failure(error.message());
    }
    return std::nullopt;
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
