// The Edit menu of the main window: undo and redo of the table's changes (kept by the
// session), and Escape, which puts back the value the current cell had when it was selected.
#include "gui/analysis_table_model.hpp"
#include "gui/frozen_table_view.hpp"
#include "gui/group_list.hpp"
#include "gui/main_window.hpp"
#include "gui/message_dialog.hpp"
#include "table/editing/cell_entry.hpp"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>

namespace velaqua::gui {

namespace {

constexpr int message_step_entry = 1812;
constexpr int message_edit_menu = 1820;
constexpr int message_undo = 1821;
constexpr int message_redo = 1822;

/// "Annuler : Tri" while there is a step to take back.
QString avec_etape(int n, const std::string& step) {
    return step.empty() ? msg(n) : msg(n) + " : " + QString::fromStdString(step);
}

} // namespace

void MainWindow::construire_menu_edition() {
    // Right after "Fichier", where users look for it.
    QMenu* edition = new QMenu(this);
    enregistrer_legende(edition, message_edit_menu);
    edition->setObjectName("menu_edition");
    const QList<QAction*> menus = menuBar()->actions();
    menuBar()->insertMenu(menus.size() > 1 ? menus.at(1) : nullptr, edition);
    annuler_ = edition->addAction(msg(message_undo), this, &MainWindow::annuler);
    annuler_->setObjectName("annuler");
    annuler_->setShortcut(QKeySequence::Undo);
    retablir_ = edition->addAction(msg(message_redo), this, &MainWindow::retablir);
    retablir_->setObjectName("retablir");
    // Ctrl+Y as well as the desktop's own key; a key listed twice would be ambiguous and act
    // on nothing.
    QList<QKeySequence> redo_keys = QKeySequence::keyBindings(QKeySequence::Redo);
    if (const QKeySequence ctrl_y(Qt::CTRL | Qt::Key_Y); !redo_keys.contains(ctrl_y)) {
        redo_keys.prepend(ctrl_y);
    }
    retablir_->setShortcuts(redo_keys);
    // The shortcuts work from the whole window, the table's frozen part included.
    for (QAction* action : {annuler_, retablir_}) {
        action->setShortcutContext(Qt::WindowShortcut);
        addAction(action);
    }
    connect(edition, &QMenu::aboutToShow, this, [this] {
        const UndoHistory& history = session_.history();
        annuler_->setText(avec_etape(message_undo, history.undo_label()));
        retablir_->setText(avec_etape(message_redo, history.redo_label()));
        annuler_->setEnabled(history.can_undo());
        retablir_->setEnabled(history.can_redo());
    });
    // Enabled again once the menu closes, so that the keys always reach the commands.
    connect(edition, &QMenu::aboutToHide, this, [this] {
        annuler_->setEnabled(true);
        retablir_->setEnabled(true);
    });
    nouvelle_valeur_->installEventFilter(this);
}

void MainWindow::annuler() {
    if (session_.undo()) {
        montrer_retour();
    } else {
        QApplication::beep();
    }
}

void MainWindow::retablir() {
    if (session_.redo()) {
        montrer_retour();
    } else {
        QApplication::beep();
    }
}

void MainWindow::montrer_retour() {
    rafraichir(true);
    liste_groupes_->rafraichir();
    cellule_courante_changee();
}

void MainWindow::restaurer_valeur_courante() {
    const int row = ligne_courante();
    const int column = colonne_courante();
    if (row < 1 || column < 0) {
        return;
    }
    const std::string before = valeur_courante_->text().toStdString();
    if (valeur_courante(table_, row, column) == before) {
        return;
    }
    QApplication::beep();
    {
        const Session::Change change(session_, msg(message_step_entry).toStdString());
        table_.set_cell(row, column, before);
        recalculer_analyse(row, column);
    }
    valeur_stockee_->setText(valeur_courante_->text());
}

bool MainWindow::filtre_nouvelle_valeur(QEvent* event) {
    if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress) {
        return false;
    }
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->matches(QKeySequence::Undo) || key->matches(QKeySequence::Redo) ||
        key->keyCombination() == QKeyCombination(Qt::CTRL, Qt::Key_Y)) {
        // Left unaccepted, the override lets the window's shortcut act on the table.
        return event->type() == QEvent::ShortcutOverride;
    }
    if (key->key() == Qt::Key_Escape && event->type() == QEvent::KeyPress) {
        restaurer_valeur_courante();
        return true;
    }
    return false;
}

} // namespace velaqua::gui
