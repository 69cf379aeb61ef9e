#include "table/numbers.hpp"

#include "base/diagnostics.hpp"
#include "table/decimal_separator.hpp"
#include "table/text_fields.hpp"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>

namespace velaqua {

namespace {

/// Replaces the first "." (or, failing that, the first ",") by the locale separator: the one
/// normalisation both number readers start with.
std::string with_first_separator_localised(std::string_view text) {
    const char sep = separateur_decimal();
    std::string s(text);
    if (const auto dot = s.find('.'); dot != std::string::npos && sep != '.') {
        s[dot] = sep;
    } else if (const auto comma = s.find(','); comma != std::string::npos && sep != ',') {
        s[comma] = sep;
    }
    return s;
}

bool is_number_char(char c, char sep) {
    return (c >= '0' && c <= '9') || c == '+' || c == '-' || c == 'E' || c == sep;
}

/// Strict conversion of a whole text ("." as the decimal mark); nothing when any character
/// is left over or the value is out of range.
std::optional<double> convert_whole(std::string_view text) {
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
            return std::nullopt;
        }
    }
    if (text.empty()) {
        return std::nullopt;
    }
    double value = 0;
    const auto* first = text.data();
    const auto* last = text.data() + text.size();
    const auto [end, error] = std::from_chars(first, last, value, std::chars_format::general);
    if (error != std::errc() || end != last) {
        return std::nullopt;
    }
    return value;
}

std::string localised(std::string text) {
    const char sep = separateur_decimal();
    if (sep != '.') {
        for (auto& c : text) {
            if (c == '.') {
                c = sep;
            }
        }
    }
    return text;
}

std::string pad_left_pairs(std::string text, int width) {
    const auto length = static_cast<int>(text.size());
    if (length < width) {
        text.insert(0, static_cast<std::size_t>(2 * (width - length)), ' ');
    }
    return text;
}

std::string to_chars_string(double x, std::chars_format format, int precision) {
    std::array<char, 400> buffer{};
    const auto [end, error] =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), x, format, precision);
    if (error != std::errc()) {
        return "0";
    }
    return {buffer.data(), end};
}

/// "1.5e-05" → "1.5E-5", "1e+20" → "1E20": the exponent style of the general float text.
std::string tidy_exponent(std::string text) {
    const auto e = text.find('e');
    if (e == std::string::npos) {
        return text;
    }
    std::string mantissa = text.substr(0, e);
    std::string exponent = text.substr(e + 1);
    std::string sign;
    if (!exponent.empty() && (exponent[0] == '+' || exponent[0] == '-')) {
        if (exponent[0] == '-') {
            sign = "-";
        }
        exponent.erase(0, 1);
    }
    const auto digits = exponent.find_first_not_of('0');
    exponent = digits == std::string::npos ? "0" : exponent.substr(digits);
    return mantissa + "E" + sign + exponent;
}

} // namespace

double lire_nombre(std::string_view text) {
    const char sep = separateur_decimal();
    std::string s = ote_espaces(with_first_separator_localised(text));
    if (!s.empty() && s.front() == '<') {
        s.erase(0, 1);
    }
    if (s.size() == 1 && s[0] == sep) {
        return 0;
    }
    std::size_t length = 0;
    while (length < s.size() && is_number_char(s[length], sep)) {
        ++length;
    }
    s.resize(length);
    if (s.empty() || s == "+" || s == "-" || s == "E") {
        return 0;
    }
    std::string plain = s;
    if (sep != '.') {
        for (auto& c : plain) {
            if (c == sep) {
                c = '.';
            }
        }
    }
    if (auto value = convert_whole(plain)) {
        return *value;
    }
    report_diagnostic(Severity::warning,
                      "EConvertError\n\r'" + s + "' n'est pas une valeur numérique correcte");
    return 0;
}

bool est_nombre(std::string_view text) {
    const char sep = separateur_decimal();
    const std::string s = ote_espaces(with_first_separator_localised(text));
    if (s.empty() || s == "-") {
        return false;
    }
    int slashes = 0;
    for (const char c : s) {
        if (c == '/') {
            ++slashes;
        } else if (c != '*' && !is_number_char(c, sep)) {
            return false;
        }
    }
    return slashes <= 1;
}

