#include "io/vlq_row.hpp"

namespace velaqua {

namespace {
bool needs_quotes(std::string_view cell) {
    for (const char c : cell) {
        if (c == '"' || c == ',' || detail::blanc_vlq(c)) {
            return true;
        }
    }
    return false;
}
} // namespace

void ajouter_ligne_vlq(std::string& out, std::span<const std::string> cells) {
    if (cells.size() == 1 && cells.front().empty()) {
        out += "\"\"";
        return;
    }
    bool first = true;
    for (const auto& cell : cells) {
        if (!first) {
            out += ',';
        }
        first = false;
        if (!needs_quotes(cell)) {
            out += cell;
            continue;
        }
        out += '"';
        for (const char c : cell) {
            if (c == '"') {
                out += "\"\"";
            } else if (c == '\r' || c == '\n') {
                out += ' ';
            } else {
                out += c;
            }
        }
        out += '"';
    }
}

std::string ecrire_ligne_vlq(std::span<const std::string> cells) {
    std::string out;
    ajouter_ligne_vlq(out, cells);
    return out;
}

std::vector<std::string> lire_ligne_vlq(std::string_view line) {
    std::vector<std::string> fields;
    lire_ligne_vlq(line, [&](int, std::string field) { fields.push_back(std::move(field)); });
    return fields;
}

namespace detail {
std::string lire_champ_vlq(std::string_view line, std::size_t& i) {
    std::string field;
    if (line[i] == '"') {
        ++i;
        while (i < line.size()) {
            const char c = line[i++];
            if (c != '"') {
                field += c;
            } else if (i < line.size() && line[i] == '"') {
                field += '"';
                ++i;
            } else {
                break;
            }
        }
        return field;
    }
    const std::size_t start = i;
    while (i < line.size() && !blanc_vlq(line[i]) && line[i] != ',') {
        ++i;
    }
    return std::string(line.substr(start, i - start));
}
} // namespace detail

} // namespace velaqua
