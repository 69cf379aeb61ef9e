// "Calculer": the calculation pass of the chemistry library over the whole table, with the
// options of the settings, a progress line and Escape to stop.
#include "base/diagnostics.hpp"
#include "base/messages.hpp"
#include "chem/calculation_pass.hpp"
#include "chem/single_analysis_pass.hpp"
#include "diagrams/common/workspace_styles.hpp"
#include "diagrams/registry.hpp"
#include "gui/analysis_table_model.hpp"
#include "gui/diagram_window.hpp"
#include "gui/diagram_windows.hpp"
#include "gui/frozen_table_view.hpp"
#include "gui/main_window.hpp"
#include "gui/message_dialog.hpp"
#include "gui/screen_fit.hpp"
#include "io/outcome_text.hpp"
#include "io/workspace_file.hpp"

#include <QApplication>
#include <QDockWidget>
#include <QLabel>
#include <QLineEdit>

namespace velaqua::gui {

namespace {

constexpr std::string_view option_titre_2 = "Texte titre 2";
constexpr int message_calculating = 966;
constexpr int message_calculation = 971;
constexpr int message_reading = 972;
constexpr int message_long_processing = 973;
constexpr int message_stop_title = 1027;
constexpr int message_stop_question = 1026;

QString q(const std::string& text) {
    return QString::fromStdString(text);
}

} // namespace

ProgressCallback MainWindow::progression() {
    return [this](int row, int count) {
        statut_calcul_->setText(q(texte_progression(row, count)));
        // Keeps the window alive and lets Escape reach the abort flag.
        QApplication::processEvents();
    };
}

void MainWindow::montrer_calcul(const CalculationSummary& summary) {
    if (summary.ran) {
        ajuster_largeurs();
        if (summary.aborted) {
            statut_calcul_->setText(q(texte_progression(summary.rows_done, summary.analyses)));
        } else {
            QString text = q(summary.texte_balance + "  " + summary.texte_cc + "  " +
                             summary.texte_duree + "     " + summary.texte_total);
            // The BCa correction met waters it does not suit: said once for the pass.
            if (summary.texte_statut != message(message_calculating)) {
                text += "     " + q(summary.texte_statut);
            }
            statut_calcul_->setText(text);
        }
    }
    rafraichir(false);
    if (summary.avis_duree) {
        avis_duree_calcul();
    }
}

void MainWindow::avis_duree_calcul() {
    QApplication::beep();
    message_dialogue("    \n" + msg(message_reading) + ", " + msg(message_calculation), "N",
                     "\n\n       " + msg(message_long_processing));
}

bool MainWindow::confirmer_abandon() {
    return message_dialogue(msg(message_stop_title), "ON", msg(message_stop_question) + "\n") ==
           'O';
}

void MainWindow::calculer() {
    if (calcul_en_cours_) {
        return;
    }
    calcul_en_cours_ = true;
    abandon_ = false;
    Diagnostics diagnostics;
    CalculationSummary summary;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    {
        DiagnosticScope scope(diagnostics);
        summary = session_.calculate(options_calcul(), progression(), &abandon_);
    }
    QApplication::restoreOverrideCursor();
    calcul_en_cours_ = false;
    montrer_calcul(summary);
    signaler(diagnostics, "Calculer");
}

void MainWindow::recalculer_analyse(int row, int column) {
    if (calcul_en_cours_) {
        return;
    }
    const int columns = table_.column_count();
    if (entry_feeds_calculation(table_, column)) {
        calculer_analyse(table_, row, options_calcul(), especes_, constantes_);
    }
    if (table_.column_count() != columns) {
        rafraichir(true);
    } else {
        model_->ligne_modifiee(row);
    }
}

void MainWindow::marquer_dans_les_diagrammes(int row) {
    for (const DiagramEntry& entry : diagrammes_->registre().entries()) {
        if (DiagramWindow* window = diagrammes_->fenetre(entry.nom); window != nullptr) {
            window->marquer_echantillon(row);
        }
    }
}

DiagramWindow* MainWindow::fenetre_diagramme(std::string_view nom) const {
    return diagrammes_->fenetre(nom);
}

void MainWindow::connecter_fenetre(DiagramWindow* window, const DiagramEntry& entry) {
    if (window->diagramme().find_option(option_titre_2) != nullptr) {
        // The second title mirrors the title field: the field goes into the diagram when its
        // window comes up, and what was typed there comes back with the table.
        connect(window, &DiagramWindow::activee, this, [this, window] {
            const std::string texte = titre_->text().toStdString();
            if (window->diagramme().option(option_titre_2) != texte) {
                window->choisir_option(std::string(option_titre_2), texte);
            }
        });
        connect(window, &DiagramWindow::retour_tableau, this, [this, window] {
            titre_->setText(q(std::string(window->diagramme().option(option_titre_2))));
        });
    }
    connect(window, &DiagramWindow::retour_tableau, this, [this] {
        if (geometrie_table_) {
            // Back from "Tableau + diagramme": the table takes its whole place again, with
            // the group list beside it.
            restoreGeometry(*geometrie_table_);
            geometrie_table_.reset();
            if (auto* groupes = findChild<QDockWidget*>("groupes_dock")) {
                groupes->show();
            }
        }
        setEnabled(true);
        activateWindow();
        rafraichir(false);
    });
    connect(window, &DiagramWindow::quitter, this, &MainWindow::sortie);
    connect(window, &DiagramWindow::ligne_choisie, this,
            [this](int row) { aller_a(row, colonne_courante()); });
    connect(window, &DiagramWindow::etiquettes_modifiees, this,
            [this] { session_.set_modified(true); });
    connect(window, &DiagramWindow::cote_a_cote, this, [this](QRect zone) {
        if (!geometrie_table_) {
            geometrie_table_ = saveGeometry();
        }
        // Half a screen is the table's: the group list gives it its room (the group window
        // still opens from the diagram).
        if (auto* groupes = findChild<QDockWidget*>("groupes_dock")) {
            groupes->hide();
        }
        showNormal();
        setGeometry(interieur_du_cadre(zone, this));
        setEnabled(true);
        activateWindow();
    });
    if (entry.symboles) {
        connecter_fenetre_groupes(window, *entry.symboles);
    }
}

void MainWindow::ouvrir_diagramme(const std::string& nom) {
    Diagnostics diagnostics;
    DiagramWindow* window = nullptr;
    {
        DiagnosticScope scope(diagnostics);
        session_.gather_settings();
        if (const Outcome saved = sauvegarder_secours(workspace_); saved.failed()) {
            diagnostics.warning(describe(saved));
        }
        window = diagrammes_->ouvrir(nom);
    }
    if (window != nullptr) {
        // The table waits while a diagram is shown: the diagram reads it.
        setEnabled(false);
        window->titrer(session_.current_file().filename().string());
        montrer_comme(window, this);
        window->setEnabled(true);
        window->valider();
    }
    signaler(diagnostics, nom);
}

void MainWindow::ouvrir_xy(const std::string& prereglage) {
    ouvrir_diagramme("XY");
    if (DiagramWindow* window = diagrammes_->fenetre("XY");
        window != nullptr && window->isVisible()) {
        window->choisir_option("Préréglage", prereglage);
    }
}

} // namespace velaqua::gui
