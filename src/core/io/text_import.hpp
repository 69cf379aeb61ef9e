#pragma once

#include "io/correspondence_file.hpp"
#include "io/unit_conversion.hpp"
#include "table/analysis_table.hpp"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velaqua {

/// Working copies of the imported file, in the data directory.
inline constexpr std::string_view copie_brute_import = "~tmp_tab0.txt";
inline constexpr std::string_view copie_traitee_import = "~tmp_tab.txt";

struct TextImportOptions {
    /// The unit of the concentrations when the file has no "#unit=" line.
    ImportUnit unite = ImportUnit::mg_l;
    /// The header of the column holding the sample names, when the user names it; otherwise
    /// the name header is searched, or guessed from the "Mg" header row.
    std::string colonne_nom;
    /// Asked when the name column was guessed or found through "NAME"; false stops the
    /// import. Without it the answer is yes.
    std::function<bool(const std::string& question)> confirmer;
    /// Called once per column of the list: (done, total, column name).
    std::function<void(int, int, std::string_view)> progression;
    SpeciesLookup especes;
    /// Aliases of the correspondence file; the data directory's file when null.
    const Correspondance* correspondance = nullptr;
    /// Write the working copies "~tmp_tab0.txt" and "~tmp_tab.txt" in the data directory.
    bool copies_de_travail = true;
};

struct TextImportResult {
    bool importe = false;
    int analyses = 0;
    ImportUnit unite = ImportUnit::mg_l;
    bool unite_du_fichier = false; ///< the file said its unit on a "#unit=" line
    std::string titre_lieu = "Lieu :";
    /// Table columns that received values, in the order of the list.
    std::vector<std::string> colonnes;
};

/// The column that keeps the dissolved solids the laboratory measured: the calculation pass
/// writes its own sum into "TDS".
inline constexpr std::string_view colonne_tds_labo = "TDSLab";

/// Copies the imported "TDS" of every analysis into "TDSLab" (added when missing).
void keep_measured_tds(AnalysisTable& table);

/// The unit of a "#unit=" line (the first line beginning with it), when it is a known one.
std::optional<ImportUnit> unite_du_fichier(std::string_view text);

/// The 48 table columns a text import reads, in order, before the supplementary columns.
const std::vector<std::string_view>& colonnes_import_texte();

/// Imports a tab-, semicolon- or comma-separated text (its bytes) into the table, replacing
/// its analyses. Every failure is reported and leaves the table as it was. The calculation
/// pass is the caller's business.
TextImportResult importer_texte(std::string_view bytes, const std::string& nom,
                                AnalysisTable& table, const TextImportOptions& options = {});

/// Reads the file and imports it.
TextImportResult importer_fichier_texte(const std::filesystem::path& path, AnalysisTable& table,
                                        const TextImportOptions& options = {});

} // namespace velaqua
