#include "base/messages.hpp"

#include "base/plain_text.hpp"
#include "base/text_file.hpp"

namespace velaqua {

namespace {

/// The language files write a line break inside a message as the two characters "\n".
std::string with_line_breaks(std::string text) {
    for (auto at = text.find("\\n"); at != std::string::npos; at = text.find("\\n", at + 1)) {
        text.replace(at, 2, "\n");
    }
    return text;
}

} // namespace

MessageTable::MessageTable() : entries_{" "} {}

std::string MessageTable::message(int n) const {
    if (n < 0 || static_cast<std::size_t>(n) >= entries_.size()) {
        return "ww(" + std::to_string(n) + ")=?";
    }
    return entries_[static_cast<std::size_t>(n)];
}

void MessageTable::charger_texte(std::string_view text, bool standard, bool avec_numero) {
    if (standard) {
        entries_.assign(1, " ");
    }
    for (const auto raw : split_lines(text)) {
        const std::string line = trim_spaces(raw);
        if (line.empty() || line.front() == '\'') {
            continue;
        }
        const auto space = line.find(' ');
        std::string body =
            avec_numero ? line
                        : (space == std::string::npos ? std::string() : line.substr(space + 1));
        body = with_line_breaks(std::move(body));
        if (standard) {
            entries_.push_back(std::move(body));
            continue;
        }
        const int number = digits_value(line.substr(0, space));
        if (number >= 0 && static_cast<std::size_t>(number) < entries_.size()) {
            entries_[static_cast<std::size_t>(number)] = std::move(body);
        }
    }
}

MessageTable& messages() {
    static MessageTable table;
    return table;
}

std::string message(int n) {
    return messages().message(n);
}

} // namespace velaqua
