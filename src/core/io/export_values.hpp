#pragma once

// What one cell gives to an export: the value chosen among the fields of an ion cell, the
// unit label of its header, and the ion block those rules apply to.

#include <string>
#include <string_view>

namespace velaqua {

class AnalysisTable;
class SpeciesTable;

/// The value choice of the exports, in the order of its list.
enum class ChoixValeur {
    mg_l = 0,
    meq_l = 1,
    coef_activite = 2,
    activite = 3,
    facteur_concentration = 4,
    mg_l_et_meq_l = 5,
    mmol_l = 6
};

inline constexpr int nombre_choix_valeur = 7;

/// The field of a multi-field cell the choice reads (1 mg/L … 5 concentration factor); the
/// two-column and mmol/L choices read the mg/L field.
int champ_choisi(ChoixValeur choix);

/// The unit written in brackets after an ion header: "mg/L", "meq/L", …; "SiO2", a neutral
/// species, is in "mmol/L" under the meq/L choice.
std::string libelle_unite(ChoixValeur choix, std::string_view header);

/// Field `field` of a cell, trimmed; a cell with fewer fields gives its first one.
std::string valeur_champ(std::string_view cell, int field);

/// Whether the column lies in the ion block of the exports, "Ca" to "SiO2" by position.
bool colonne_ion_export(const AnalysisTable& table, int column);

/// The value an ion cell gives under the choice: its field, empty when the cell has not that
/// many (an ion never shows its mg/L as another quantity). Under "mmol/L" it is the mg/L value
/// divided by the species' molar mass with 5 decimals; an absent value stays empty and a detection
/// limit "<x" stays a limit ("<" + x / M), so neither turns into a number that was not
/// measured; a species without a molar mass gives an empty value.
std::string valeur_ion(std::string_view cell, std::string_view header, ChoixValeur choix,
                       const SpeciesTable& species);

} // namespace velaqua
