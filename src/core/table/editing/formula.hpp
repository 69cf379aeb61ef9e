#pragma once

#include <string>
#include <string_view>

namespace velaqua {

/// Evaluates the short arithmetic a cell may hold. The operators are applied by kind, not by
/// the usual precedence: every "*" first, then every "/", then "+", then "-", each time the
/// first one of its kind, so "8/2*2" gives 2 and "10-2+3" gives 5. A sign at the start or
/// right after an operator belongs to its number. An operand that is not a number is reported
/// ("Nombre <x> non valide") and counts as 0; an empty operand counts as 0 and ends the
/// evaluation.
double evaluer_expression(std::string_view text);

/// What an entry typed into a computed column becomes in the cell:
/// - a number or expression followed by "m" or "M" is taken as mmol/L and converted to mg/L
///   with the column's molar mass (`masse_molaire` 0: left as the number);
/// - a number or expression is evaluated;
/// - anything else (a word, a date, an empty text) is kept as typed.
/// Numbers are written in the general format with the locale decimal separator.
std::string traite_formule(std::string_view text, double masse_molaire);

} // namespace velaqua
