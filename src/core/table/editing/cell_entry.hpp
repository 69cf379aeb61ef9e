#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace velaqua {

class AnalysisTable;

/// The molar mass (g/mol) of the species a column header names, 0 for other columns.
using MasseMolaire = std::function<double(std::string_view header)>;

/// True for the concentration columns "Ca" … "SiO2" (entered in mg/L).
bool est_colonne_concentration(std::string_view header);

/// "Valeur courante" of a cell: the raw text, or for a concentration column the number it
/// holds written in the general format (so a calculated ion cell shows its mg/L only).
std::string valeur_courante(const AnalysisTable& table, int row, int column);

/// Writes what the user typed into a cell: the identification and flag columns ("n" …
/// "XY") keep the text as typed ("Groupe" keeps its digits only), every later column goes
/// through `traite_formule` with the column's molar mass. A table without analyses gets its
/// first one. Returns the stored text.
std::string saisir_cellule(AnalysisTable& table, int row, int column, std::string_view text,
                           const MasseMolaire& masse_molaire);

} // namespace velaqua
