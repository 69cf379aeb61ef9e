#pragma once

#include "diagrams/piper/piper_percentages.hpp"

#include <array>
#include <string_view>

namespace velaqua {
class AnalysisTable;
class SpeciesTable;
} // namespace velaqua

namespace velaqua::piper {

/// The nine major ions the diagram plots, in the order of `IonsMeq`; each is both a column of
/// the analysis table and a species of the species table.
inline constexpr std::array<std::string_view, 9> ions_majeurs = {"Ca",  "Mg",  "Na",   "K",  "Cl",
                                                                 "NO3", "SO4", "HCO3", "CO3"};

/// Reads what the diagram needs from the analysis table: the major ions of a row in meq/L,
/// converted from the entered mg/L (field 1 of an ion cell, so a table works before and after
/// a calculation pass) with the molar mass and charge of the species table, and the dissolved
/// solids. Columns and factors are looked up once; a missing column or species, an empty or
/// unreadable cell counts as 0.
class PiperIonReader {
public:
    PiperIonReader(const AnalysisTable& table, const SpeciesTable& especes);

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
