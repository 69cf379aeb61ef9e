#pragma once

// The grouping panel ("Grouper les échantillons"): analyses join the group whose legend matches
// their "Nom" or "Libellé", and the last change can be undone. The panel's options and its
// two snapshots (the "Groupe" cells before a change, the legends before "Echantillons =>
// Légende") are the state this file keeps.

#include "diagrams/common/group_styles.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace velaqua {

class AnalysisTable;

/// "en fonction des...": which cell of an analysis is compared with the legends.
enum class CleGroupement { noms, libelles };

/// "comparaison".
enum class Comparaison {
    egalite_complete, ///< "égalité complète"
    debut,            ///< "égalité partielle du début"
    inclus,           ///< "légende du groupe inclu dans le nom/libellé"
};

/// "cible ".
enum class Cible {
    tous,         ///< "tous les échantillons"
    non_affectes, ///< "non affectés à un groupe": analyses whose "Groupe" is blank
};

struct GroupingOptions {
    CleGroupement cle = CleGroupement::noms;
    bool majuscule_egale_minuscule = true; ///< "majuscule = minuscule": compare folded texts
    Comparaison comparaison = Comparaison::egalite_complete;
    Cible cible = Cible::tous;
};

/// The header of the key column: "Libellé" or "Nom".
std::string_view colonne_cle(CleGroupement cle);

/// Folding for "majuscule = minuscule": è é ê ë become e, à â ä become a, ù ü become u, then
/// a to z are upper-cased; every other character stays.
std::string plier(std::string_view text);

/// The parts of a legend cut at its commas, each trimmed; empty parts are dropped, since an
/// empty part would match every analysis.
std::vector<std::string> parties_legende(std::string_view legende);

/// Whether an analysis key (already trimmed and folded as needed) matches one legend part.
bool correspond(std::string_view cle, std::string_view partie, Comparaison comparaison);

struct GroupingResult {
    int correspondances = 0; ///< one per (part, analysis) match
    int modifications = 0;   ///< analyses whose "Groupe" text changed
};

/// The message shown after "Traiter ".
std::string texte_resultat(const GroupingResult& result);

class GroupingState {
public:
    GroupingOptions options;

    /// "Traiter ": takes the group snapshot, empties every "Groupe" first when `vider`, then
    /// for groups 1..30 in order writes each group's identifier into the analyses (within the
    /// target) whose key matches a part of its legend; a later group overwrites an earlier one.
    GroupingResult traiter(AnalysisTable& table, const GroupStyleTable& styles, bool vider);

    /// "désaffecter tout (groupe=vide)": takes the group snapshot and empties every "Groupe".
    void desaffecter_tout(AnalysisTable& table);

    /// The legend snapshot "Echantillons => Légende" takes before rewriting the legends.
    void noter_legendes(const GroupStyleTable& styles);

    /// Whether "Annuler la dernière modification" has something to restore.
    [[nodiscard]] bool peut_annuler() const;

    /// Restores the "Groupe" cells of the group snapshot (analyses 1 up to the fewer of the
    /// snapshot's and the table's) and the legends of the legend snapshot, each when it was
    /// taken, then forgets both so that a second undo cannot overwrite later edits. False
    /// when there was nothing to restore.
    bool annuler(AnalysisTable& table, GroupStyleTable& styles);

private:
    void noter_groupes(const AnalysisTable& table);

    std::vector<std::string> groupes_;
    std::vector<std::string> legendes_;
};

} // namespace velaqua
