#include "table/editing/flags.hpp"

#include "table/text_fields.hpp"

#include <array>
#include <cctype>

namespace velaqua {

std::string piper_suivant(std::string_view cell) {
    static constexpr std::array<std::string_view, 8> cycle{"",  "CAL", "C",  "A",
                                                           "L", "CA",  "CL", "AL"};
    const std::string current = ote_espaces(cell);
    for (std::size_t i = 0; i < cycle.size(); ++i) {
        if (current == cycle[i]) {
            return std::string(cycle[(i + 1) % cycle.size()]);
        }
    }
    return std::string(cell);
}

std::string piper_normalise(std::string_view cell) {
    std::string result;
    for (const char letter : {'C', 'A', 'L'}) {
        if (cell.find(letter) != std::string_view::npos) {
            result += letter;
        }
    }
    return result;
}

std::string piper_bascule_lettre(std::string_view cell, char lettre) {
    const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(lettre)));
    std::string letters = piper_normalise(cell);
    if (const auto at = letters.find(upper); at != std::string::npos) {
        letters.erase(at, 1);
    } else {
        letters += upper;
    }
    return piper_normalise(letters);
}

std::string bascule_oui(std::string_view cell) {
    return ote_espaces(cell) == "oui" ? "" : "oui";
}

std::string bascule_xy(std::string_view cell) {
    const auto bar = cell.find('|');
    const std::string_view first = cell.substr(0, bar);
    const std::string rest = bar == std::string_view::npos ? "" : std::string(cell.substr(bar));
    return (ote_espaces(first) == "oui" ? std::string(5, ' ') : std::string("oui")) + rest;
}

std::string bascule_groupe(std::string_view cell, int groupe_selectionne) {
    const std::string number = std::to_string(groupe_selectionne);
    return ote_espaces(cell) == number ? "" : number;
}

std::string chiffres_seulement(std::string_view text) {
    std::string digits;
    for (const char c : text) {
        if (c >= '0' && c <= '9') {
            digits += c;
        }
    }
    return digits;
}

int colonnes_figees_apres_double_clic(int colonne, int figees) {
    if (colonne < 0 || colonne > 4) {
        return figees;
    }
    return figees == colonne + 1 ? colonne : colonne + 1;
}

} // namespace velaqua
