#include "table/decimal_separator.hpp"

#include <clocale>
#include <string>

namespace velaqua {

namespace {
char current_separator = '.';
}

char separateur_decimal() {
    return current_separator;
}

void init_separateur_decimal_from_locale() {
    // Ask the C library what the user's numeric locale uses, then put the process back in
    // the "C" locale so that no library formats numbers behind our back.
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    const std::string saved = previous != nullptr ? previous : "C";
    if (std::setlocale(LC_NUMERIC, "") != nullptr) {
        const lconv* conventions = std::localeconv();
        if (conventions != nullptr && conventions->decimal_point != nullptr &&
            conventions->decimal_point[0] == ',') {
            current_separator = ',';
        } else {
            current_separator = '.';
        }
    }
    std::setlocale(LC_NUMERIC, saved.c_str());
}

void set_separateur_decimal(char separator) {
    current_separator = separator == ',' ? ',' : '.';
}

} // namespace velaqua
