#pragma once

// "presse_papier.txt": the table, or part of it, as tab-separated lines for a spreadsheet or
// for R. Reading the table only: an export never changes it.

#include "io/export_values.hpp"
#include "io/r_export.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velaqua {

class AnalysisTable;
class SpeciesTable;

inline constexpr std::string_view fichier_presse_papier = "presse_papier.txt";

/// The row and column choice of the export, in the order of its list.
enum class ChoixLignes {
    selection = 0,          ///< the cells selected with the mouse
    selection_avec_nom = 1, ///< the same, with "n", "Nom" and the header row
    colonnes_usuelles = 2,  ///< the marks of `coches_colonnes_usuelles`, every analysis
    tableau_entier = 3,     ///< every column, every analysis
    cases_cochees = 4,      ///< the marked columns, every analysis (the choice for R)
    modele_balance = 5,     ///< the balance workbook layout, with its header line
    modele_balance_sans_titre = 6
};

inline constexpr int nombre_choix_lignes = 7;

/// A rectangle of the table grid, inclusive; row 0 is the header row.
struct PlageSelection {
    int haut = 1;
    int gauche = 0;
    int bas = 0;
    int droite = -1;
};

/// The R side of an export ("Fichier pour R").
struct OptionsR {
    FormatR format = FormatR::a;
    CleLigne cle;
    /// The "Groupe" field becomes the group's legend (for ridges).
    bool legendes_groupes = false;
};

struct OptionsExport {
    ChoixValeur valeur = ChoixValeur::mg_l;
    ChoixLignes lignes = ChoixLignes::tableau_entier;
    /// One mark per table column (items 2 and 4); missing marks count as unmarked.
    std::vector<bool> coches;
    PlageSelection selection;
    /// "Sans intitulé de colonnes": no header line for the whole-table items.
    bool sans_intitule = false;
    /// Set for a file for R; spreadsheet layout otherwise.
    std::optional<OptionsR> r;
};

struct ExportTexte {
    std::vector<std::string> lignes;
    /// Format a: the keys that repeat one already written (R refuses them).
    int doublons = 0;
    /// Format a: the first key written twice, to name it.
    std::string premier_doublon;
};

/// The marks of "Colonnes <pH>..<Ca>..<SiO2><dureté><Is..>": columns 0 to 2, the ion block,
/// "TDS" to "Débit", and the five saturation columns.
std::vector<bool> coches_colonnes_usuelles(const AnalysisTable& table);

/// Format a takes "Nom" and leaves "n", "Libellé" and "Date" out (the unique key stands for
/// them). Sets the marks so and returns whether they had to change.
bool forcer_coches_format_a(const AnalysisTable& table, std::vector<bool>& coches);

/// The lines of the export. Under format a the first field of every analysis is its unique
/// key and the header line has no title for it; "n", "Nom", "Libellé" and "Date" are not
/// repeated as columns. `legendes` holds the group legends by group number (0 unused).
ExportTexte exporter_tableau(const AnalysisTable& table, const SpeciesTable& species,
                             const OptionsExport& options,
                             const std::vector<std::string>& legendes = {});

} // namespace velaqua
