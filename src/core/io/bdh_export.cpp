#include "io/bdh_export.hpp"

#include "base/messages.hpp"
#include "base/plain_text.hpp"
#include "base/text_file.hpp"
#include "io/text_case.hpp"
#include "table/text_fields.hpp"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

namespace velaqua {

namespace {

constexpr int message_period = 2106;
constexpr int message_libelle_empty = 2107;
constexpr int message_libelle_count = 2108;
constexpr int message_flow_empty = 2109;
constexpr int message_hour_minute = 2110;
constexpr int message_duplicates_title = 2112;
constexpr int message_exists_on_line = 2113;
constexpr int message_duplicates_count = 2114;
constexpr int message_duplicates_question = 2115;

/// A cell as a field of the database's files: a ";" would start another field and a line
/// break another line, so they become "," and a space.
std::string champ_csv(std::string_view text) {
    std::string field(text);
    for (char& c : field) {
        if (c == ';') {
            c = ',';
        } else if (c == '\r' || c == '\n') {
            c = ' ';
        }
    }
    return field;
}

std::string point_decimal(std::string text) {
    std::replace(text.begin(), text.end(), ',', '.');
    return text;
}

std::string joindre(const std::vector<std::string>& fields) {
    std::string line;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) {
            line += ';';
        }
        line += champ_csv(fields[i]);
    }
    return line;
}

std::string chiffres(std::string_view text) {
    std::string digits;
    for (const char c : text) {
        if (c >= '0' && c <= '9') {
            digits += c;
        }
    }
    return digits;
}

/// The header lines of a file: contributors and validators padded with as many ";" as the
/// file's own header holds.
std::vector<std::string> entete(const std::string& header, const BdhReglages& reglages,
                                bool validateurs) {
    const std::string pad(static_cast<std::size_t>(std::count(header.begin(), header.end(), ';')),
                          ';');
    std::vector<std::string> lines{reglages.mail_contributeurs + pad, pad};
    if (validateurs) {
        lines.push_back(reglages.mail_validateurs + pad);
        lines.push_back(pad);
    }
    lines.push_back(header);
    return lines;
}

/// Cells of one analysis, by column index (-1: the table has no such column).
class Lecteur {
public:
    explicit Lecteur(const AnalysisTable& table) : table_(table) {}
    [[nodiscard]] std::string texte(int row, int column) const {
        return column < 0 ? std::string() : ote_espaces(table_.cell(row, column));
    }
    [[nodiscard]] std::string valeur(int row, int column) const {
        return column < 0 ? std::string() : champ_cellule(table_.cell(row, column), 1);
    }

private:
    const AnalysisTable& table_;
};

} // namespace

DateHeure date_heure_bdh(std::string_view date, std::string_view heure, std::string_view minute) {
    const std::string text(date);
    if (const auto t = text.find('T'); t != std::string::npos && t >= 10) {
        return {text.substr(0, 10), text.size() > 11 ? text.substr(11, 8) : std::string()};
    }
    DateHeure result{text, {}};
    const auto two_digits = [](std::string_view cell) {
        std::string value = ote_espaces(cell);
        if (value.empty()) {
            return std::string("00");
        }
        return value.size() == 1 ? "0" + value : value;
    };
    result.heure = two_digits(heure) + ":" + two_digits(minute) + ":00";
    if (std::count(text.begin(), text.end(), ':') == 2) {
        result.date = text.substr(0, 10);
        if (const auto colon = text.find(':'); colon >= 2) {
            result.heure = text.substr(colon - 2, 8);
        }
    }
    if (const auto midnight = result.date.find("00:00:00"); midnight != std::string::npos) {
        result.date = ote_espaces(result.date.substr(0, midnight));
    }
    return result;
}

std::string periode(std::string_view text) {
    std::string digits = chiffres(text);
    if (digits.size() == 8 || digits.size() == 6) {
        return digits.substr(0, 4) + "-" + digits.substr(4);
    }
    return digits;
}

