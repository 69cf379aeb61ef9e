#pragma once

#include "diagrams/piper/piper_percentages.hpp"

#include <array>
#include <string_view>

namespace velaqua {
class AnalysisTable;
}

namespace velaqua::piper {

/// Molar mass (g/mol) and charge of a species, as the conversion to meq/L needs them.
struct IonConstants {
    double masse_molaire = 0;
    int charge = 0;
};

/// The nine major ions the diagram plots, in the order of `IonsMeq`.
inline constexpr std::array<std::string_view, 9> ions_majeurs = {"Ca",  "Mg",  "Na",   "K",  "Cl",
                                                                 "NO3", "SO4", "HCO3", "CO3"};

/// The built-in molar masses and charges of the nine major ions, in `ions_majeurs` order.
const std::array<IonConstants, 9>& constantes_ions_majeurs();

/// Reads what the diagram needs from the analysis table: the major ions of a row in meq/L,
/// converted from the entered mg/L (field 1 of an ion cell, so a table works before and after
/// a calculation pass), and the dissolved solids. Columns are looked up once; a missing
/// column, an empty or unreadable cell counts as 0.
class PiperIonReader {
public:
    explicit PiperIonReader(
        const AnalysisTable& table,
        const std::array<IonConstants, 9>& constantes = constantes_ions_majeurs());

    [[nodiscard]] IonsMeq ions(int row) const;
    /// mg/L
    [[nodiscard]] double tds(int row) const;

private:
    [[nodiscard]] double valeur(int row, int column) const;

    const AnalysisTable& table_;
    std::array<int, 9> columns_{};
    std::array<double, 9> facteurs_{}; // meq per mg
    int tds_column_ = -1;
};

} // namespace velaqua::piper
