#include "table/text_fields.hpp"

#include "base/plain_text.hpp"
#include "base/text_codec.hpp"
#include "table/decimal_separator.hpp"

#include <charconv>
#include <chrono>
#include <cmath>

namespace velaqua {

namespace {

std::string field_between_separators(std::string s, int n, char separator) {
    if (s.front() != separator) {
        s.insert(s.begin(), separator);
    }
    if (s.back() != separator) {
        s.push_back(separator);
    }
    if (n < 1) {
        return {};
    }
    std::size_t start = 0;
    for (int k = 0; k < n; ++k) {
        start = s.find(separator, k == 0 ? 0 : start + 1);
        if (start == std::string::npos) {
            return {};
        }
    }
    const auto end = s.find(separator, start + 1);
    if (end == std::string::npos) {
        return {};
    }
    return ote_espaces(std::string_view(s).substr(start + 1, end - start - 1));
}

std::optional<int> parse_int(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) {
        return std::nullopt;
    }
    return value;
}

} // namespace

std::string ote_espaces(std::string_view text) {
    return trim_spaces(text);
}

std::string sans_blancs(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        if (c != ' ' && c != '\t') {
            out += c;
        }
    }
    return out;
}

std::string champ(std::string_view text, int n, char separateur) {
    std::string collapsed;
    collapsed.reserve(text.size() + 2);
    for (const char c : text) {
        if (c == separateur && !collapsed.empty() && collapsed.back() == separateur) {
            continue;
        }
        collapsed += c;
    }
    if (collapsed.empty()) {
        return "_extraitUTIL<" + std::string(text) + ">";
    }
    return field_between_separators(std::move(collapsed), n, separateur);
}

std::string champ_strict(std::string_view text, int n, char separateur) {
    if (text.empty()) {
        return "_extraitUTIL<>";
    }
    return field_between_separators(std::string(text), n, separateur);
}

std::string champ_cellule(std::string_view cell, int n) {
    // Same result as champ(cell + " ", n, '|'), without building the copies: empty pieces
    // between separators do not count, and the last piece always does (it holds the space).
    int field = 0;
    std::size_t start = 0;
    while (true) {
        const auto bar = cell.find('|', start);
        const bool last = bar == std::string_view::npos;
        const auto piece = cell.substr(start, last ? std::string_view::npos : bar - start);
        if (!piece.empty() || last) {
            if (++field == n) {
                return ote_espaces(piece);
            }
        }
        if (last) {
            return {};
        }
        start = bar + 1;
    }
}

std::string complete_droite(std::string_view text, int width) {
    std::string out(text);
    const auto length = static_cast<int>(utf8_length(text));
    if (length < width) {
        const int missing = width - length;
        out.append(2 * static_cast<std::size_t>(missing), ' ');
    }
    return out;
}

std::string complete_gauche(std::string_view text, int width) {
    const auto length = static_cast<int>(utf8_length(text));
    std::string out;
    if (length < width) {
        const int missing = width - length;
        out.append(2 * static_cast<std::size_t>(missing), ' ');
    }
    out += text;
    return out;
}

std::string aligne_decimale(std::string_view text, int position) {
    const auto at = text.find(separateur_decimal());
    if (at == std::string_view::npos) {
        return complete_gauche(text, position);
    }
    const auto p = static_cast<int>(utf8_length(text.substr(0, at))) + 1;
    std::string out;
    if (p <= position) {
        const int missing = position - p + 1;
        out.append(2 * static_cast<std::size_t>(missing), ' ');
    }
    out += text;
    return out;
}

std::optional<Date> lire_date(std::string_view text) {
    const std::string trimmed = ote_espaces(text);
    const bool iso = trimmed.find('-') != std::string::npos;
    const char separator = iso ? '-' : '/';
    std::optional<int> parts[3];
    std::size_t start = 0;
    for (int k = 0; k < 3; ++k) {
        const auto end = k < 2 ? trimmed.find(separator, start) : trimmed.size();
        if (end == std::string::npos) {
            return std::nullopt;
        }
        parts[k] = parse_int(std::string_view(trimmed).substr(start, end - start));
        if (!parts[k]) {
            return std::nullopt;
        }
        start = end + 1;
    }
    const Date date =
        iso ? Date{*parts[0], *parts[1], *parts[2]} : Date{*parts[2], *parts[1], *parts[0]};
    const std::chrono::year_month_day ymd{std::chrono::year(date.year),
                                          std::chrono::month(static_cast<unsigned>(date.month)),
                                          std::chrono::day(static_cast<unsigned>(date.day))};
    if (date.month < 1 || date.day < 1 || date.year < 1 || date.year > 9999 || !ymd.ok()) {
        return std::nullopt;
    }
    return date;
}

double date_serial(const Date& date) {
    using namespace std::chrono;
    const sys_days day = year_month_day{year(date.year), month(static_cast<unsigned>(date.month)),
                                        std::chrono::day(static_cast<unsigned>(date.day))};
    const sys_days origin = year_month_day{year(1899), month(12), std::chrono::day(30)};
    return static_cast<double>((day - origin).count());
}

std::string texte_bool(bool value) {
    return value ? "true" : "false";
}

bool lire_bool(std::string_view text) {
    return text == "true";
}

int luminance(Rgb colour) {
    const double r = colour.r;
    const double g = colour.g;
    const double b = colour.b;
    return static_cast<int>(std::lround(std::sqrt(0.241 * r * r + 0.691 * g * g + 0.068 * b * b)));
}

} // namespace velaqua