std::array<std::filesystem::path, 3> noms_fichiers_bdh(const std::filesystem::path& repertoire,
                                                       std::string_view prefixe) {
    const std::string p = std::filesystem::path(prefixe).replace_extension().string();
    return {repertoire / (p + "_chemical_analysis(13col).CSV"),
            repertoire / (p + "_sampling(15col).CSV"), repertoire / (p + "_debits(6col).CSV")};
}

std::filesystem::path nom_liste_doublons(const std::filesystem::path& repertoire,
                                         std::string_view prefixe) {
    const std::string p = std::filesystem::path(prefixe).replace_extension().string();
    return repertoire / (p + "_ERREURS_index_Libellé.txt");
}

BdhExport preparer_export_bdh(const AnalysisTable& table, const BdhFormatage& formatage,
                              const BdhReglages& reglages, const std::string& fichier_donnees) {
    BdhExport bdh;
    const auto names = noms_fichiers_bdh(reglages.repertoire_sortie, reglages.nom_sortie);
    bdh.mesures.chemin = names[0];
    bdh.echantillons.chemin = names[1];
    bdh.debits.chemin = names[2];
    bdh.liste_doublons.chemin = nom_liste_doublons(reglages.repertoire_sortie, reglages.nom_sortie);
    bdh.mesures.lignes = entete(formatage.entete_mesures, reglages, true);
    bdh.echantillons.lignes = entete(formatage.entete_echantillons, reglages, true);
    bdh.debits.lignes = entete(formatage.entete_debits, reglages, false);

    const Lecteur cells(table);
    const int nom = table.find_column("Nom");
    const int libelle = table.find_column("Libellé");
    const int date = table.find_column("Date");
    const int heure = table.find_column("Heure");
    const int minute = table.find_column("Minute");
    const int debit = table.find_column("Débit");
    // Looked up once, without adding any column to the user's table.
    std::vector<int> parametres;
    for (const BdhParametre& p : formatage.parametres) {
        parametres.push_back(table.find_column(p.colonne));
        if (parametres.back() < 0 &&
            std::find(bdh.parametres_inconnus.begin(), bdh.parametres_inconnus.end(), p.colonne) ==
                bdh.parametres_inconnus.end()) {
            bdh.parametres_inconnus.push_back(p.colonne);
        }
    }
    std::unordered_map<std::string, std::string> altitudes;
    for (const auto& [point, altitude] : formatage.altitudes) {
        altitudes.emplace(majuscules(point), altitude);
    }

    const int n = table.analysis_count();
    int with_libelle = 0;
    int with_flow = 0;
    std::unordered_map<std::string, int> first_row; // upper-cased libellé → its first row
    std::vector<std::string> duplicates;
    for (int r = 1; r <= n; ++r) {
        const std::string name = cells.texte(r, nom);
        const std::string label = cells.texte(r, libelle);
        const DateHeure when =
            date_heure_bdh(cells.texte(r, date), cells.texte(r, heure), cells.texte(r, minute));
        for (std::size_t k = 0; k < parametres.size(); ++k) {
            const std::string value = cells.valeur(r, parametres[k]);
            if (value.empty()) {
                continue;
            }
            const auto& t = formatage.parametres[k].textes;
            bdh.mesures.lignes.push_back(
                joindre({reglages.site, name, label, t[0], point_decimal(value), t[1], t[2], "",
                         t[3], t[4], t[5], fichier_donnees, ""}));
        }
        const auto altitude = altitudes.find(majuscules(name));
        bdh.echantillons.lignes.push_back(
            joindre({reglages.site, name, altitude == altitudes.end() ? "" : altitude->second,
                     "ground gallery", "0", "0", label, "water", when.date, when.heure, "manual",
                     "", "", "", fichier_donnees}));
        if (const std::string flow = point_decimal(cells.texte(r, debit)); !flow.empty()) {
            ++with_flow;
            bdh.debits.lignes.push_back(joindre({reglages.site, name, when.date, when.heure,
                                                 formatage.methode_debit_manuel, flow}));
        }
        if (label.empty()) {
            continue;
        }
        ++with_libelle;
        // One look-up per analysis: the check stays linear in the number of analyses.
        if (const auto [first, inserted] = first_row.emplace(majuscules(label), r); !inserted) {
            duplicates.push_back(std::to_string(r) + "\t" + label + "\t" +
                                 message(message_exists_on_line) + "\t" +
                                 std::to_string(first->second));
        }
    }
    bdh.lignes_debit = with_flow;
    bdh.doublons = static_cast<int>(duplicates.size());

    using Sorte = BdhAvertissement::Sorte;
    const std::string prefix_digits = chiffres(reglages.nom_sortie);
    if (prefix_digits != chiffres(fichier_donnees)) {
        std::string text = message(message_period);
        text = replace_first(text, "%1", reglages.nom_sortie);
        text = replace_first(text, "%2", periode(reglages.nom_sortie));
        text = replace_first(text, "%3", fichier_donnees);
        text = replace_first(text, "%4", periode(fichier_donnees));
        bdh.avertissements.push_back({Sorte::periode, text});
    }
    if (with_libelle == 0) {
        bdh.avertissements.push_back(
            {Sorte::libelle_vide,
             replace_first(message(message_libelle_empty), "%1", fichier_donnees)});
    } else if (with_libelle != n) {
        std::string text = replace_first(message(message_libelle_count), "%1", fichier_donnees);
        text = replace_first(text, "%2", std::to_string(with_libelle));
        text = replace_first(text, "%3", std::to_string(n));
        bdh.avertissements.push_back({Sorte::libelles_manquants, text});
    }
    if (with_flow == 0) {
        bdh.avertissements.push_back(
            {Sorte::debit_vide, replace_first(message(message_flow_empty), "%1", fichier_donnees)});
    }
    if (heure < 0 || minute < 0) {
        bdh.avertissements.push_back(
            {Sorte::heure_minute,
             replace_first(message(message_hour_minute), "%1", fichier_donnees)});
    }
    bdh.liste_doublons.lignes = {message(message_duplicates_title), "", "",
                                 "Ligne\tLibellé\tobs\tdoublon"};
    if (bdh.doublons > 0) {
        std::string count =
            replace_first(message(message_duplicates_count), "%1", std::to_string(n));
        bdh.liste_doublons.lignes[1] = replace_first(count, "%2", std::to_string(bdh.doublons));
        bdh.liste_doublons.lignes.insert(bdh.liste_doublons.lignes.end(), duplicates.begin(),
                                         duplicates.end());
        std::string text =
            replace_first(message(message_duplicates_question), "%1", std::to_string(bdh.doublons));
        bdh.avertissements.push_back(
            {Sorte::doublons, replace_first(text, "%2", std::to_string(n))});
    }
    return bdh;
}

