#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace velaqua {

/// Removes trailing, then leading spaces (tabs stay).
std::string ote_espaces(std::string_view text);

/// Removes every space and tab.
std::string sans_blancs(std::string_view text);

/// Field n (1-based) of a text cut by a one-character separator; runs of separators count as
/// one, and the field is trimmed of spaces. A text made only of nothing gives the visible
/// misuse marker "_extraitUTIL<text>".
std::string champ(std::string_view text, int n, char separateur);

/// Like `champ`, but empty fields count.
std::string champ_strict(std::string_view text, int n, char separateur);

/// Field n of a multi-field "|" cell; n = 1 is the value the user entered.
std::string champ_cellule(std::string_view cell, int n);

/// Appends / prepends two spaces per character missing to reach `width` characters (two
/// spaces are about one digit wide in the table's proportional font).
std::string complete_droite(std::string_view text, int width);
std::string complete_gauche(std::string_view text, int width);

/// Pads a number text so the decimal separators of a column line up at `position`.
std::string aligne_decimale(std::string_view text, int position);

struct Date {
    int year = 0;
    int month = 0;
    int day = 0;
    friend bool operator==(const Date&, const Date&) = default;
};

/// "yyyy-mm-dd" when the text holds "-", "d/m/yyyy" otherwise; nothing when the text is not
/// a valid date.
std::optional<Date> lire_date(std::string_view text);

/// Days since 1899-12-30, the usual serial day number of spreadsheets.
double date_serial(const Date& date);

std::string texte_bool(bool value);

/// True only for the exact text "true".
bool lire_bool(std::string_view text);

struct Rgb {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

/// Perceived brightness of a colour; text on a fill is black when it is at least 130.
int luminance(Rgb colour);

} // namespace velaqua
