#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace velaqua {

/// How a number cell is shown, as decided by its number format.
enum class NumberDisplay { number, date, time, date_time };

/// The whole text as a number written with a decimal point, whatever the C locale says (the
/// desktop program runs under the user's locale). Nothing for anything else.
std::optional<double> lire_double(std::string_view text);

/// A number as a spreadsheet shows it in its general format: at most 15 significant digits,
/// the shortest text that reads back as the same rounded value, "." as decimal mark and an
/// upper-case exponent ("0.1", "1E-05"), so no binary noise such as 0.1000000000000000055.
std::string texte_nombre_classeur(double value);

/// The same for a number stored as text in a file, reusing that text when it already is the
/// general display (most cells), which spares a conversion per cell.
std::string texte_nombre_cellule(std::string_view stored, double value);

/// A date serial (days since 1899-12-30, or since 1904-01-01 when `date1904`) as "dd/mm/yyyy",
/// "hh:mm:ss" or "dd/mm/yyyy hh:mm:ss". Serials outside years 1..9999 give nothing.
std::optional<std::string> texte_date_classeur(double serial, bool date1904, NumberDisplay display);

/// An ISO date or date-time ("2024-03-12", "2024-03-12T10:30:00") as "dd/mm/yyyy" with
/// " hh:mm:ss" appended when the time is not midnight; nothing when it is not such a text.
std::optional<std::string> texte_date_iso(std::string_view iso);

/// An ISO duration of a time cell ("PT10H30M00S") as "hh:mm:ss".
std::optional<std::string> texte_duree_iso(std::string_view duration);

/// Whether a number format code shows dates or times: date letters outside quoted text,
/// escapes and bracketed locale or colour tags.
NumberDisplay affichage_format(std::string_view format_code);

/// The display of the built-in number formats of the OOXML and BIFF files.
NumberDisplay affichage_format_interne(int format_id);

struct CellReference {
    int row = 0;
    int column = 0;
};

/// "B12" → row 12, column 2; "$B$12" is accepted. Nothing for anything else or out of the
/// 32-bit range.
std::optional<CellReference> lire_reference(std::string_view text);

} // namespace velaqua
