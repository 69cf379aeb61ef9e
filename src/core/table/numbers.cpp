#include "table/numbers.hpp"

#include "base/diagnostics.hpp"
#include "base/messages.hpp"
#include "base/plain_text.hpp"
#include "table/decimal_separator.hpp"
#include "table/text_fields.hpp"

#include <algorithm>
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
    // The calculation pass reads thousands of cells: work on views and a stack buffer and
    // never allocate unless a conversion fails.
    const char sep = separateur_decimal();
    // The first mark of the other kind in the whole text reads as the locale separator; any
    // further one ends the number.
    const std::size_t localised_at = text.find(sep == '.' ? ',' : '.');
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) {
        return 0;
    }
    const auto last = text.find_last_not_of(' ');
    std::size_t i = first;
    if (text[i] == '<') {
        ++i;
    }
    const auto char_at = [&](std::size_t k) { return k == localised_at ? sep : text[k]; };

    std::array<char, 64> plain; // NOLINT(cppcoreguidelines-pro-type-member-init)
    std::size_t length = 0;
    for (; i <= last && is_number_char(char_at(i), sep); ++i) {
        if (length == plain.size()) {
            break;
        }
        const char c = char_at(i);
        plain[length++] = c == sep ? '.' : c;
    }
    const std::string_view prefix(plain.data(), length);
    if (prefix.empty() || prefix == "+" || prefix == "-" || prefix == "E" || prefix == ".") {
        return 0;
    }
    if (auto value = convert_whole(prefix); value && i <= last + 1 && length < plain.size()) {
        return *value;
    }
    std::string shown(prefix);
    std::replace(shown.begin(), shown.end(), '.', sep);
    constexpr int message_not_numeric = 1249;
    report_diagnostic(Severity::warning,
                      "EConvertError\n\r'" + shown + "' " + message(message_not_numeric));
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
    return digits_value(text);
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
    // Every calculated cell of a pass goes through here: the text is laid out in a stack
    // buffer from one conversion in the common case, and the result is allocated once.
    decimals = std::clamp(decimals, 0, 40);
    if (x == 0) {
        x = 0; // no "-0.000" for a negative zero
    }
    if (!std::isfinite(x)) {
        return {};
    }
    int significant = std::clamp(width, 1, 17);
    if (x < 0) {
        ++width;
        ++significant;
    }
    std::array<char, 64> converted; // NOLINT(cppcoreguidelines-pro-type-member-init)
    const auto scientific = std::to_chars(converted.data(), converted.data() + converted.size(), x,
                                          std::chars_format::scientific, significant - 1);
    const std::string_view whole(converted.data(),
                                 static_cast<std::size_t>(scientific.ptr - converted.data()));
    const auto e_at = whole.find('e');
    const std::string_view mantissa = whole.substr(0, e_at);
    int exponent = 0;
    const char* exponent_digits = whole.data() + e_at + 1;
    exponent_digits += *exponent_digits == '+' ? 1 : 0;
    std::from_chars(exponent_digits, whole.data() + whole.size(), exponent);

    const char sep = separateur_decimal();
    std::array<char, 400> out; // NOLINT(cppcoreguidelines-pro-type-member-init)
    std::size_t length = 0;
    const auto put = [&](char c) { out[length++] = c == '.' ? sep : c; };
    const auto finish = [&] {
        const auto missing = std::max(width - static_cast<int>(length), 0);
        std::string text(static_cast<std::size_t>(2 * missing), ' ');
        text.append(out.data(), length);
        return text;
    };

    if (exponent + 1 > significant) {
        // The integer part needs more digits than the precision: "1.23E+03".
        for (const char c : mantissa) {
            put(c);
        }
        put('E');
        put(exponent < 0 ? '-' : '+');
        const int magnitude = std::abs(exponent);
        if (magnitude < 10) {
            put('0');
        }
        const auto digits = std::to_chars(out.data() + length, out.data() + out.size(), magnitude);
        length = static_cast<std::size_t>(digits.ptr - out.data());
        return finish();
    }
    const int available = significant - (exponent + 1);
    if (decimals < available) {
        // Fewer decimals than the significant digits allow: round at the last decimal.
        const auto fixed = std::to_chars(converted.data(), converted.data() + converted.size(), x,
                                         std::chars_format::fixed, decimals);
        for (const char* c = converted.data(); c < fixed.ptr; ++c) {
            put(*c);
        }
        return finish();
    }
    // Lay the significant digits out around the decimal separator.
    std::array<char, 24> digits; // NOLINT(cppcoreguidelines-pro-type-member-init)
    std::size_t digit_count = 0;
    for (const char c : mantissa) {
        if (c == '-') {
            put('-');
        } else if (c != '.') {
            digits[digit_count++] = c;
        }
    }
    std::size_t next_digit = 0;
    if (exponent >= 0) {
        for (; next_digit <= static_cast<std::size_t>(exponent); ++next_digit) {
            put(digits[next_digit]);
        }
    } else {
        put('0');
    }
    if (decimals > 0) {
        put('.');
        for (int zero = 0; zero < -exponent - 1; ++zero) {
            put('0');
        }
        for (; next_digit < digit_count; ++next_digit) {
            put(digits[next_digit]);
        }
        for (int zero = available; zero < decimals; ++zero) {
            put('0');
        }
    }
    return finish();
}

std::optional<long long> checked_round(double x) {
    // -2^63 is a long long, 2^63 is not; NaN fails both comparisons.
    constexpr double limit = 0x1p63;
    if (!(x >= -limit && x < limit)) {
        return std::nullopt;
    }
    return std::llround(x);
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
