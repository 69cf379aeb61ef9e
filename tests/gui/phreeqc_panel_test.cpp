/*
 * Runs the PHREEQC panel and the WinPhreeq launcher against shell scripts from the test data,
 * saved as the PHREEQC program in the settings. prepare loads three samples, marks each for
 * PHREEQC, saves the program and database, and reloads the window. BoxCloser answers message boxes
 * by polling, so runs that show boxes go on without a user. The tests cover indices returned to
 * the grid, clipboard and table with one undo, shown errors, a cancelled hanging run, a run with
 * nothing marked, and a WinPhreeq command confirmed only once.
 */
#include "gui/main_window.hpp"
#include "gui/message_dialog.hpp"
#include "gui/phreeqc_menu.hpp"
#include "gui/phreeqc_panel.hpp"
#include "gui_test_support.hpp"
#include "io/phreeqc_settings.hpp"
#include "io/settings.hpp"
#include "io/tsv_table.hpp"
#include "session/session.hpp"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QMenuBar>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

using namespace velaqua;
using namespace velaqua::test;

namespace {

const std::string test_data = VELAQUA_TEST_DATA;

/// Closes every message box as soon as it shows and keeps its text.
class BoxCloser {
public:
    BoxCloser() {
        // Every 20 ms the timer scans the top-level widgets. Each visible QMessageBox has its text
        // kept and is closed with Yes if it has that button, else with Ok. Qt timers also fire
        // inside the event loops that modal boxes start.
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                if (auto* box = qobject_cast<QMessageBox*>(widget); box && box->isVisible()) {
                    texts.push_back(box->text());
                    if (QAbstractButton* yes = box->button(QMessageBox::Yes)) {
                        yes->click();
                    } else {
                        box->done(QMessageBox::Ok);
                    }
                }
            }
        });
        timer_.start(20);
    }
    QStringList texts;

private:
    QTimer timer_;
};

/// The three samples, all marked for PHREEQC, in a main window whose settings name the
/// stand-in program and the shipped database.
void prepare(gui::MainWindow& main, const std::string& stand_in) {
    // A false result from lire_tableau_tsv is what the test takes as a successful read.
    QVERIFY(!lire_tableau_tsv(test_data + "/phreeqc/samples.tsv", main.table()));
    const int marks = main.table().find_column("Phreeq");
    for (int row = 1; row <= main.table().analysis_count(); ++row) {
        // "oui" in the Phreeq column marks a row for the run.
        main.table().set_cell(row, marks, "oui");
    }
    QVERIFY(save_phreeqc_program(chemin_parametres(), test_data + "/phreeqc/" + stand_in).ok());
    QVERIFY(save_phreeqc_database(chemin_parametres(), std::string(VELAQUA_SHARE) + "/wateq4f.dat")
                .ok());
    main.table_rechargee();
}

class PhreeqcPanelTest : public QObject {
    Q_OBJECT
private slots:
    void indices_come_back_to_grid_clipboard_and_table();
    void errors_are_shown_instead_of_an_empty_grid();
    void a_hanging_run_can_be_cancelled();
    void nothing_marked_is_told();
    void winphreeq_shows_a_changed_command_before_running_it();
};

void PhreeqcPanelTest::indices_come_back_to_grid_clipboard_and_table() {
    GuiScratch scratch;
    gui::MainWindow main(Parametres{});
    prepare(main, "phreeqc_records.sh");
    auto* menu = main.menuBar()->findChild<QMenu*>("menu_phreeqc");
    QVERIFY(menu != nullptr);
    gui::PhreeqcPanel panel(main);
    BoxCloser boxes;
    panel.traiter();
    QTableWidget& grid = *panel.grille();
    QCOMPARE(grid.rowCount(), 3);
    QCOMPARE(grid.columnCount(), 17);
    QCOMPARE(grid.horizontalHeaderItem(3)->text(), QString("Calcite"));
    // QTableWidget counts rows and columns from 0, so item(2, 0) is the third sample's name.
    QCOMPARE(grid.item(2, 0)->text(), QString("F23"));
    QCOMPARE(grid.item(2, 3)->text(), QString("2.02"));
    // The clipboard holds tab-separated text: a header row starting with "nom", then one row per
    // sample.
    QVERIFY(QApplication::clipboard()->text().startsWith("nom\tAnhydrite\t"));
    QVERIFY(QApplication::clipboard()->text().contains("F72\t-3.90\t0.02\t0.16\t"));
    QCOMPARE(boxes.texts, QStringList{"Les indices ont été copiés dans le presse-papier"});

    // Adding the indices to the table creates columns such as "SI Calcite (PHREEQC)" and marks the
    // table as modified.
    panel.findChild<QPushButton*>("ajouter_au_tableau")->click();
    const int calcite = main.table().find_column("SI Calcite (PHREEQC)");
    QVERIFY(calcite >= 0);
    QCOMPARE(std::string(main.table().cell(1, calcite)), std::string("0.07"));
    QVERIFY(main.table_modifiee());
    // One step of the Edit menu takes the columns' values back.
    main.annuler();
    // After the undo, the column may be gone or may be left empty; either case passes.
    QVERIFY(main.table().find_column("SI Calcite (PHREEQC)") < 0 ||
            main.table().cell(1, main.table().find_column("SI Calcite (PHREEQC)")).empty());
    panel.show();
    QTest::qWait(50);
    capture(panel, "phreeqc-panel");
}

