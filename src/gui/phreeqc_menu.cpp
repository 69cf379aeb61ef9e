/*
 * Builds the Phreeqc menu and the commands behind it. envoi_vers_phreeq asks through the shared
 * message dialog which program to use: 'O' writes the input file and hands it to the interactive
 * program, 'N' shows the single Phreeq panel, and a cancel does nothing. The interactive program
 * is named by lines of the tool file, and its command line must be confirmed again whenever it
 * differs from the one stored in the settings file. Without the tool file, the input file goes to
 * the desktop's default handler.
 */
#include "gui/phreeqc_menu.hpp"

#include "base/paths.hpp"
#include "gui/main_window.hpp"
#include "gui/message_dialog.hpp"
#include "gui/phreeqc_panel.hpp"
#include "gui/text_viewer.hpp"
#include "io/parameter_file.hpp"
#include "io/phreeqc_lists.hpp"
#include "io/phreeqc_settings.hpp"
#include "io/settings.hpp"

#include <QDesktopServices>
#include <QFileDialog>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QUrl>
#include <fstream>

namespace velaqua::gui {

namespace {

// Indices into the language table, read with msg.
constexpr int message_title = 166;
constexpr int message_choose = 168;
constexpr int message_versions = 169;
constexpr int message_program = 1923;
constexpr int message_database = 1924;
constexpr int message_confirm = 1926;
constexpr int message_not_opened = 1931;

constexpr const char* tool_file = "rep_nom_winphreeqc.txt";
// The interactive program's command the user last agreed to run (a settings entry).
constexpr std::string_view key_confirmed = "winphreeqc_commande_acceptee";

QString path_text(const std::filesystem::path& path) {
    return QString::fromStdString(path.string());
}

/// A list file opened for editing, created with a comment line when it does not exist yet.
void editer_liste(std::string_view name, const char* comment) {
    // A missing list file is written in binary mode with the comment and CR LF, so the line ends
    // the same way on every platform.
    const std::filesystem::path file = data_path(std::string(name));
    if (!std::filesystem::exists(file)) {
        std::ofstream(file, std::ios::binary) << comment << "\r\n";
    }
    ouvrir_document(path_text(file));
}

PhreeqcPanel* panneau(MainWindow& window) {
    // The function-static QPointer keeps one panel for the whole run and reuses it on each call;
    // it becomes null only if the panel is deleted. The first window passed becomes its parent.
    static QPointer<PhreeqcPanel> panel;
    if (!panel) {
        panel = new PhreeqcPanel(window);
    }
    return panel;
}

/// The interactive program and the file's folder, run without a shell; the command is shown
/// first whenever it differs from the last one the user accepted.
bool lancer_programme_nomme(MainWindow& window, const std::filesystem::path& input) {
    // The folder and the executable come from two lines of the tool file; the program path joins
    // them, and the folder is also the working directory of the launch.
    const std::string directory = lire_ligne_fichier(tool_file, 3);
    const std::string executable = lire_ligne_fichier(tool_file, 4);
    const std::filesystem::path program = std::filesystem::path(directory) / executable;
    // The quoted form is only what the user sees and what is stored; the process gets the input
    // path as a separate argument, so spaces in it need no quoting.
    const QString command = path_text(program) + " \"" + path_text(input) + "\"";
    // The question appears only when the stored command differs, for instance after the input path
    // or the tool file changes; a No stops without running. A Yes stores the command before the
    // launch, so a failed start is not asked about again.
    if (chercher_parametre(chemin_parametres(), key_confirmed) != command.toStdString()) {
        const QString question = " Du fichier  <" + path_text(data_path(tool_file)) +
                                 "> est extrait la ligne de commande ==> \n\n  " + command +
                                 "  \n\n" + msg(message_confirm);
        if (QMessageBox::question(&window, "WinPhreeq", question) != QMessageBox::Yes) {
            return true;
        }
        (void)ecrire_parametre(chemin_parametres(), key_confirmed, command.toStdString());
    }
    // startDetached does not wait for the program; false means it could not be started.
    if (QProcess::startDetached(path_text(program), {path_text(input)},
                                QString::fromStdString(directory))) {
        return true;
    }
    // Only Oui and Non show; any answer but 'O' ends here without editing.
    if (message_dialogue(" Problème de lancement de WinPhreeqc ", "ON",
                         "le fichier <rep_nom_winphreeqc.txt> \ncontient des renseignements "
                         "erronés\n\nVoulez-vous éditer ce fichier ? \n\n") == 'O') {
        ouvrir_document(path_text(data_path(tool_file)));
    }
    return true;
}

} // namespace

void lancer_winphreeq(MainWindow& window) {
    // With console false, an empty table or unmarked rows do not stop the command.
    const auto input = entree_phreeqc(window, false);
    if (!input) {
        return;
    }
    const std::filesystem::path file = phreeqc_files(repertoire_programme()).input;
    // Binary mode keeps the line endings of the input text; checking the stream after close
    // catches write and close failures.
    std::ofstream out(file, std::ios::binary);
    out << phreeqc_input_text(*input);
    out.close();
    if (!out) {
        QMessageBox::warning(&window, "WinPhreeq", path_text(file));
        return;
    }
    if (std::filesystem::exists(data_path(tool_file))) {
        lancer_programme_nomme(window, file);
        return;
    }
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(path_text(file)))) {
        QMessageBox::warning(&window, "WinPhreeq", msg(message_not_opened) + " " + path_text(file));
    }
}

