#include "base/text_codec.hpp"

#include <array>
#include <cstdint>
#include <cstring>

namespace velaqua {

namespace {

// Code points of bytes 0x80..0x9F in Windows-1252; 0 marks the five unassigned bytes.
constexpr std::array<char32_t, 32> high_control_block = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

/// The length of the run of ASCII bytes (below 0x80) that starts at `i`: texts are mostly
/// ASCII, and a run is copied or skipped eight bytes at a time.
std::size_t ascii_run(std::string_view s, std::size_t i) {
    constexpr std::uint64_t high_bits = 0x8080808080808080U;
    const std::size_t start = i;
    for (; i + 8 <= s.size(); i += 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, s.data() + i, sizeof word);
        if ((word & high_bits) != 0) {
            break;
        }
    }
    while (i < s.size() && static_cast<unsigned char>(s[i]) < 0x80) {
        ++i;
    }
    return i - start;
}

} // namespace

void append_utf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

namespace {

/// Decodes one UTF-8 sequence at `i`; returns its length, 0 when malformed.
std::size_t decode_utf8(std::string_view s, std::size_t i, char32_t& cp) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char lead = byte(i);
    std::size_t length = 0;
    if (lead < 0x80) {
        cp = lead;
        return 1;
    }
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        cp = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        cp = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        cp = lead & 0x07;
    } else {
        return 0;
    }
    if (i + length > s.size()) {
        return 0;
    }
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) {
            return 0;
        }
        cp = (cp << 6) | (byte(i + k) & 0x3F);
    }
    static constexpr std::array<char32_t, 5> smallest = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < smallest[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        return 0;
    }
    return length;
}

} // namespace

bool is_valid_utf8(std::string_view bytes) {
    for (std::size_t i = 0; i < bytes.size();) {
        i += ascii_run(bytes, i);
        if (i == bytes.size()) {
            break;
        }
        char32_t cp = 0;
        const auto length = decode_utf8(bytes, i, cp);
        if (length == 0) {
            return false;
        }
        i += length;
    }
    return true;
}

std::string utf16_to_utf8(std::string_view bytes, bool big_endian) {
    constexpr char32_t replacement = 0xFFFD;
    const auto unit_at = [&](std::size_t i) {
        const auto first = static_cast<unsigned char>(bytes[i]);
        const auto second = static_cast<unsigned char>(bytes[i + 1]);
        return big_endian ? char32_t((first << 8) | second) : char32_t((second << 8) | first);
    };
    std::string out;
    out.reserve(bytes.size() / 2 + bytes.size() / 8);
    std::size_t i = 0;
    for (; i + 1 < bytes.size(); i += 2) {
        const char32_t unit = unit_at(i);
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 3 < bytes.size()) {
            const char32_t low = unit_at(i + 2);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                append_utf8(out, 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
                i += 2;
                continue;
            }
        }
        append_utf8(out, unit >= 0xD800 && unit <= 0xDFFF ? replacement : unit);
    }
    if (i < bytes.size()) {
        append_utf8(out, replacement);
    }
    return out;
}

std::string cp1252_to_utf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 8);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const std::size_t run = ascii_run(bytes, i);
        out.append(bytes.substr(i, run));
        i += run;
        if (i == bytes.size()) {
            break;
        }
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (b < 0xA0) {
            const char32_t cp = high_control_block[b - 0x80];
            append_utf8(out, cp == 0 ? char32_t{0xFFFD} : cp);
        } else {
            append_utf8(out, b);
        }
    }
    return out;
}

namespace {

/// The Windows-1252 byte of a code point, or nothing when it has none.
std::optional<char> cp1252_byte(char32_t cp) {
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) {
        return static_cast<char>(cp);
    }
    for (std::size_t k = 0; k < high_control_block.size(); ++k) {
        if (high_control_block[k] == cp && cp != 0) {
            return static_cast<char>(0x80 + k);
        }
    }
    return std::nullopt;
}

/// Hands the Windows-1252 bytes of a UTF-8 text to `put` in order, in pieces (a run of ASCII
/// as it stands, one byte for any other character); stops at the first character without a
/// byte, or at malformed UTF-8, and returns false.
template <typename Put> bool narrow_utf8(std::string_view text, Put&& put) {
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t run = ascii_run(text, i);
        put(text.substr(i, run));
        i += run;
        if (i == text.size()) {
            break;
        }
        char32_t cp = 0;
        const auto length = decode_utf8(text, i, cp);
        if (length == 0) {
            return false;
        }
        i += length;
        const auto byte = cp1252_byte(cp);
        if (!byte) {
            return false;
        }
        put(std::string_view(&*byte, 1));
    }
    return true;
}

} // namespace

std::optional<std::string> utf8_to_cp1252(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    if (!narrow_utf8(text, [&out](std::string_view piece) { out.append(piece); })) {
        return std::nullopt;
    }
    return out;
}

bool utf8_to_cp1252_in_place(std::string& text) {
    if (!narrow_utf8(text, [](std::string_view) {})) {
        return false;
    }
    // Every character has its byte: the bytes are written over the text, never ahead of it.
    std::size_t written = 0;
    narrow_utf8(text, [&text, &written](std::string_view piece) {
        std::memmove(text.data() + written, piece.data(), piece.size());
        written += piece.size();
    });
    text.resize(written);
    return true;
}

std::size_t utf8_length(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size();) {
        char32_t cp = 0;
        const auto length = decode_utf8(text, i, cp);
        i += length == 0 ? 1 : length;
        ++count;
    }
    return count;
}

std::string utf8_prefix(std::string_view text, std::size_t characters) {
    std::size_t i = 0;
    for (std::size_t count = 0; count < characters && i < text.size(); ++count) {
        char32_t cp = 0;
        const auto length = decode_utf8(text, i, cp);
        i += length == 0 ? 1 : length;
    }
    return std::string(text.substr(0, i));
}

std::string excerpt(std::string_view text, std::size_t characters) {
    std::string cut = utf8_prefix(text, characters);
    if (cut.size() < text.size()) {
        cut += "\u2026";
    }
    return cut;
}

} // namespace velaqua
