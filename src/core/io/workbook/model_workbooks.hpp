#pragma once

#include "base/outcome.hpp"
#include "table/analysis_table.hpp"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velaqua {

/// The model workbooks shipped in share/velaqua as .xlsx templates, with the caption of the
/// command that offers each.
struct ModeleClasseur {
    std::string_view nom;     ///< file name without ".xlsx"
    std::string_view legende; ///< the command's caption
};
const std::vector<ModeleClasseur>& modeles_classeur();

inline constexpr std::string_view modele_c14 = "C14 FH RS 2f";
/// The first sheet row of the C14 model that takes an analysis (analysis i goes to row i + 11).
inline constexpr int premiere_ligne_c14 = 12;

/// Writes the template of a model (libxlsxwriter); a failure names the path.
Outcome ecrire_modele(std::string_view nom, const std::filesystem::path& path);

/// Writes the formatting workbook template of the BD H+ export (one sheet, text cells).
Outcome ecrire_modele_formatage_bdh(const std::filesystem::path& path);

/// The user's copy of a model; `path` is meaningful when `outcome` is a success.
struct ModelCopy {
    std::filesystem::path path;
    Outcome outcome;
};

/// Copies the shipped model into the data directory as "<nom>.xlsx" for the user to open.
/// When a copy with another date is already there, `remplacer` is asked (the text names the
/// file); a no keeps the user's copy. Returns the copy's path, or why there is none (a
/// missing model, a copy error).
ModelCopy copier_modele(std::string_view nom,
                        const std::function<bool(const std::string& texte)>& remplacer);

/// Writes the C14 model filled with the table's analyses: row i + 11 takes "Nom", "T°C",
/// "pH", "TAC" (the first field of "_TAC" when "TAC" is blank), "a_C14" and "13C", then the
/// constants of the soil gas and the carbonate. Numbers are written with a decimal point.
Outcome remplir_modele_c14(const AnalysisTable& table, const std::filesystem::path& path);

} // namespace velaqua
