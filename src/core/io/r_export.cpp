/*
 * Cleans table cells and headers into text for R and builds each row's unique key from the "Nom",
 * "Date", "Libellé" and "n" cells. The key is joined by the CleLigne's joining text, and missing
 * parts get its missing-value text.
 */
#include "io/r_export.hpp"

#include "table/analysis_table.hpp"
#include "table/numeric_view.hpp"
#include "table/text_fields.hpp"

#include <algorithm>
#include <cctype>

namespace velaqua {

namespace {

std::string upper(std::string_view text) {
    std::string out(text);
    // Going through unsigned char keeps std::toupper defined for bytes above 127; only ASCII
    // letters change.
    std::ranges::transform(out, out.begin(),
                           [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return out;
}

std::string cellule(const AnalysisTable& table, int row, std::string_view header,
                    std::string_view manquant) {
    return valeur_r(table.cell(row, table.find_column(header)), manquant);
}

} // namespace

std::string valeur_r(std::string_view value, std::string_view manquant) {
    std::string text = ote_espaces(value);
    // The missing-value text is matched case-insensitively, so "na" gives "NA".
    if (text.empty() || upper(text) == upper(manquant)) {
        return std::string(manquant);
    }
    // Commas become points only in a text that read_value sees as a value.
    if (read_value(text).state != ValueState::absent) {
        std::ranges::replace(text, ',', '.');
    }
    for (char& c : text) {
        if (c == '\'' || c == '<' || c == '>') {
            c = ' ';
        }
    }
    text = ote_espaces(text);
    // A text made only of quotes or angle brackets ends up empty and becomes the missing-value
    // text.
    return text.empty() ? std::string(manquant) : text;
}

std::string intitule_r(std::string_view header) {
    // With an empty missing-value text, a blank header stays blank instead of turning into "NA".
    std::string text = valeur_r(header, "");
    std::ranges::replace(text, ' ', '_');
    return text;
}

std::string cle_unique(const AnalysisTable& table, int row, const CleLigne& cle) {
    const auto part = [&](std::string_view header) {
        return cellule(table, row, header, cle.manquant);
    };
    const std::string& j = cle.jonction;
    switch (cle.index) {
    case IndexUnique::nom:
        return part("Nom");
    case IndexUnique::nom_date:
        return part("Nom") + j + part("Date");
    case IndexUnique::nom_libelle:
        return part("Nom") + j + part("Libellé");
    case IndexUnique::nom_n:
        return part("Nom") + j + part("n");
    case IndexUnique::n_nom:
        return part("n") + j + part("Nom");
    case IndexUnique::n:
        return part("n");
    case IndexUnique::libelle:
        return part("Libellé");
    }
    // Reached only by a value outside the enumeration, which falls back to the name.
    return part("Nom");
}

} // namespace velaqua
