#include "diagrams/common/workspace_styles.hpp"

#include "diagrams/common/canvas.hpp"

namespace velaqua {

void appliquer_styles_fichier(GroupStyleTable& styles, const WorkspaceSettings& settings,
                              bool couleurs_lues) {
    for (int n = 1; n <= GroupStyleTable::nombre_groupes; ++n) {
        const auto row = static_cast<std::size_t>(n);
        if (row < settings.piper.tableau.size()) {
            const auto& cells = settings.piper.tableau[row];
            for (int column = 0; column < colonnes_grille_styles; ++column) {
                if (column != 1 && static_cast<std::size_t>(column) < cells.size()) {
                    styles.set_cellule(n, column, cells[static_cast<std::size_t>(column)]);
                }
            }
        }
        if (!drapeau(styles.slot(n).legende) && row < settings.groupes.size() &&
            settings.groupes[row].size() > 1) {
            styles.slot(n).legende = settings.groupes[row][1];
        }
        if (couleurs_lues) {
            styles.slot(n).fond =
                rgb_from_colorref(static_cast<std::uint32_t>(settings.couleurs.remplissage[row]));
            styles.slot(n).bord =
                rgb_from_colorref(static_cast<std::uint32_t>(settings.couleurs.bordure[row]));
        }
    }
}

} // namespace velaqua
