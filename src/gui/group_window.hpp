#pragma once

#include "diagrams/common/group_assignment.hpp"

#include <QRect>
#include <QWidget>

class QLabel;
class QPushButton;
class QTableWidget;

namespace velaqua {
class AnalysisTable;
class GroupStyleTable;
} // namespace velaqua

namespace velaqua::gui {

/// The group window ("Choix du groupe et affichage"), opened by a right-click in a symbol
/// diagram: it shows the sample (or "Affectation par lot"), a read-only copy of the style
/// grid with the sample's group selected, and moves the sample, or every sample of the
/// painted zone, to the chosen group, or shows and hides their labels.
class GroupWindow : public QWidget {
    Q_OBJECT
public:
    GroupWindow(AnalysisTable& table, const GroupStyleTable& styles, QWidget* parent = nullptr);

    /// Opens the window for the sample of table row `row`; `lettre` is the place of the
    /// nearest plotted point in the Piper diagram ('C', 'A' or 'L').
    void ouvrir_echantillon(SymbolDiagram diagram, int row, char lettre = ' ');
    /// Opens the window in batch mode over the samples of the painted zone.
    void ouvrir_lot(SymbolDiagram diagram, InZone in_zone, char lettre = ' ');

    [[nodiscard]] bool mode_lot() const { return lot_; }
    /// The next opening places the window beside this rectangle of the screen (the drawing
    /// that opened it), on the side with the more room, so that it covers no sample.
    void placer_a_cote(const QRect& dessin);
    /// The selected grid row (1..30).
    [[nodiscard]] int ligne_selectionnee() const;
    QTableWidget* grille() const { return grid_; }

public slots:
    /// "Ok" (or a double click on a row).
    void ok();
    /// "afficher" and "Effacer".
    void sigle(bool afficher);
    /// "TOUS les afficher" and "TOUS les effacer".
    void tous(bool afficher);

signals:
    /// The table changed: the main window shows it again and marks it modified.
    void table_changee();
    /// The window lost the focus or closed: the diagram that opened it is drawn again, which
    /// also wipes the painted zone.
    void redessiner(velaqua::SymbolDiagram diagram);
    /// "Ok" in batch mode ran the assignment: the diagram leaves batch mode.
    void lot_termine();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void remplir_grille();
    void montrer(int ligne);
    void placer();

    AnalysisTable& table_;
    const GroupStyleTable& styles_;
    SymbolDiagram diagram_ = SymbolDiagram::piper;
    int row_ = 0;
    char lettre_ = ' ';
    bool lot_ = false;
    QRect dessin_;
    InZone in_zone_;
    QLabel* numero_;
    QLabel* nom_;
    QLabel* groupe_;
    QLabel* reperes_;
    QLabel* place_;
    QTableWidget* grid_;
};

} // namespace velaqua::gui
