#include "table/standard_columns.hpp"

namespace velaqua {

const std::array<std::string_view, nombre_colonnes_standard>& colonnes_standard() {
    static constexpr std::array<std::string_view, nombre_colonnes_standard> headers = {
        "n", "Nom", "Libellé", "Date", "Groupe", "Piper", "Schoeller", "Stiff", "XY", "Korjinski",
        "Phreeq", "Stat", "TDS", "T°C", "pH", "c25°C", "c25Lab", "cCALC", "cC±%", "BCa_ca",
        "BCa_bic", "BCa_tds", "Bal=0% si HCO3=", "Bal=0% si Ca=", "Balance", "refaire",
        "Cations[meq]", "Anions[meq]",
        // ion block
        "Ca", "Mg", "Na", "K", "Fer", "Fe(II)", "Fe(III)", "Mn", "Sr", "Li+", "Al", "NH4", "H3O+",
        "HCO3", "CO3", "Cl", "SO4", "PO4", "NO3", "NO2", "HS-", "S2-", "OH-", "H2SiO4", "H3SiO4",
        "F", "Br", "CO2", "SiO2", "H4SiO4",
        // isotopes and other entered parameters
        "TOC", "18O", "13C", "a_C14", "2H", "3H", "age3H", "eH", "densité", "O2", "Débit", "TAC",
        // indices
        "dureté[°THf]", "IEB", colonne_ryznar_langelier, "Na+K/Na+K+Ca", "Cl/Cl+HCO3", "Mg/Ca",
        "Sr/Ca", "Ca/Mg", "Na/K", "Ca+Mg", "Na+K", "Cl/Na", "Br/Cl", "Act.Rés.Ca", "Act.Rés.Ca+Mg",
        "Ca+Mg-Na-K", "HCO3+CO3-Cl-SO4", "Durov_X_SO4_HCO3", "Durov_Y_NaK_Ca",
        // saturation and carbonate system
        "IsCalcite", "pHs calcite", "IsAragonite", "pHs aragonite", "IsDolomite", "pHs dolomite",
        "IsGypse", "IsAnhydrite", "pCO2 éq.[atm]", "H2CO3 éq.[mmol/L]", "CO3calc", "CMTD", "_TAC",
        "_H2CO3", "_HCO3", "_CO3", "_pCO2",
        // isotope help and ionic strength
        "C14calc", "C13calc", "C13Ouvert", "C13Fermé", "C13gazOuvert", "C13gazFermé", "FI"};
    return headers;
}

} // namespace velaqua
