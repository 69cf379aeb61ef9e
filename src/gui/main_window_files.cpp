// The file commands of the main window: the command line, Open, Save, the recent files, the
// automatic backup and quitting. The decisions are the file layer's; the window asks the
// questions and shows the results.
#include "base/diagnostics.hpp"
#include "base/paths.hpp"
#include "diagrams/common/workspace_styles.hpp"
#include "diagrams/registry.hpp"
#include "gui/analysis_table_model.hpp"
#include "gui/diagram_windows.hpp"
#include "gui/group_list.hpp"
#include "gui/main_window.hpp"
#include "gui/message_dialog.hpp"
#include "gui/prn_import_panel.hpp"
#include "gui/start_folder.hpp"
#include "io/data_file_check.hpp"
#include "io/data_files.hpp"
#include "io/species_lookup.hpp"
#include "io/table_file.hpp"
#include "io/vlq_file.hpp"
#include "io/workspace_file.hpp"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>

namespace velaqua::gui {

namespace {

QString q(const std::string& text) {
    return QString::fromStdString(text);
}

constexpr int message_damaged_file = 1805;
constexpr int message_replace_with_part = 1806;
constexpr int message_replace = 1807;
constexpr int message_modified_table = 1808;
constexpr int message_save_first = 1809;
constexpr int message_save = 1810;
constexpr int message_do_not_save = 1811;

const QString titre_version =
    QStringLiteral("   V  e  l  a  q  u  a     ( v " VELAQUA_VERSION " )    ");

} // namespace

void MainWindow::traite_parametre(const std::string& argument) {
    if (argument.find("z_exe.vlq") != std::string::npos) {
        return;
    }
    if (!argument.empty()) {
        if (const DataFileFormat* format = data_file_format(argument); format && format->workbook) {
            // A workbook named at start-up is imported at once, the first sheet searched for
            // its "Nom" column.
            importer_classeurs({std::filesystem::path(argument)}, OptionsClasseur{});
        } else {
            ouvrir_fichier(argument);
        }
        return;
    }
    const auto backup = secours_disponible();
    if (!backup) {
        return;
    }
    if (message_dialogue(msg(864), "ON", q(question_secours(*backup))) == 'O') {
        lire_donnees(backup->string(), true, Lecture::secours);
    } else {
        Diagnostics diagnostics;
        {
            DiagnosticScope scope(diagnostics);
            supprimer_secours();
        }
        signaler(diagnostics, "Secours");
    }
}

bool MainWindow::remplacement_accepte() {
    if (!session_.modified() || table_.analysis_count() == 0) {
        return true;
    }
    switch (message_dialogue(msg(message_modified_table), "ONE", "\r\r" + msg(message_save_first),
                             msg(message_do_not_save), msg(message_save))) {
    case 'O':
        return enregistrer();
    case 'N':
        return true;
    default:
        return false;
    }
}

bool MainWindow::ouvrir_fichier(const std::string& path, bool complet) {
    if (const DataFileFormat* format = data_file_format(path); format && format->workbook) {
        // A workbook goes through the sheet chooser, which reads it when the user says so.
        importer_fichiers({q(path)});
        return false;
    }
    // Whatever cannot give a table is said before any question.
    const DataFileCheck check = examiner_fichier_donnees(path);
    if (!check.lisible()) {
        Diagnostics diagnostics;
        diagnostics.error(check.texte);
        signaler(diagnostics, "Lire un fichier de données");
        return false;
    }
    char answer = 'O';
    if (decider_ouverture(table_.analysis_count(), path) ==
        DecisionOuverture::demander_remplacer_ou_ajouter) {
        answer =
            message_dialogue(msg(178), "ONE", msg(180) + "\r\r" + msg(181), msg(183), msg(182));
    }
    if (answer == 'E') {
        return false;
    }
    if (answer == 'O') {
        if (check.verdict == FileVerdict::endommage &&
            message_dialogue(msg(message_damaged_file), "OE",
                             q(check.texte) + "\r\r" + msg(message_replace_with_part), {},
                             msg(message_replace)) != 'O') {
            return false;
        }
        if (!remplacement_accepte()) {
            return false;
        }
    }
    return lire_donnees(path, complet, answer == 'N' ? Lecture::ajout : Lecture::remplacement);
}

bool MainWindow::lire_donnees(const std::string& path, bool complet, Lecture lecture) {
    Diagnostics diagnostics;
    bool lu = false;
    {
        DiagnosticScope scope(diagnostics);
        OpenRequest request;
        request.read.chargement.complet = complet;
        request.read.chargement.conserver_groupes = [](const std::string& question) {
            return message_dialogue("Groupes", "ON", q(question), msg(287), msg(286)) == 'O';
        };
        request.read.chargement.texte.especes = especes_pour_import(especes_);
        request.calculation = options_calcul();
        request.progress = progression();
        request.cancel = &abandon_;
        abandon_ = false;
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const OpenResult result = lecture == Lecture::ajout ? session_.append(path, request)
                                  : lecture == Lecture::secours
                                      ? session_.open_backup(path, request)
                                      : session_.open(path, request);
        QApplication::restoreOverrideCursor();
        lu = result.file.lu;
        if (lu) {
            rafraichir(true);
            liste_groupes_->rafraichir();
        }
        if (result.calculation) {
            montrer_calcul(*result.calculation);
        }
    }
    if (lu) {
        if (lecture == Lecture::ajout) {
            // The appended file does not become the table's: saving still goes to the first.
            ajouter_fichier_recent(recents_, path);
            construire_recents();
        } else if (session_.current_file().empty()) {
            // A backup or a file read only in part: nothing to save over.
            fichier_label_->clear();
            setWindowTitle(titre_version);
        } else {
            finalise_lecture(path);
        }
        af_nb_analyse();
        rafraichir(true);
    }
    signaler(diagnostics, "Lire un fichier de données");
    return lu;
}

void MainWindow::lire_fichier(bool complet) {
    const QString filter = q(open_dialog_filter(msg(176).toStdString(), msg(682).toStdString()));
    const QString chosen = QFileDialog::getOpenFileName(
        this, msg(complet ? 178 : 179), dossier_de_depart(parametres_.rep_vlq), filter);
    if (chosen.isEmpty()) {
        return;
    }
    const std::string path = nom_ouverture(chosen.toStdString());
    if (ouvrir_fichier(path, complet)) {
        parametres_.rep_vlq = QFileInfo(q(path)).absolutePath().toStdString();
    }
}

bool MainWindow::enregistrer() {
    if (table_.analysis_count() == 0) {
        message_dialogue(msg(177), "O", msg(177));
        return false;
    }
    const QString proposed =
        QDir(dossier_de_depart(parametres_.rep_vlq))
            .filePath(q(nom_propose_sauvegarde(session_.current_file().string())));
    const QString chosen = QFileDialog::getSaveFileName(
        this, msg(175), proposed, q(save_dialog_filter(msg(682).toStdString())));
    if (chosen.isEmpty()) {
        return false;
    }
    return enregistrer_sous(chosen.toStdString());
}

bool MainWindow::enregistrer_sous(const std::string& chosen) {
    const std::string path = nom_sauvegarde(chosen);
    Diagnostics diagnostics;
    if (const auto error = session_.save(path)) {
        diagnostics.error(*error);
        signaler(diagnostics, "Enregistrer le tableau");
        return false;
    }
    parametres_.rep_vlq = QFileInfo(q(path)).absolutePath().toStdString();
    finalise_lecture(path);
    return true;
}

void MainWindow::finalise_lecture(const std::string& path) {
    session_.set_current_file(path);
    ajouter_fichier_recent(recents_, path);
    const int room = std::max(100, (width() - fichier_label_->x() - fichier_label_->width()) / 4);
    fichier_label_->setText(q(chemin_abrege(path, static_cast<std::size_t>(room))));
    setWindowTitle(titre_version + fichier_label_->text());
    construire_recents();
    af_nb_analyse();
}

QString MainWindow::fichier_affiche() const {
    return fichier_label_->text();
}

void MainWindow::construire_recents() {
    rouvrir_->clear();
    for (const std::string& path : recents_) {
        if (path.empty()) {
            continue;
        }
        QAction* action = rouvrir_->addAction(q(chemin_abrege(path, 100)));
        connect(action, &QAction::triggered, this, [this, path] {
            const DecisionRouvrir decision = decider_rouvrir(0, path, texte_seul(parametres_));
            if (decision == DecisionRouvrir::prn) {
                montrer_panneau_prn(*this, QString::fromStdString(path));
            } else if (decision == DecisionRouvrir::classeur) {
                importer_fichiers({QString::fromStdString(path)});
            } else {
                ouvrir_fichier(path);
            }
        });
    }
    rouvrir_->setEnabled(!rouvrir_->isEmpty());
}

bool MainWindow::sortie() {
    const auto supprimer = [this] {
        Diagnostics diagnostics;
        {
            DiagnosticScope scope(diagnostics);
            supprimer_secours();
        }
        signaler(diagnostics, "Secours");
    };
    if (proposer_sauvegarde_en_quittant(session_.modified(), table_.analysis_count(),
                                        parametres_.quit_direct)) {
        const char answer = message_dialogue(msg(98), "ONE", "\r\r" + msg(99), msg(101), msg(100));
        if (answer == 'E' || (answer == 'O' && !enregistrer())) {
            return false;
        }
        if (answer == 'N') {
            supprimer();
            termine_ = true;
            emit terminer();
            return true;
        }
    }
    ecrire_parametres_quitter(chemin_parametres(), parametres_);
    enregistrer_largeurs();
    if (!parametres_.quit_direct) {
        if (message_dialogue(msg(102), "ON+", msg(101), {}, msg(101)) != 'O') {
            return false;
        }
        supprimer();
    }
    termine_ = true;
    emit terminer();
    return true;
}

} // namespace velaqua::gui
