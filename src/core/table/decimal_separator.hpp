#pragma once

namespace velaqua {

/// The locale decimal separator ("." or ","), read once at start-up from the C library's
/// numeric locale and never changed by the program afterwards (tests set it directly).
char separateur_decimal();

/// Reads the separator from the environment's numeric locale (LC_ALL, LC_NUMERIC, LANG).
void init_separateur_decimal_from_locale();

void set_separateur_decimal(char separator);

} // namespace velaqua
