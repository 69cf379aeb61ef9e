#include "io/workbook/cell_text.hpp"

#include <array>
#include <charconv>
#include <cmath>

namespace velaqua {
namespace {

std::string general_text(double value, int precision) {
    std::array<char, 64> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                      std::chars_format::general, precision);
    return {buffer.data(), result.ptr};
}

struct CivilDate {
    long long year;
    unsigned month;
    unsigned day;
};

// Days since 1970-01-01 to a proleptic Gregorian date (H. Hinnant's algorithm).
CivilDate civil_from_days(long long z) {
    z += 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long y = static_cast<long long>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    return {y + (m <= 2 ? 1 : 0), m, d};
}

std::string zero_padded(const std::string& digits, std::size_t width) {
    std::string out(digits.size() < width ? width - digits.size() : 0, '0');
    out += digits;
    return out;
}

std::string two_digits(long long v) {
    return zero_padded(std::to_string(v), 2);
}

std::string date_text(const CivilDate& d) {
    return two_digits(d.day) + "/" + two_digits(d.month) + "/" +
           zero_padded(std::to_string(d.year), 4);
}

std::string time_text(long long seconds) {
    return two_digits(seconds / 3600) + ":" + two_digits(seconds / 60 % 60) + ":" +
           two_digits(seconds % 60);
}

bool parse_int(std::string_view text, int& out) {
    if (text.empty()) {
        return false;
    }
    const auto* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc{} && ptr == end;
}

char lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

/// A stored number text that already reads as its general display: plain digits, at most 15
/// significant, no trailing fractional zero, no exponent, and not below 1E-04 (where the
/// display switches to an exponent). Spares the conversion for most cells.
bool is_general_text(std::string_view text) {
    std::size_t i = text.empty() || text.front() != '-' ? 0 : 1;
    const std::size_t int_start = i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
        ++i;
    }
    const std::size_t int_digits = i - int_start;
    if (int_digits == 0 || (int_digits > 1 && text[int_start] == '0')) {
        return false;
    }
    const bool zero_int = int_digits == 1 && text[int_start] == '0';
    if (i == text.size()) {
        return int_digits <= 15 && !(zero_int && int_start == 1);
    }
    if (text[i] != '.' || i + 1 == text.size()) {
        return false;
    }
    ++i;
    const std::size_t frac_start = i;
    std::size_t leading_zeros = 0;
    while (i < text.size() && text[i] == '0') {
        ++i;
    }
    leading_zeros = i - frac_start;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
        ++i;
    }
    if (i != text.size() || text.back() == '0') {
        return false;
    }
    const std::size_t frac_digits = text.size() - frac_start;
    const std::size_t significant =
        zero_int ? frac_digits - leading_zeros : int_digits + frac_digits;
    return significant <= 15 && (!zero_int || leading_zeros <= 3);
}

} // namespace

std::optional<double> lire_double(std::string_view text) {
    double value = 0;
    const auto* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc{} || ptr != end || text.empty()) {
        return std::nullopt;
    }
    return value;
}

std::string texte_nombre_cellule(std::string_view stored, double value) {
    return is_general_text(stored) ? std::string(stored) : texte_nombre_classeur(value);
}

std::string texte_nombre_classeur(double value) {
    if (!std::isfinite(value)) {
        return "#NOMBRE!";
    }
    if (value == 0) {
        return "0";
    }
    // %g drops trailing zeros, so 15 significant digits give the shortest text of the
    // rounded value: 0.1 and 0.30000000000000004 read "0.1" and "0.3".
    std::string text = general_text(value, 15);
    const auto e = text.find('e');
    if (e != std::string::npos) {
        text[e] = 'E';
    }
    return text;
}

std::optional<std::string> texte_date_classeur(double serial, bool date1904,
                                               NumberDisplay display) {
    if (!std::isfinite(serial) || serial < 0 || serial > 2958466.0) {
        return std::nullopt;
    }
    double day_number = std::floor(serial);
    // Rounded to the second; a time of 23:59:59.7 moves to the next day.
    auto seconds = static_cast<long long>(std::llround((serial - day_number) * 86400.0));
    if (seconds >= 86400) {
        seconds -= 86400;
        day_number += 1;
    }
    if (display == NumberDisplay::time) {
        return time_text(seconds);
    }
    auto days = static_cast<long long>(day_number);
    if (date1904) {
        days += 1462;
    } else if (days < 61) {
        // The 1900 system counts a 29 February 1900 that never was: serials before it are
        // one day early. Serial 0 shows as 00/01/1900 in the suites; it is kept as 30/12/1899.
        days += 1;
    }
    const CivilDate date = civil_from_days(days - 25569);
    if (date.year < 1 || date.year > 9999) {
        return std::nullopt;
    }
    std::string text = date_text(date);
    if (display == NumberDisplay::date_time && seconds != 0) {
        text += ' ';
        text += time_text(seconds);
    }
    return text;
}

