#include "diagrams/piper/piper_ions.hpp"

#include "table/analysis_table.hpp"
#include "table/numbers.hpp"
#include "table/text_fields.hpp"

#include <cstdlib>

namespace velaqua::piper {

const std::array<IonConstants, 9>& constantes_ions_majeurs() {
    // Standard atomic-weight sums of the species, as in the species table's built-in rows.
    static const std::array<IonConstants, 9> constantes = {{
        {40.08, 2},    // Ca
        {24.305, 2},   // Mg
        {22.98977, 1}, // Na
        {39.0983, 1},  // K
        {35.453, -1},  // Cl
        {62.0049, -1}, // NO3
        {96.0576, -2}, // SO4
        {61.0171, -1}, // HCO3
        {60.0092, -2}, // CO3
    }};
    return constantes;
}

PiperIonReader::PiperIonReader(const AnalysisTable& table,
                               const std::array<IonConstants, 9>& constantes)
    : table_(table), tds_column_(table.find_column("TDS")) {
    for (std::size_t i = 0; i < ions_majeurs.size(); ++i) {
        columns_[i] = table.find_column(ions_majeurs[i]);
        const IonConstants& ion = constantes[i];
        facteurs_[i] = ion.masse_molaire > 0 ? std::abs(ion.charge) / ion.masse_molaire : 0.0;
    }
}

double PiperIonReader::valeur(int row, int column) const {
    if (column < 0) {
        return 0.0;
    }
    return lire_nombre(champ_cellule(table_.cell(row, column), 1));
}

IonsMeq PiperIonReader::ions(int row) const {
    std::array<double, 9> meq{};
    for (std::size_t i = 0; i < meq.size(); ++i) {
        meq[i] = valeur(row, columns_[i]) * facteurs_[i];
    }
    return {meq[0], meq[1], meq[2], meq[3], meq[4], meq[5], meq[6], meq[7], meq[8]};
}

double PiperIonReader::tds(int row) const {
    return valeur(row, tds_column_);
}

} // namespace velaqua::piper
