#pragma once

// The export of the analysis table to the BD H+ database: three semicolon-separated files
// (one line per sample and parameter, one per sample, one per flow measurement) in the
// database's layout, the checks made before they are written, and their atomic writing.

#include "base/outcome.hpp"
#include "io/bdh_formatting.hpp"
#include "io/bdh_settings.hpp"
#include "table/analysis_table.hpp"

#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace velaqua {

struct BdhFichier {
    std::filesystem::path chemin;
    std::vector<std::string> lignes; ///< header lines included
};

/// Something the user should agree to before the files are written (each a yes/no question
/// of the panel; the command line prints them).
struct BdhAvertissement {
    enum class Sorte {
        periode,
        libelle_vide,
        libelles_manquants,
        debit_vide,
        heure_minute,
        doublons
    };
    Sorte sorte;
    std::string texte;
};

/// The three files of an export, ready to be written, and what was found on the way.
struct BdhExport {
    BdhFichier mesures;
    BdhFichier echantillons;
    BdhFichier debits;
    /// The listing of the samples whose "Libellé" repeats an earlier one, and their number.
    BdhFichier liste_doublons;
    int doublons = 0;
    int lignes_debit = 0;
    /// Parameters of the formatting that the table has no column for: they give no line.
    std::vector<std::string> parametres_inconnus;
    std::vector<BdhAvertissement> avertissements;

    [[nodiscard]] std::array<const BdhFichier*, 3> fichiers() const {
        return {&mesures, &echantillons, &debits};
    }
};

/// Date and time of an analysis from its "Date", "Heure" and "Minute" cells: an ISO date with
/// a time ("2015-03-02T10:20:00") gives both; otherwise the hour and minute cells make the
/// time ("9" and nothing give "09:00:00"), unless the date cell holds a time itself.
struct DateHeure {
    std::string date;
    std::string heure;
};
DateHeure date_heure_bdh(std::string_view date, std::string_view heure, std::string_view minute);

/// The decimal digits of a text in order, shown as "2015-2016" when there are 8 or 6 of them.
std::string periode(std::string_view text);

/// The three file names in `repertoire` for the prefix (its extension removed).
std::array<std::filesystem::path, 3> noms_fichiers_bdh(const std::filesystem::path& repertoire,
                                                       std::string_view prefixe);
std::filesystem::path nom_liste_doublons(const std::filesystem::path& repertoire,
                                         std::string_view prefixe);

/// Builds the files from the table without changing it: columns are looked up without
/// creating any. `fichier_donnees` is the data file's name (without folder). The samples'
/// "Libellé" are compared once each (letter case aside) for duplicates.
BdhExport preparer_export_bdh(const AnalysisTable& table, const BdhFormatage& formatage,
                              const BdhReglages& reglages, const std::string& fichier_donnees);

/// The files of the export that exist already (the panel asks before writing over them).
std::vector<std::filesystem::path> fichiers_existants(const BdhExport& bdh);

/// Writes the three files (Windows-1252 text, CR LF), each atomically, only once all three are
/// ready: a failure names the file and leaves the previous version of every file not yet
/// written. The output folder must exist.
Outcome ecrire_export_bdh(const BdhExport& bdh);

/// Writes the duplicate listing (atomically).
Outcome ecrire_liste_doublons(const BdhExport& bdh);

} // namespace velaqua
