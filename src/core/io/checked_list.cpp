#include "io/checked_list.hpp"

#include "base/text_file.hpp"
#include "table/numbers.hpp"

#include <algorithm>

namespace velaqua {

namespace {

std::string trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) {
        return {};
    }
    return std::string(text.substr(first, text.find_last_not_of(" \t\r") - first + 1));
}

} // namespace

std::vector<std::string> CheckedList::choisis() const {
    std::vector<std::string> result;
    for (std::size_t i = 0; i < headers.size() && i < checked.size(); ++i) {
        if (checked[i] && !headers[i].empty()) {
            result.push_back(headers[i]);
        }
    }
    return result;
}

std::vector<std::string> lire_texte_virgules(std::string_view line) {
    std::vector<std::string> items;
    std::string item;
    bool quoted = false;
    bool was_quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted) {
            if (c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
                item += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                item += c;
            }
        } else if (c == '"') {
            quoted = true;
            was_quoted = true;
        } else if (c == ',') {
            items.push_back(was_quoted ? item : trimmed(item));
            item.clear();
            was_quoted = false;
        } else {
            item += c;
        }
    }
    if (!line.empty()) {
        items.push_back(was_quoted ? item : trimmed(item));
    }
    return items;
}

std::string texte_virgules(const std::vector<std::string>& items) {
    std::string line;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const std::string& item = items[i];
        if (i > 0) {
            line += ',';
        }
        // Quoted when it holds what an unquoted item loses or splits at: blanks, tabs, commas.
        if (item.find_first_of(" \t,\"") == std::string::npos && !item.empty()) {
            line += item;
            continue;
        }
        line += '"';
        for (const char c : item) {
            line += c == '"' ? std::string("\"\"") : std::string(1, c);
        }
        line += '"';
    }
    return line;
}

CheckedList lire_liste_cochee_texte(std::string_view text) {
    CheckedList list;
    const auto lines = split_lines(text);
    if (lines.size() > 3) {
        list.headers = lire_texte_virgules(lines[3]);
    }
    list.checked.assign(list.headers.size(), false);
    if (!lines.empty()) {
        list.valeur = std::clamp(lire_entier(lines[0]), 0, 99);
    }
    if (lines.size() > 4) {
        const auto marks = lire_texte_virgules(lines[4]);
        for (std::size_t i = 0; i < marks.size() && i < list.checked.size(); ++i) {
            list.checked[i] = marks[i] == "x";
        }
    }
    return list;
}

std::string texte_liste_cochee(const CheckedList& list) {
    std::vector<std::string> marks;
    for (std::size_t i = 0; i < list.headers.size(); ++i) {
        marks.emplace_back(i < list.checked.size() && list.checked[i] ? "x" : "");
    }
    return std::to_string(list.valeur) + "\r\n" + std::to_string(list.headers.size()) +
           "\r\n2\r\n" + texte_virgules(list.headers) + "\r\n" + texte_virgules(marks) + "\r\n";
}

std::optional<CheckedList> lire_liste_cochee(const std::filesystem::path& path) {
    const auto text = read_text_file(path);
    if (!text) {
        return std::nullopt;
    }
    return lire_liste_cochee_texte(text->text);
}

} // namespace velaqua