void envoi_vers_phreeq(MainWindow& window) {
    // Oui, Non and Annuler show, with Oui captioned WinPhreeq and Non Phreeq: 'O' means the
    // interactive program, 'N' the console panel, and 'E' (Annuler, Escape or another key) does
    // nothing.
    const char answer = message_dialogue(msg(message_title), "ONE",
                                         msg(message_choose) + "\n\n" + msg(message_versions),
                                         "Phreeq", "WinPhreeq");
    if (answer == 'O') {
        lancer_winphreeq(window);
    } else if (answer == 'N') {
        PhreeqcPanel* panel = panneau(window);
        // show, raise and activateWindow bring an already open panel to the front.
        panel->show();
        panel->raise();
        panel->activateWindow();
    }
}

void ajouter_menu_phreeqc(MainWindow& window, QMenuBar* bar) {
    QMenu* menu = bar->addMenu("Phreeqc");
    menu->setObjectName("menu_phreeqc");
    // The window is the context object of each action, so Qt drops the connection when the window
    // is destroyed.
    menu->addAction("envoi vers Phreeq", &window, [&window] { envoi_vers_phreeq(window); })
        ->setObjectName("envoi_vers_phreeq");
    menu->addSeparator();
    menu->addAction("Listes des indices de saturation à extraire de Phreeqc", &window, [] {
        editer_liste(fichier_phreeqc_indices, "' un minéral par ligne (Calcite, Dolomite, …)");
    });
    menu->addAction("Liste des élements supplémentaires à envoyer  vers Phreeqc", &window, [] {
        editer_liste(fichier_phreeqc_elements, "' une colonne du tableau par ligne");
    });
    menu->addSeparator();
    menu->addAction(msg(message_program), &window,
                    [&window] {
                        const PhreeqcSettings settings = read_phreeqc_settings(chemin_parametres());
                        const auto current = locate_phreeqc({}, settings);
                        // The dialog starts at the program found now, or at /usr/local/bin when
                        // none is found; a cancelled dialog leaves the setting unchanged.
                        const QString chosen = QFileDialog::getOpenFileName(
                            &window, msg(message_program),
                            current ? path_text(*current) : QString("/usr/local/bin"));
                        if (!chosen.isEmpty()) {
                            (void)save_phreeqc_program(chemin_parametres(), chosen.toStdString());
                        }
                    })
        ->setObjectName("choix_programme_phreeqc");
    menu->addAction(msg(message_database), &window,
                    [&window] {
                        const PhreeqcSettings settings = read_phreeqc_settings(chemin_parametres());
                        // Only .dat files are offered, starting from the configured database path;
                        // a cancel leaves the setting as it was.
                        const QString chosen = QFileDialog::getOpenFileName(
                            &window, "Choix de la base de données thermodynamiques",
                            path_text(phreeqc_database({}, settings)), "Thermodynamique(*.dat)");
                        if (!chosen.isEmpty()) {
                            (void)save_phreeqc_database(chemin_parametres(), chosen.toStdString());
                        }
                    })
        ->setObjectName("choix_base_phreeqc");
}

} // namespace velaqua::gui
