#include "io/bdh_formatting.hpp"

#include "base/messages.hpp"
#include "base/plain_text.hpp"
#include "io/text_case.hpp"
#include "io/workbook/workbook.hpp"
#include "table/numbers.hpp"

#include <algorithm>
#include <array>
#include <charconv>

namespace velaqua {

namespace {

constexpr int message_marker_missing = 2102;
constexpr int message_parameter_without_column = 2123;
constexpr int message_header_count = 2124;
constexpr int message_bad_altitude = 2125;
constexpr int message_empty_header = 2126;
constexpr int message_no_sheet = 2127;

/// The formatting lives in the first columns; wider sheets are not searched beyond these.
constexpr int colonnes_lues = 26;
/// Cells B to G of a parameter row.
constexpr int textes_parametre = 6;

std::string nom_cellule(int row, int column) {
    return std::string(1, static_cast<char>('A' + column - 1)) + std::to_string(row);
}

class Lecture {
public:
    Lecture(const Sheet& sheet, const std::string& nom)
        : sheet_(sheet), nom_(nom), colonnes_(std::min(sheet.column_count(), colonnes_lues)) {}

    [[nodiscard]] std::string cellule(int row, int column) const {
        return std::string(sans_bords(sheet_.cell(row, column)));
    }
    [[nodiscard]] bool vide(int row) const {
        for (int c = 1; c <= colonnes_; ++c) {
            if (!cellule(row, c).empty()) {
                return false;
            }
        }
        return true;
    }
    /// The row of a marker: the first non-empty cell of the row is exactly the marker.
    [[nodiscard]] int repere(std::string_view marker) const {
        for (int r = 1; r <= sheet_.row_count(); ++r) {
            for (int c = 1; c <= colonnes_; ++c) {
                const std::string text = cellule(r, c);
                if (!text.empty()) {
                    if (text == marker) {
                        return r;
                    }
                    break;
                }
            }
        }
        return 0;
    }
    /// The row after a section: the first empty row after its marker, or past the sheet.
    [[nodiscard]] int fin_section(int marker_row) const {
        int r = marker_row + 1;
        while (r <= sheet_.row_count() && !vide(r)) {
            ++r;
        }
        return r;
    }
    [[nodiscard]] Outcome manque(std::string_view marker) const {
        return Outcome::failure(
            replace_first(replace_first(message(message_marker_missing), "%1", marker), "%2", nom_),
            in_file(nom_));
    }
    [[nodiscard]] Outcome refus(int row, int column, std::string what) const {
        return Outcome::failure(std::move(what),
                                Place{nom_, std::nullopt, nom_cellule(row, column)});
    }
    /// A header line of a file, with as many ";"-separated titles as the file's fields.
    Outcome entete(int row, int fields, const std::string& file, std::string& header) const {
        header = cellule(row, 1);
        if (header.empty()) {
            return refus(row, 1, message(message_empty_header));
        }
        const auto count = static_cast<int>(std::count(header.begin(), header.end(), ';')) + 1;
        if (count != fields) {
            std::string what = message(message_header_count);
            what = replace_first(what, "%1", std::to_string(count));
            what = replace_first(what, "%2", file);
            what = replace_first(what, "%3", std::to_string(fields));
            return refus(row, 1, what);
        }
        return {};
    }
    [[nodiscard]] int colonnes() const { return colonnes_; }

private:
    const Sheet& sheet_;
    const std::string& nom_;
    int colonnes_;
};

bool est_altitude(std::string_view text) {
    std::string cleaned(text);
    std::replace(cleaned.begin(), cleaned.end(), ',', '.');
    double value = 0;
    const auto* end = cleaned.data() + cleaned.size();
    const auto [stop, error] = std::from_chars(cleaned.data(), end, value);
    return !cleaned.empty() && error == std::errc() && stop == end;
}

} // namespace

BdhFormatageLu lire_formatage_feuille(const Sheet& sheet, const std::string& nom) {
    const Lecture lecture(sheet, nom);
    BdhFormatage formatage;
    const auto refus = [](Outcome outcome) {
        return BdhFormatageLu{std::nullopt, std::move(outcome)};
    };

    const int tableau = lecture.repere("#TABLEAU");
    if (tableau == 0) {
        return refus(lecture.manque("#TABLEAU"));
    }
    const int fin_tableau = lecture.fin_section(tableau);
    for (int r = tableau + 1; r < fin_tableau; ++r) {
        std::vector<std::string> cells;
        for (int c = 1; c <= std::max(lecture.colonnes(), 1 + textes_parametre); ++c) {
            cells.push_back(lecture.cellule(r, c));
        }
        if (r == tableau + 1) {
            formatage.titres = std::move(cells);
            continue;
        }
        if (cells.front().empty()) {
            return refus(lecture.refus(r, 1, message(message_parameter_without_column)));
        }
        BdhParametre parametre;
        parametre.colonne = cells.front();
        parametre.textes.assign(cells.begin() + 1, cells.end());
        parametre.ligne_feuille = r;
        formatage.parametres.push_back(std::move(parametre));
    }

    struct Entete {
        std::string_view marker;
        int offset;
        int fields;
        std::string_view file;
        std::string* header;
    };
    const std::array<Entete, 3> headers{{
        {"#MESURES", 1, colonnes_mesures, "_chemical_analysis(13col)", &formatage.entete_mesures},
        {"#ECHANTILLONS", 5, colonnes_echantillons, "_sampling(15col)",
         &formatage.entete_echantillons},
        {"#DEBITS", 3, colonnes_debits, "_debits(6col)", &formatage.entete_debits},
    }};
    for (const Entete& h : headers) {
        const int row = lecture.repere(h.marker);
        if (row == 0) {
            return refus(lecture.manque(h.marker));
        }
        if (Outcome read = lecture.entete(row + h.offset, h.fields, std::string(h.file), *h.header);
            read.failed()) {
            return refus(std::move(read));
        }
        if (h.marker == "#DEBITS") {
            if (const std::string method = lecture.cellule(row + 4, 2); !method.empty()) {
                formatage.methode_debit_manuel = method;
            }
        }
    }

    if (const int altitudes = lecture.repere("#ALTITUDES"); altitudes > 0) {
        const int fin = lecture.fin_section(altitudes);
        for (int r = altitudes + 2; r < fin; ++r) {
            const std::string name = lecture.cellule(r, 1);
            const std::string altitude = lecture.cellule(r, 2);
            if (name.empty() && altitude.empty()) {
                continue;
            }
            if (!est_altitude(altitude)) {
                return refus(lecture.refus(
                    r, 2,
                    replace_first(message(message_bad_altitude), "%1", "\"" + altitude + "\"")));
            }
            formatage.altitudes.emplace_back(name, altitude);
        }
    }
    return {std::move(formatage), {}};
}

std::vector<std::vector<std::string>> modele_formatage_bdh() {
    std::vector<std::vector<std::string>> rows{
        {"Formatage des données pour la BD H+ : renommer ce classeur d'après la période qu'il "
         "sert, puis adapter les noms de paramètres, unités, méthodes et altitudes"},
        {},
        {"#TABLEAU"},
        {"colonne du tableau", "paramètre BD H+", "unité", "fraction", "méthode", "laboratoire",
         "remarque"},
    };
    struct Parametre {
        const char* colonne;
        const char* nom;
        const char* unite;
        const char* methode;
        const char* laboratoire;
    };
    const std::array<Parametre, 13> parametres{{
        {"T°C", "Temperature", "°C", "in situ probe", "field"},
        {"pH", "pH", "unitless", "in situ probe", "field"},
        {"c25°C", "Electrical conductivity at 25 °C", "µS/cm", "in situ probe", "field"},
        {"Ca", "Calcium", "mg/L", "ion chromatography", "laboratory"},
        {"Mg", "Magnesium", "mg/L", "ion chromatography", "laboratory"},
        {"Na", "Sodium", "mg/L", "ion chromatography", "laboratory"},
        {"K", "Potassium", "mg/L", "ion chromatography", "laboratory"},
        {"HCO3", "Bicarbonate", "mg/L", "titration", "laboratory"},
        {"Cl", "Chloride", "mg/L", "ion chromatography", "laboratory"},
        {"SO4", "Sulfate", "mg/L", "ion chromatography", "laboratory"},
        {"NO3", "Nitrate", "mg/L", "ion chromatography", "laboratory"},
        {"SiO2", "Silica", "mg/L", "colorimetry", "laboratory"},
        {"F", "Fluoride", "mg/L", "ion chromatography", "laboratory"},
    }};
    for (const Parametre& p : parametres) {
        const bool in_situ = std::string_view(p.laboratoire) == "field";
        rows.push_back(
            {p.colonne, p.nom, p.unite, in_situ ? "" : "dissolved", p.methode, p.laboratoire, ""});
    }
    const std::vector<std::vector<std::string>> rest{
        {},
        {"#MESURES"},
        {"site;station;sample_ID;parameter;value;unit;fraction;detection_limit;method;"
         "laboratory;remark;source_file;comment"},
        {},
        {"#ECHANTILLONS"},
        {"en-tête du fichier des échantillons : 5e ligne sous le repère"},
        {"(15 colonnes séparées par ;)"},
        {"-"},
        {"-"},
        {"site;station;altitude;point_type;depth_min;depth_max;sample_ID;medium;date;time;"
         "sampling_method;filtration;preservation;comment;source_file"},
        {},
        {"#DEBITS"},
        {"en-tête du fichier des débits : 3e ligne sous le repère"},
        {"(6 colonnes séparées par ;)"},
        {"site;station;date;time;method;flow"},
        {"méthode des débits manuels", "manual"},
        {},
        {"#ALTITUDES"},
        {"Nom", "altitude (m)"},
        {"Source de la Loue", "530"},
        {"Source du Doubs", "937"},
        {"Résurgence du Lison", "360"},
        {"Source Bleue", "330"},
        {"Fontaine de Vaucluse aval", "84"},
    };
    rows.insert(rows.end(), rest.begin(), rest.end());
    return rows;
}

BdhFormatageLu lire_formatage_bdh(const std::filesystem::path& path) {
    WorkbookResult read = lire_classeur(path);
    if (!read.ok()) {
        return {std::nullopt, Outcome::failure(read.error, in_file(path.string()))};
    }
    if (read.workbook->sheets.empty()) {
        return {std::nullopt, Outcome::failure(message(message_no_sheet), in_file(path.string()))};
    }
    return lire_formatage_feuille(read.workbook->sheets.front(), path.string());
}

} // namespace velaqua
