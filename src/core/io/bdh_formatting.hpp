#pragma once

// The formatting workbook of the BD H+ export: what the database expects beyond a few fixed
// literals (header lines, its names of parameters, units and methods, the altitudes of the
// sampling points), organised on its first sheet by five markers.

#include "base/outcome.hpp"
#include "io/sheet.hpp"

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace velaqua {

/// One measured parameter: the header of the table column that holds it (cell A) and the six
/// texts written into its measurement lines (cells B to G).
struct BdhParametre {
    std::string colonne;
    std::vector<std::string> textes; ///< cells B.. as they stand, at least six
    int ligne_feuille = 0;           ///< its row on the sheet
};

struct BdhFormatage {
    std::vector<std::string> titres; ///< the titles row of the "#TABLEAU" section
    std::vector<BdhParametre> parametres;
    std::string entete_mesures;
    std::string entete_echantillons;
    std::string entete_debits;
    std::string methode_debit_manuel = "manual";
    /// Sampling-point name ("Nom") and its altitude.
    std::vector<std::pair<std::string, std::string>> altitudes;
};

/// Fields of each file's lines, which its header line must have too.
inline constexpr int colonnes_mesures = 13;
inline constexpr int colonnes_echantillons = 15;
inline constexpr int colonnes_debits = 6;

struct BdhFormatageLu {
    std::optional<BdhFormatage> formatage;
    Outcome outcome;
};

/// Reads the markers of a sheet. Refused, naming the cell: a missing "#TABLEAU", "#MESURES",
/// "#ECHANTILLONS" or "#DEBITS" marker, a parameter without its column header, an empty header
/// line or one whose ";"-separated titles are not as many as its file's fields, an altitude
/// that is not a number. "#ALTITUDES" may be absent (no altitudes).
BdhFormatageLu lire_formatage_feuille(const Sheet& sheet, const std::string& nom);

/// The rows of the formatting template shipped with the program (example parameters and
/// altitudes of the example data), which the user adapts to the database's current names.
std::vector<std::vector<std::string>> modele_formatage_bdh();

/// Reads the first sheet of a workbook (.xlsx, .ods, .xls) with the program's own readers.
BdhFormatageLu lire_formatage_bdh(const std::filesystem::path& path);

} // namespace velaqua
