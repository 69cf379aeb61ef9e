#pragma once

// Commands on the legends of the group list: clearing, sorting, the clipboard exchange,
// legends made from the analyses' names, and numbering analyses through the groups.

#include "diagrams/common/group_styles.hpp"
#include "diagrams/common/grouping.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace velaqua {

class AnalysisTable;

/// "Effacer": the legends of groups `depuis` to 30 become empty.
void effacer_legendes(GroupStyleTable& styles, int depuis);

/// "Trier": the non-empty trimmed legends of groups `depuis` to 30, sorted alphabetically
/// without regard to letter case or accents, are written back from `depuis` on; the empty
/// rows gather at the end.
void trier_legendes(GroupStyleTable& styles, int depuis);

/// "Coller": line k of the clipboard text becomes the legend of group `depuis` + k, up to
/// group 30; further lines are dropped. Returns the number of legends written.
int coller_legendes(GroupStyleTable& styles, int depuis, std::string_view texte);

/// "Copier": the legends of groups 1, 2, ..., stopping before the first blank legend that is
/// followed by another blank one (or is the last); a single gap gives an empty line.
std::vector<std::string> copier_legendes(const GroupStyleTable& styles);

/// "Nom/Libellé => Légende": for i = 1 to 30, the legend of group i takes the trimmed key of
/// analysis i (empty beyond the last analysis) and analysis i takes the group's identifier.
void noms_vers_legendes(AnalysisTable& table, GroupStyleTable& styles, CleGroupement cle);

struct LegendesEchantillons {
    int groupes = 0;   ///< legends written
    int distincts = 0; ///< distinct non-empty keys found
    std::string message;
};

/// "Echantillons => Légende": the distinct trimmed keys (cut to their first `caracteres`
/// characters, 0 or less for the whole text) in order of first appearance; the legends of
/// groups `depuis` to 30 are emptied, then the first 30 keys found at least `minimum` times
/// become the legends of groups 1, 2, ... The message tells how many groups were made, or
/// that more than 30 distinct keys were found.
LegendesEchantillons echantillons_vers_legendes(const AnalysisTable& table, GroupStyleTable& styles,
                                                CleGroupement cle, int minimum, int caracteres,
                                                int depuis);

/// The number of groups with a non-blank legend (the default of "=> 1..30").
int legendes_non_vides(const GroupStyleTable& styles);

/// "=> 1..30": the analyses from `depuis` to the last take the identifiers of groups 1, 2,
/// ..., j, 1, 2, ... in turn. Nothing happens when j is outside 1..30. Returns the number of
/// analyses written.
int numeroter_groupes(AnalysisTable& table, const GroupStyleTable& styles, int depuis, int j);

} // namespace velaqua
