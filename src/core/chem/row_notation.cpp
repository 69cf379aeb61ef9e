#include "chem/row_notation.hpp"

namespace velaqua {

namespace {

bool is_blank(char c) {
    return static_cast<unsigned char>(c) <= ' ';
}

} // namespace

std::vector<std::string> lire_ligne_virgules(std::string_view line) {
    std::vector<std::string> cells;
    std::size_t p = 0;
    const std::size_t n = line.size();
    auto skip_blanks = [&] {
        while (p < n && is_blank(line[p])) {
            ++p;
        }
    };
    skip_blanks();
    while (p < n) {
        std::string cell;
        if (line[p] == '"') {
            ++p;
            while (p < n) {
                if (line[p] == '"') {
                    if (p + 1 < n && line[p + 1] == '"') {
                        cell += '"';
                        p += 2;
                        continue;
                    }
                    ++p;
                    break;
                }
                cell += line[p++];
            }
        } else {
            const std::size_t start = p;
            while (p < n && !is_blank(line[p]) && line[p] != ',') {
                ++p;
            }
            cell.assign(line.substr(start, p - start));
        }
        cells.push_back(std::move(cell));
        skip_blanks();
        if (p < n && line[p] == ',') {
            ++p;
            if (p == n) {
                cells.emplace_back();
            }
            skip_blanks();
        }
    }
    return cells;
}

std::string ecrire_ligne_virgules(const std::vector<std::string>& cells) {
    std::string out;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (i > 0) {
            out += ',';
        }
        const std::string& cell = cells[i];
        bool quote = false;
        for (const char c : cell) {
            if (static_cast<unsigned char>(c) <= ' ' || c == ',' || c == '"') {
                quote = true;
                break;
            }
        }
        if (!quote) {
            out += cell;
            continue;
        }
        out += '"';
        for (const char c : cell) {
            if (c == '"') {
                out += '"';
            }
            out += c;
        }
        out += '"';
    }
    return out;
}

} // namespace velaqua
