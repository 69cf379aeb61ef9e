// Keys of the main window's grid: deleting, filling down, copying a column, the Piper
// letters and the group digits.
#include "gui/analysis_table_model.hpp"
#include "gui/frozen_table_view.hpp"
#include "gui/main_window.hpp"
#include "gui/message_dialog.hpp"
#include "table/editing/flags.hpp"
#include "table/text_fields.hpp"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QWheelEvent>
#include <algorithm>

namespace velaqua::gui {

namespace {

constexpr int message_step_clearing = 1817;
constexpr int message_step_fill_down = 1818;

QString q(std::string_view text) {
    return QString::fromStdString(std::string(text));
}

} // namespace

bool MainWindow::eventFilter(QObject* object, QEvent* event) {
    aide_sous_pointeur(object, event);
    if (object == nouvelle_valeur_ && filtre_nouvelle_valeur(event)) {
        return true;
    }
    if ((object == grid_ || object == grid_->vue_figee()) &&
        (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)) {
        return touche_grille(static_cast<QKeyEvent*>(event), event->type() == QEvent::KeyRelease);
    }
    // The wheel over the table moves the current row one row down or up, keeping it in sight.
    if ((object == grid_->viewport() || object == grid_->vue_figee()->viewport()) &&
        event->type() == QEvent::Wheel && table_.analysis_count() > 0) {
        const int delta = static_cast<QWheelEvent*>(event)->angleDelta().y();
        if (delta != 0) {
            const int row =
                std::clamp(ligne_courante() + (delta > 0 ? -1 : 1), 1, table_.analysis_count());
            aller_a(row, std::max(colonne_courante(), 0));
        }
        return true;
    }
    return QMainWindow::eventFilter(object, event);
}

bool MainWindow::touche_grille(QKeyEvent* event, bool release) {
    if (event->key() == Qt::Key_Escape && calcul_en_cours_) {
        if (!release && confirmer_abandon()) {
            abandon_ = true;
        }
        return true;
    }
    const int row = ligne_courante();
    const int column = colonne_courante();
    if (row < 1 || column < 0) {
        return false;
    }
    const std::string header = ote_espaces(table_.header(column));
    if (header == "Piper") {
        // Letters toggle on release; every other key changes nothing there.
        const int key = event->key();
        const bool letter = key == Qt::Key_A || key == Qt::Key_C || key == Qt::Key_L;
        if (letter && release && !event->isAutoRepeat()) {
            const Session::Change change(session_, "Piper");
            table_.set_cell(row, column,
                            piper_bascule_lettre(table_.cell(row, column), static_cast<char>(key)));
            model_->cellule_modifiee(row, column);
            return true;
        }
        if (!event->text().isEmpty() && event->key() != Qt::Key_Delete) {
            if (!letter && !release) {
                QApplication::beep();
            }
            return true;
        }
    }
    if (release) {
        return false;
    }
    switch (event->key()) {
    case Qt::Key_Escape:
        restaurer_valeur_courante();
        return true;
    case Qt::Key_Delete:
        effacer_selection();
        return true;
    case Qt::Key_F9:
        recopier_vers_le_bas();
        return true;
    case Qt::Key_F8:
        copier_colonne();
        return true;
    default:
        return false;
    }
}

void MainWindow::effacer_selection() {
    const QModelIndexList selected = grid_->selectionModel()->selectedIndexes();
    const int row = ligne_courante();
    const int column = colonne_courante();
    if (selected.size() > 1) {
        if (message_dialogue(msg(298), "OE", msg(299), {}, msg(292)) != 'O') {
            return;
        }
        const Session::Change change(session_, msg(message_step_clearing).toStdString());
        for (const QModelIndex& index : selected) {
            table_.set_cell(index.row() + 1, index.column(), "");
        }
        for (const QModelIndex& index : selected) {
            recalculer_analyse(index.row() + 1, index.column());
        }
    } else {
        if (!saisie_globale()) {
            const QString text = msg(301) + "\r\r<" + q(table_.header(column)) + "," +
                                 QString::number(row) + msg(302) + "\r\r<" +
                                 q(table_.cell(row, column)) + "> ?";
            if (message_dialogue(msg(300), "OE", text, {}, msg(292)) != 'O') {
                return;
            }
        }
        const Session::Change change(session_, msg(message_step_clearing).toStdString());
        table_.set_cell(row, column, "");
        recalculer_analyse(row, column);
    }
    rafraichir(false);
}

void MainWindow::recopier_vers_le_bas() {
    const int row = ligne_courante();
    const int column = colonne_courante();
    const QString cell = q(table_.cell(row, column));
    const QString text = (ote_espaces(table_.cell(row, column)).empty() ? "< > " : cell) + msg(303);
    if (message_dialogue(msg(303), "ON", text) != 'O') {
        return;
    }
    const std::string value(table_.cell(row, column));
    {
        const Session::Change change(session_, msg(message_step_fill_down).toStdString());
        for (int r = row + 1; r < table_.row_count(); ++r) {
            table_.set_cell(r, column, value);
            recalculer_analyse(r, column);
        }
    }
    rafraichir(false);
}

void MainWindow::copier_colonne() {
    const int column = colonne_courante();
    const QString text = "Copier la colonne entière " + q(table_.header(column)) + "\n\n" +
                         "    dans le presse-papier ?\n\n" + "  " +
                         QString::number(table_.row_count() - 1) + " valeurs et l'intitulé";
    if (message_dialogue("F8", "ON", text) != 'O') {
        return;
    }
    QStringList lines;
    for (int r = 0; r < table_.row_count(); ++r) {
        lines << q(ote_espaces(table_.cell(r, column)));
    }
    QApplication::clipboard()->setText(lines.join('\n') + '\n');
}

} // namespace velaqua::gui
