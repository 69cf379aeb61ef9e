#pragma once

#include <string>
#include <string_view>

namespace velaqua {

/// The text without its leading and trailing spaces (tabs and other blanks are kept).
std::string trim_spaces(std::string_view text);

/// The text with the first `mark` in it replaced by `value` (unchanged without one).
std::string replace_first(std::string text, std::string_view mark, std::string_view value);

/// The number its digits make, every other character skipped ("n° 12a" → 12); 0 without a
/// digit. It saturates at the largest int, so an absurd number names nothing instead of
/// wrapping onto a real row or message.
int digits_value(std::string_view text);

} // namespace velaqua
