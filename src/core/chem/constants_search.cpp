#include "chem/constants_search.hpp"

#include "table/text_fields.hpp"

#include <string>

namespace velaqua {

namespace {

std::string upper_ascii(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return out;
}

} // namespace

std::optional<int> rechercher_constante(const ConstantsTable& table, std::string_view text,
                                        int from_row, bool vers_le_bas) {
    const std::string wanted = upper_ascii(ote_espaces(text));
    if (wanted.empty()) {
        return std::nullopt;
    }
    const int mineral = table.colonne("minéral_ions");
    const int equilibre = table.colonne("équilibre");
    const auto holds = [&](int row) {
        return upper_ascii(table.cell(row, mineral)).find(wanted) != std::string::npos ||
               upper_ascii(table.cell(row, equilibre)).find(wanted) != std::string::npos;
    };
    const int step = vers_le_bas ? 1 : -1;
    for (int row = from_row + step; row >= 1 && row < table.row_count(); row += step) {
        if (holds(row)) {
            return row;
        }
    }
    return std::nullopt;
}

} // namespace velaqua
