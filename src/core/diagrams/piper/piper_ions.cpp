#include "diagrams/piper/piper_ions.hpp"

#include "chem/species_table.hpp"
#include "table/analysis_table.hpp"
#include "table/numbers.hpp"
#include "table/text_fields.hpp"

#include <cmath>

namespace velaqua::piper {

PiperIonReader::PiperIonReader(const AnalysisTable& table, const SpeciesTable& especes)
    : table_(table), tds_column_(table.find_column("TDS")) {
    for (std::size_t i = 0; i < ions_majeurs.size(); ++i) {
        columns_[i] = table.find_column(ions_majeurs[i]);
        const double masse = especes.valeur_espece('M', ions_majeurs[i]); // g/mol
        const double charge = especes.valeur_espece('Q', ions_majeurs[i]);
        // A species edited to a zero or negative mass cannot convert; its ion counts as 0.
        facteurs_[i] = masse > 0 ? std::abs(charge) / masse : 0.0;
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