std::optional<std::string> texte_date_iso(std::string_view iso) {
    if (iso.size() < 10 || iso[4] != '-' || iso[7] != '-') {
        return std::nullopt;
    }
    int year = 0;
    int month = 0;
    int day = 0;
    if (!parse_int(iso.substr(0, 4), year) || !parse_int(iso.substr(5, 2), month) ||
        !parse_int(iso.substr(8, 2), day) || month < 1 || month > 12 || day < 1 || day > 31) {
        return std::nullopt;
    }
    std::string text = two_digits(day) + "/" + two_digits(month) + "/" + std::to_string(year);
    if (iso.size() >= 19 && (iso[10] == 'T' || iso[10] == ' ')) {
        const std::string_view time = iso.substr(11, 8);
        if (time != "00:00:00") {
            text += ' ';
            text += time;
        }
    }
    return text;
}

std::optional<std::string> texte_duree_iso(std::string_view duration) {
    if (duration.substr(0, 2) != "PT") {
        return std::nullopt;
    }
    double hours = 0;
    double minutes = 0;
    double seconds = 0;
    std::string number;
    for (const char c : duration.substr(2)) {
        if ((c >= '0' && c <= '9') || c == '.') {
            number += c;
            continue;
        }
        const double v = number.empty() ? 0 : lire_double(number).value_or(0);
        number.clear();
        if (c == 'H') {
            hours = v;
        } else if (c == 'M') {
            minutes = v;
        } else if (c == 'S') {
            seconds = v;
        } else {
            return std::nullopt;
        }
    }
    const double total = hours * 3600 + minutes * 60 + seconds;
    if (!std::isfinite(total) || total < 0 || total > 1e9) {
        return std::nullopt;
    }
    return time_text(std::llround(total));
}

NumberDisplay affichage_format(std::string_view code) {
    bool date = false;
    bool time = false;
    bool month_or_minute = false;
    bool in_quotes = false;
    for (std::size_t i = 0; i < code.size(); ++i) {
        const char c = lower(code[i]);
        if (in_quotes) {
            in_quotes = c != '"';
            continue;
        }
        if (c == '"') {
            in_quotes = true;
        } else if (c == '\\' || c == '_' || c == '*') {
            ++i;
        } else if (c == '[') {
            // [h], [mm], [ss] are elapsed times; any other bracket is a colour, a condition or a
            // locale tag.
            const auto close = code.find(']', i);
            const std::string_view inside =
                code.substr(i + 1, close == std::string_view::npos ? 0 : close - i - 1);
            if (!inside.empty() &&
                (lower(inside[0]) == 'h' || lower(inside[0]) == 'm' || lower(inside[0]) == 's') &&
                inside.find_first_not_of("hHmMsS") == std::string_view::npos) {
                time = true;
            }
            if (close == std::string_view::npos) {
                break;
            }
            i = close;
        } else if (c == 'a' && (code.substr(i, 5) == "AM/PM" || code.substr(i, 5) == "am/pm")) {
            time = true;
            i += 4;
        } else if (c == 'd' || c == 'y') {
            date = true;
        } else if (c == 'm') {
            month_or_minute = true;
        } else if (c == 'h' || c == 's') {
            time = true;
        } else if (c == 'g' && code.substr(i, 7) == "General") {
            i += 6;
        } else if (c == ';') {
            break; // the positive section decides
        }
    }
    // "m" is the month next to days or years, the minutes next to hours or seconds.
    if (month_or_minute && !time) {
        date = true;
    }
    if (date && time) {
        return NumberDisplay::date_time;
    }
    if (date) {
        return NumberDisplay::date;
    }
    return time ? NumberDisplay::time : NumberDisplay::number;
}

NumberDisplay affichage_format_interne(int id) {
    if ((id >= 14 && id <= 17) || (id >= 27 && id <= 31) || (id >= 34 && id <= 36) ||
        (id >= 50 && id <= 58)) {
        return NumberDisplay::date;
    }
    if (id == 22) {
        return NumberDisplay::date_time;
    }
    if ((id >= 18 && id <= 21) || id == 32 || id == 33 || (id >= 45 && id <= 47)) {
        return NumberDisplay::time;
    }
    return NumberDisplay::number;
}

std::optional<CellReference> lire_reference(std::string_view text) {
    std::size_t i = 0;
    if (i < text.size() && text[i] == '$') {
        ++i;
    }
    long long column = 0;
    const std::size_t letters_start = i;
    while (i < text.size() &&
           ((text[i] >= 'A' && text[i] <= 'Z') || (text[i] >= 'a' && text[i] <= 'z'))) {
        column = column * 26 + (lower(text[i]) - 'a' + 1);
        if (column > 1'000'000) {
            return std::nullopt;
        }
        ++i;
    }
    if (i == letters_start) {
        return std::nullopt;
    }
    if (i < text.size() && text[i] == '$') {
        ++i;
    }
    int row = 0;
    if (!parse_int(text.substr(i), row) || row < 1) {
        return std::nullopt;
    }
    return CellReference{row, static_cast<int>(column)};
}

} // namespace velaqua
