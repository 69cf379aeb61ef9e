// The group list, the grouping panel and the group window of the main window: built once,
// shown beside the table, and wired so that every group change shows in the table and
// marks it modified.
#include "gui/diagram_window.hpp"
#include "gui/diagram_windows.hpp"
#include "gui/group_list.hpp"
#include "gui/group_window.hpp"
#include "gui/grouping_panel.hpp"
#include "gui/main_window.hpp"
#include "gui/message_dialog.hpp"

#include <QDockWidget>
#include <QScrollArea>
#include <QSpinBox>
#include <QVBoxLayout>

namespace velaqua::gui {

namespace {

constexpr int message_step_groups = 1816;
constexpr int message_step_legends = 1824;

} // namespace

void MainWindow::construire_groupes() {
    liste_groupes_ = new GroupList(table_, styles_, groupement_,
                                   [this] { return std::max(ligne_courante(), 1); });
    panneau_groupement_ = new GroupingPanel(table_, styles_, groupement_);
    panneau_groupement_->hide();
    fenetre_groupes_ = new GroupWindow(table_, styles_, this);

    auto* content = new QWidget;
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(liste_groupes_, 1);
    layout->addWidget(panneau_groupement_);
    auto* dock = legende(new QDockWidget(this), 563);
    dock->setObjectName("groupes_dock");
    dock->setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
    dock->setWidget(content);
    addDockWidget(Qt::RightDockWidgetArea, dock);

    // The group windows change the table, then tell: the change is recorded as one step.
    const auto table_changee = [this] {
        session_.record_change(msg(message_step_groups).toStdString());
        rafraichir(false);
    };
    connect(liste_groupes_, &GroupList::table_changee, this, table_changee);
    // The list shows its own edits (a legend typed in it is being committed: no reset now).
    connect(liste_groupes_, &GroupList::legendes_changees, this,
            [this] { session_.record_change(msg(message_step_legends).toStdString()); });
    connect(panneau_groupement_, &GroupingPanel::table_changee, this, table_changee);
    connect(panneau_groupement_, &GroupingPanel::legendes_changees, this, [this] {
        session_.record_change(msg(message_step_legends).toStdString());
        liste_groupes_->rafraichir();
    });
    connect(fenetre_groupes_, &GroupWindow::table_changee, this, table_changee);
    connect(liste_groupes_, &GroupList::grouper, panneau_groupement_, &QWidget::setVisible);
    connect(panneau_groupement_, &GroupingPanel::fermer, liste_groupes_,
            [this] { liste_groupes_->set_grouper(false); });
    connect(fenetre_groupes_, &GroupWindow::redessiner, this, [this](SymbolDiagram diagram) {
        // Not while the windows are torn down at the end.
        if (!termine_) {
            diagrammes_->redessiner(diagram);
        }
    });

    // The group the table's double click and "Groupe" commands use is the list's current row.
    connect(liste_groupes_, &GroupList::ligne_changee, groupe_, &QSpinBox::setValue);
    connect(groupe_, &QSpinBox::valueChanged, liste_groupes_, &GroupList::selectionner);
    aide_sur(liste_groupes_, {869, 189, 190});
}

void MainWindow::connecter_fenetre_groupes(DiagramWindow* window, SymbolDiagram diagram) {
    // The group window goes beside the drawing, not over the samples.
    const auto a_cote = [this, window] {
        QWidget* dessin = window->defilement();
        fenetre_groupes_->placer_a_cote(QRect(dessin->mapToGlobal(QPoint(0, 0)), dessin->size()));
    };
    connect(window, &DiagramWindow::groupe_demande, this,
            [this, diagram, a_cote](int row, char lettre) {
                a_cote();
                fenetre_groupes_->ouvrir_echantillon(diagram, row, lettre);
            });
    connect(window, &DiagramWindow::groupe_lot_demande, this,
            [this, window, diagram, a_cote](char lettre) {
                a_cote();
                fenetre_groupes_->ouvrir_lot(
                    diagram, [window](int row) { return window->dans_zone(row); }, lettre);
            });
}

} // namespace velaqua::gui