std::vector<std::filesystem::path> fichiers_existants(const BdhExport& bdh) {
    std::vector<std::filesystem::path> found;
    for (const BdhFichier* file : bdh.fichiers()) {
        std::error_code error;
        if (std::filesystem::exists(file->chemin, error)) {
            found.push_back(file->chemin);
        }
    }
    return found;
}

Outcome ecrire_export_bdh(const BdhExport& bdh) {
    // What would stop a write half way is looked at before the first file is written.
    constexpr int message_folder_missing = 2103;
    std::error_code ec;
    const std::filesystem::path folder = bdh.mesures.chemin.parent_path();
    if (!folder.empty() && !std::filesystem::is_directory(folder, ec)) {
        return Outcome::failure(
            replace_first(message(message_folder_missing), "%1", folder.string()),
            in_file(folder.string()));
    }
    for (const BdhFichier* file : bdh.fichiers()) {
        if (std::filesystem::is_directory(file->chemin, ec)) {
            return Outcome::failure(message(1907), in_file(file->chemin.string()));
        }
    }
    for (const BdhFichier* file : bdh.fichiers()) {
        if (const auto error = write_text_file_atomic(file->chemin, file->lignes)) {
            return Outcome::failure(*error, in_file(file->chemin.string()));
        }
    }
    return {};
}

Outcome ecrire_liste_doublons(const BdhExport& bdh) {
    if (const auto error =
            write_text_file_atomic(bdh.liste_doublons.chemin, bdh.liste_doublons.lignes)) {
        return Outcome::failure(*error, in_file(bdh.liste_doublons.chemin.string()));
    }
    return {};
}

} // namespace velaqua