void PhreeqcPanelTest::errors_are_shown_instead_of_an_empty_grid() {
    GuiScratch scratch;
    gui::MainWindow main(Parametres{});
    prepare(main, "phreeqc_errors.sh");
    gui::PhreeqcPanel panel(main);
    BoxCloser boxes;
    panel.traiter();
    // Exactly one box is shown, and it carries PHREEQC's error text.
    QCOMPARE(boxes.texts.size(), 1);
    QVERIFY2(boxes.texts[0].contains("ERROR: Calculations terminating due to input errors."),
             qPrintable(boxes.texts[0]));
    // What PHREEQC computed before it stopped is still shown.
    QCOMPARE(panel.grille()->rowCount(), 1);
}

void PhreeqcPanelTest::a_hanging_run_can_be_cancelled() {
    GuiScratch scratch;
    gui::MainWindow main(Parametres{});
    prepare(main, "phreeqc_hangs.sh");
    gui::PhreeqcPanel panel(main);
    BoxCloser boxes;
    QTimer cancel;
    // A second timer polls every 100 ms for the "progression_phreeqc" dialog and cancels it once
    // it is visible. traiter must then return within 10 s with the cancelled status and an empty
    // grid.
    QObject::connect(&cancel, &QTimer::timeout, [&panel] {
        if (auto* progress = panel.findChild<QProgressDialog*>("progression_phreeqc");
            progress && progress->isVisible()) {
            progress->cancel();
        }
    });
    cancel.start(100);
    QElapsedTimer clock;
    clock.start();
    panel.traiter();
    QVERIFY(clock.elapsed() < 10'000);
    QCOMPARE(panel.resultat().status, PhreeqcRunStatus::cancelled);
    QCOMPARE(panel.grille()->rowCount(), 0);
    // One box is still shown after the cancel.
    QCOMPARE(boxes.texts.size(), 1);
}

void PhreeqcPanelTest::nothing_marked_is_told() {
    GuiScratch scratch;
    gui::MainWindow main(Parametres{});
    prepare(main, "phreeqc_records.sh");
    const int marks = main.table().find_column("Phreeq");
    for (int row = 1; row <= 3; ++row) {
        main.table().set_cell(row, marks, "");
    }
    gui::PhreeqcPanel panel(main);
    // With no row marked, the panel asks a question titled msg(116). The callback answers N, and
    // no indices come back.
    DialogAnswers answers({[](gui::MessageDialog& dialog) { dialog.bouton('N')->click(); }});
    panel.traiter();
    QVERIFY(answers.all_used());
    QCOMPARE(answers.seen()[0].title, gui::msg(116));
    QCOMPARE(panel.resultat().indices.rows.size(), std::size_t{0});
}

void PhreeqcPanelTest::winphreeq_shows_a_changed_command_before_running_it() {
    GuiScratch scratch;
    gui::MainWindow main(Parametres{});
    prepare(main, "phreeqc_records.sh");
    // The tool-location file names a folder (line 3) and a program (line 4) that notes the
    // file it was given.
    const QString folder = scratch.path("outil");
    QVERIFY(QDir().mkpath(folder));
    const QString program = folder + "/interactive phreeqc";
    {
        QFile script(program);
        QVERIFY(script.open(QIODevice::WriteOnly));
        // The script writes its first argument into "opened" next to itself, so the test can read
        // which file it was given. The program's name holds a space.
        script.write("#!/bin/sh\nprintf '%s' \"$1\" > \"$(dirname \"$0\")/opened\"\n");
    }
    QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // The tool-location file's lines end in CRLF.
    scratch.write("rep_nom_winphreeqc.txt",
                  "'WinPhreeqc\r\n'\r\n" + folder.toStdString() + "\r\ninteractive phreeqc\r\n");
    BoxCloser boxes;
    gui::lancer_winphreeq(main);
    // QTRY_VERIFY processes events and waits until the script has run.
    QTRY_VERIFY(QFile::exists(folder + "/opened"));
    QCOMPARE(boxes.texts.size(), 1);
    // The single box is the confirmation that names the program's path, and BoxCloser accepts it
    // with Yes.
    QVERIFY2(boxes.texts[0].contains(program), qPrintable(boxes.texts[0]));
    QFile opened(folder + "/opened");
    QVERIFY(opened.open(QIODevice::ReadOnly));
    // The file handed to the program is "in.pqi" in the scratch folder.
    QCOMPARE(QString(opened.readAll()), scratch.path("in.pqi"));
    // The same command again runs without asking.
    QFile::remove(folder + "/opened");
    gui::lancer_winphreeq(main);
    QTRY_VERIFY(QFile::exists(folder + "/opened"));
    // The box count stays at 1, so the second launch asked nothing.
    QCOMPARE(boxes.texts.size(), 1);
}

} // namespace

QTEST_MAIN(PhreeqcPanelTest)
#include "phreeqc_panel_test.moc"
