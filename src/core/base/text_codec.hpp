#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace velaqua {

/// Appends the UTF-8 bytes of one code point.
void append_utf8(std::string& out, char32_t code_point);

/// UTF-16 bytes (without their byte-order mark) to UTF-8. Unpaired surrogates and a final odd
/// byte become U+FFFD, so nothing is silently dropped.
std::string utf16_to_utf8(std::string_view bytes, bool big_endian);

/// True when the bytes are well-formed UTF-8.
bool is_valid_utf8(std::string_view bytes);

/// Windows-1252 bytes to UTF-8 (the five unassigned bytes map to U+FFFD).
std::string cp1252_to_utf8(std::string_view bytes);

/// UTF-8 to Windows-1252, or nothing when a character has no Windows-1252 byte.
std::optional<std::string> utf8_to_cp1252(std::string_view text);
/// The same conversion done in the text's own memory (for texts of hundreds of megabytes);
/// false, and the text untouched, when a character has no Windows-1252 byte.
bool utf8_to_cp1252_in_place(std::string& text);

/// Number of characters (code points) of a UTF-8 text; stray bytes count one each.
std::size_t utf8_length(std::string_view text);

/// The first `characters` characters of a UTF-8 text (never a cut character).
std::string utf8_prefix(std::string_view text, std::size_t characters);

/// A piece of outside input fit to be quoted in a message: at most `characters` characters,
/// followed by "…" when cut, so that a 10 MiB line never floods a report.
std::string excerpt(std::string_view text, std::size_t characters = 40);

} // namespace velaqua