int lire_entier(std::string_view text) {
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

double champ_nombre(std::string_view text, int n, char separateur, double defaut) {
    std::string field = champ(text, n, separateur);
    for (auto& c : field) {
        if (c == ',') {
            c = '.';
        }
    }
    return convert_whole(field).value_or(defaut);
}

std::string format_fixe(int width, int decimals, double x) {
    if (decimals < 0) {
        decimals = 0;
    }
    int significant = std::max(width, 1);
    if (x < 0) {
        ++width;
        ++significant;
    }
    if (!std::isfinite(x)) {
        return pad_left_pairs(std::isnan(x) ? "NAN" : (x < 0 ? "-INF" : "INF"), width);
    }
    // The decimal exponent after rounding to the significant digits tells how many digits
    // the integer part needs.
    const std::string scientific =
        to_chars_string(x, std::chars_format::scientific, significant - 1);
    const int exponent = std::atoi(scientific.c_str() + scientific.find('e') + 1);
    std::string text;
    if (exponent + 1 > significant) {
        text = tidy_exponent(scientific);
        // Keep a signed, two-digit exponent ("1.23E+03") so the cell reads back as a number.
        const auto e = text.find('E');
        std::string digits = text.substr(e + 1);
        const bool negative = !digits.empty() && digits[0] == '-';
        if (negative) {
            digits.erase(0, 1);
        }
        if (digits.size() < 2) {
            digits.insert(0, "0");
        }
        text = text.substr(0, e + 1) + (negative ? "-" : "+") + digits;
    } else {
        const int rounding = std::min(decimals, significant - (exponent + 1));
        text = to_chars_string(x, std::chars_format::fixed, std::max(rounding, 0));
        if (decimals > 0) {
            if (rounding <= 0) {
                text += '.';
            }
            text.append(static_cast<std::size_t>(decimals - std::max(rounding, 0)), '0');
        }
    }
    return pad_left_pairs(localised(std::move(text)), width);
}

std::string nombre_texte(double x) {
    if (!std::isfinite(x)) {
        return std::isnan(x) ? "NAN" : (x < 0 ? "-INF" : "INF");
    }
    return tidy_exponent(to_chars_string(x, std::chars_format::general, 15));
}

std::string nombre_texte_local(double x) {
    return localised(nombre_texte(x));
}

std::string normalise_nombre(std::string_view text) {
    // Judge the text with every mark read as the decimal separator: a thousands-grouped
    // "1.234.567" is a number whatever the machine's locale.
    if (!est_nombre(separateur_local(text))) {
        return " ";
    }
    std::string s(text);
    const auto separators = s.find_first_of(".,");
    const auto last_separator = s.find_last_of(".,");
    std::size_t count = 0;
    for (const char c : s) {
        count += (c == '.' || c == ',') ? 1 : 0;
    }
    if (s.find('|') == std::string::npos && count > 1) {
        const char first = s[separators];
        const char last = s[last_separator];
        std::string cleaned;
        for (const char c : s) {
            const bool drop = first == last ? (c == '.' || c == ',') : c == first;
            if (!drop) {
                cleaned += c;
            }
        }
        s = std::move(cleaned);
    }
    return separateur_local(s);
}

std::string separateur_local(std::string_view text) {
    const char sep = separateur_decimal();
    std::string s(text);
    for (auto& c : s) {
        if (c == '.' || c == ',') {
            c = sep;
        }
    }
    return s;
}

std::string separateur_point(std::string_view text) {
    const char sep = separateur_decimal();
    std::string s(text);
    if (sep != '.') {
        for (auto& c : s) {
            if (c == sep) {
                c = '.';
            }
        }
    }
    return s;
}

double puissance(double base, double exponent) {
    if (!(base > 0)) {
        return 0;
    }
    const double result = std::pow(base, exponent);
    if (std::isinf(result)) {
        return std::numeric_limits<double>::max();
    }
    return result;
}

} // namespace velaqua
