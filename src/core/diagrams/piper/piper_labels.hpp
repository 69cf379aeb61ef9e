#pragma once

#include "diagrams/piper/piper_geometry.hpp"
#include "diagrams/piper/piper_percentages.hpp"

#include <string>
#include <string_view>

namespace velaqua {
class AnalysisTable;
}

namespace velaqua::piper {

/// "Sigle d'affichage": which cell names a sample beside its symbol.
enum class Sigle { rien, libelle, nom, numero, date };

/// The letter of a figure in the "Piper" label cell: "C" cation triangle, "A" anion
/// triangle, "L" diamond.
char lettre_etiquette(Figure figure);

/// Reads the label texts of the table's rows: the "Libellé" or "Nom" cell as it is, the "n"
/// or "Date" cell trimmed; nothing for "rien". Columns are looked up once.
class LabelReader {
public:
    LabelReader(const AnalysisTable& table, Sigle sigle);
    [[nodiscard]] std::string texte(int row) const;
    /// The "Piper" flag cell of the row.
    [[nodiscard]] std::string_view lettres(int row) const;

private:
    const AnalysisTable& table_;
    Sigle sigle_;
    int column_ = -1;
    int piper_column_ = -1;
};

/// The title after a change of triangle options: " (modifié)" appended when either option is
/// not its first item (once), removed when both are back.
std::string titre_selon_options(std::string_view titre, CationOption cations, AnionOption anions);

} // namespace velaqua::piper
