#pragma once

#include <QTableView>

namespace velaqua {
class GroupStyleTable;
}

namespace velaqua::gui {

class GroupStyleModel;

/// The ten-column style grid of the symbol diagrams ("Gr.", "Bord", "Légende", "Affiche",
/// "Taille", "Polyg.", "Penché", "Plein", "épais.", "Croix"), a view of the program's one
/// style table: a right-click on "Gr." or "Bord" opens the colour dialog on the fill or the
/// border colour, a double click toggles a flag, F9 copies the current cell to every later
/// row; the other cells are typed in (the numbers as whole numbers).
class GroupStyleGrid : public QTableView {
    Q_OBJECT
public:
    explicit GroupStyleGrid(GroupStyleTable& styles, QWidget* parent = nullptr);

    /// The styles changed elsewhere (another diagram's grid, the group list, a file read).
    void rafraichir();
    /// Gives slot `n` (1..30) the colour of column 0 (fill) or 1 (border).
    void set_couleur(int n, int colonne, const QColor& couleur);

signals:
    /// A style was edited: the diagrams draw again and the data is modified.
    void styles_modifies();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void choisir_couleur(const QModelIndex& index);
    void double_clic(const QModelIndex& index);

    GroupStyleTable& styles_;
    GroupStyleModel* model_;
};

} // namespace velaqua::gui
