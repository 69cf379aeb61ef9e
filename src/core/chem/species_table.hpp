#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace velaqua {

/// One dissolved species as the calculations use it, rebuilt from a row of the species grid.
struct Species {
    int index = 0;
    std::string name;
    double molar_mass = 0;
    std::string molar_mass_text;
    int charge = 0;
    /// Molar conductivity at 20 °C in µS/cm per mmol/L.
    double conductivity = 0;
    std::string conductivity_text;
    /// Ion-size parameter a of the WATEQ Debye-Hückel formula.
    double radius = 0;
    /// WATEQ "b" coefficient.
    double coef_b = 0;
};

/// The editable species grid ("espèce", "g/Mol", "charge", "Cond Mol.", "R[nm]", "coef-b")
/// and the 31 records the calculations read from it. The species names are the headers of the
/// ion columns of the analysis table; that identity links a column to its species.
class SpeciesTable {
public:
    static constexpr int nombre_especes = 31;
    static constexpr int nombre_colonnes = 6;

    /// The built-in rows, already read into records.
    SpeciesTable();

    [[nodiscard]] static const std::array<std::string_view, nombre_colonnes>& headers();

    /// Grid cell; row 0 is the header row, rows 1..31 the species.
    [[nodiscard]] const std::string& cell(int row, int column) const;
    /// Edits one grid cell; the records change only at the next `lire_cond_specifique`.
    void set_cell(int row, int column, std::string text);

    /// Rebuilds the 31 records from the grid (rows past the last filled one give empty records).
    void lire_cond_specifique();

    /// 1..31 for the first record whose name equals the trimmed text (case-sensitive), else 0.
    [[nodiscard]] int indice_espece(std::string_view name) const;

    /// "M" molar mass, "Q" charge, "X" molar conductivity, "A" ion size, "B" coefficient b;
    /// 0 for an unknown name or letter.
    [[nodiscard]] double valeur_espece(char letter, std::string_view name) const;

    /// Record 1..31; index 0 is an empty record standing for "unknown".
    [[nodiscard]] const Species& espece(int index) const;

private:
    std::vector<std::array<std::string, nombre_colonnes>> grid_;
    std::array<Species, nombre_especes + 1> records_;
};

} // namespace velaqua
