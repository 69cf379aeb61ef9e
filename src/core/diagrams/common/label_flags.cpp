#include "diagrams/common/label_flags.hpp"

#include "table/text_fields.hpp"

#include <cctype>

namespace velaqua {

bool sigle_affiche(std::string_view cell, char lettre) {
    return cell.find(lettre) != std::string_view::npos;
}

std::string normaliser_sigles(std::string_view cell) {
    std::string upper(cell);
    for (char& c : upper) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    std::string result;
    for (const char lettre : {'C', 'A', 'L'}) {
        if (upper.find(lettre) != std::string::npos) {
            result += lettre;
        }
    }
    return result;
}

std::string ajouter_sigle(std::string_view cell, char lettre) {
    std::string result = ote_espaces(cell);
    if (result.find(lettre) == std::string::npos) {
        result += lettre;
    }
    return result;
}

std::string retirer_sigle(std::string_view cell, char lettre) {
    std::string result = ote_espaces(cell);
    if (const auto at = result.find(lettre); at != std::string::npos) {
        result.erase(at, 1);
    }
    return result;
}

std::string sigle_par_lot(std::string_view cell, char lettre, bool afficher) {
    const std::string normal = normaliser_sigles(cell);
    return normaliser_sigles(afficher ? ajouter_sigle(normal, lettre)
                                      : retirer_sigle(normal, lettre));
}

} // namespace velaqua
