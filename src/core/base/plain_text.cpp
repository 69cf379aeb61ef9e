#include "base/plain_text.hpp"

#include <limits>

namespace velaqua {

std::string trim_spaces(std::string_view text) {
    const auto last = text.find_last_not_of(' ');
    if (last == std::string_view::npos) {
        return {};
    }
    text = text.substr(0, last + 1);
    return std::string(text.substr(text.find_first_not_of(' ')));
}

std::string replace_first(std::string text, std::string_view mark, std::string_view value) {
    if (const auto at = text.find(mark); at != std::string::npos) {
        text.replace(at, mark.size(), value);
    }
    return text;
}

int digits_value(std::string_view text) {
    long long value = 0;
    bool any_digit = false;
    for (const char c : text) {
        if (c < '0' || c > '9') {
            continue;
        }
        any_digit = true;
        value = value * 10 + (c - '0');
        if (value > std::numeric_limits<int>::max()) {
            return std::numeric_limits<int>::max();
        }
    }
    return any_digit ? static_cast<int>(value) : 0;
}

} // namespace velaqua
