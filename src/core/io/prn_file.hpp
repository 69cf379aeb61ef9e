#pragma once

// Cation results printed by an analyser into a ".prn" file: one block per element, each block
// listing the measured samples and standards. The reader builds one row per sample with one
// column per element among Ca, Mg, Na, K, Fe, Mn and Sr, the sample's dilution applied.

#include "base/outcome.hpp"
#include "table/analysis_table.hpp"

#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace velaqua {

/// What the "Calcul" choice stores and keeps beside each value.
enum class PrnCalcul {
    dilution,          ///< value × dilution, the dilution kept in "<El> dilution"
    precision,         ///< value as printed, the precision kept in "<El> précision"
    dilution_mecanique ///< value as printed, the mechanical dilution in "<El> dilution mécanique"
};

struct PrnOptions {
    /// Text after which a sample name carries its dilution factor.
    std::string marqueur = " x";
    /// Multiplies every dilution.
    int facteur_global = 1;
    /// Standards become rows too ("échantillons + étalons").
    bool avec_etalons = false;
    PrnCalcul calcul = PrnCalcul::dilution;
    /// Dilution factors listed after a line "dilutions", entry k for sample row k.
    bool dilutions_fin = false;
    /// Read the absorbance instead of the concentration (implies the standards).
    bool absorbance = false;
};

/// One analysis of the result: its name, its group number (1 for a sample, the standard's
/// number + 1 for a standard) and its cells by column header, in the order they were met.
struct PrnAnalyse {
    std::string nom;
    std::string groupe;
    std::vector<std::pair<std::string, std::string>> cellules;

    void poser(const std::string& colonne, std::string valeur);
    [[nodiscard]] std::string valeur(std::string_view colonne) const;
};

/// A whole file read, or why it was refused (then nothing else is meaningful).
struct PrnLecture {
    Outcome outcome;
    std::vector<PrnAnalyse> analyses;
    /// The table columns of the elements met, in file order, then the columns that hold the
    /// dilutions or precisions beside them.
    std::vector<std::string> colonnes_elements;
    std::vector<std::string> colonnes_compagnes;
    bool tabulation = false;
    /// The end-of-file dilutions read (0 without that option).
    int dilutions_lues = 0;
    /// The last element block of the file ("métal").
    std::string dernier_element;
    /// What the user is told besides a refusal (layout, dilutions found or not).
    std::vector<std::string> remarques;
};

/// The table column of an element of the printout ("Fe" → "Fe(II)"), empty for no element.
std::string colonne_element(std::string_view element);

/// The column that keeps, beside an element's value, what the calculation choice puts there:
/// "Ca dilution", "Ca précision" or "Ca dilution mécanique". The anion columns stay untouched.
std::string colonne_compagne(std::string_view element, PrnCalcul calcul);

/// Whether a label names a standard rather than a sample ("ET", "DIST…", "RESLOP…", "ÉTALON…",
/// "CAL ZERO", "STANDARD…").
bool est_etalon(std::string_view label);

/// Reads the text of a printout. A malformed file (binary bytes, an unclosed quote, a value or
/// an end-of-file dilution that is not a number, no analysis at all) is refused with a message
/// naming the line.
PrnLecture lire_prn_texte(std::string_view text, const std::string& nom, const PrnOptions& options);

/// The same from a file; an unreadable file is refused.
PrnLecture lire_prn(const std::filesystem::path& path, const PrnOptions& options);

/// Empties the table back to its column set and fills it with the analyses read: "n", "Nom",
/// "Groupe", the element columns and the companion columns (added when missing); every
/// analysis is chosen for the XY diagram ("XY" = "oui").
void remplir_table_prn(const PrnLecture& lecture, AnalysisTable& table);

} // namespace velaqua
