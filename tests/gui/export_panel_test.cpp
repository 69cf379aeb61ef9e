/*
 * Tests the export panel, which writes chosen columns of the analysis table to the clipboard and
 * to a text file, reads cluster numbers back into the group column, and is reached from the main
 * window's menu. Each test fills a Session with three analyses, builds the panel on it and drives
 * it through its widgets (colonnes, choix_lignes, index_unique) and its actions ecrire and
 * clusters_vers_groupes. init replaces the document launcher with a recorder, so opening the
 * written file only adds its path to opened_, and cleanup removes it again. DialogAnswers answers
 * the dialogs in the order they appear.
 */
#include "gui/export_panel.hpp"
#include "gui/main_window.hpp"
#include "gui/message_dialog.hpp"
#include "gui/text_viewer.hpp"
#include "gui_test_support.hpp"
#include "session/session.hpp"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QListWidget>
#include <QMenuBar>
#include <QTest>

using namespace velaqua;
using namespace velaqua::test;

namespace {

/// Three analyses: A (n 1, group 4), B (n 2, group 5), C (n 3, group 6).
void fill(Session& session) {
    AnalysisTable& table = session.table();
    table.set_analysis_count(3);
    const char* names[] = {"A", "B", "C"};
    for (int row = 1; row <= 3; ++row) {
        table.set_cell(row, table.find_column("n"), std::to_string(row));
        table.set_cell(row, table.find_column("Nom"), names[row - 1]);
        table.set_cell(row, table.find_column("Groupe"), std::to_string(row + 3));
        // Row 1 gets "7.5", row 2 "8.5" and row 3 "9.5", the values the clipboard comparisons
        // expect.
        table.set_cell(row, table.find_column("pH"), std::to_string(6 + row) + ".5");
    }
}

// Checks exactly the named columns and unchecks every other item, so columns checked by default or
// by an earlier export are not part of the next one.
void check(gui::ExportPanel& panel, const QStringList& names) {
    for (int i = 0; i < panel.colonnes()->count(); ++i) {
        QListWidgetItem* item = panel.colonnes()->item(i);
        item->setCheckState(names.contains(item->text()) ? Qt::Checked : Qt::Unchecked);
    }
}

class ExportPanelTest : public QObject {
    Q_OBJECT
private slots:
    void init() {
        // The recorder returns true as if the file had opened. It is installed again before every
        // slot, but opened_ belongs to the test object and keeps its paths from one slot to the
        // next.
        gui::set_lanceur_documents([this](const QString& path) {
            opened_.push_back(path);
            return true;
        });
    }
    // The empty function removes the lambda, which holds this, once the slot is over.
    void cleanup() { gui::set_lanceur_documents({}); }
    void spreadsheet_and_r_files_go_to_file_and_clipboard();
    void clusters_come_back_by_key_or_not_at_all();
    void main_window_menu_opens_the_panel();

private:
    QStringList opened_;
};

void ExportPanelTest::spreadsheet_and_r_files_go_to_file_and_clipboard() {
    GuiScratch scratch;
    Session session{Parametres{}};
    fill(session);
    gui::ExportPanel panel(session);
    // recharger fills the column list from the session's table; check finds no items before this
    // call.
    panel.recharger();
    check(panel, {"n", "Nom", "pH"});
    QCOMPARE(panel.choix_lignes()->currentIndex(), static_cast<int>(ChoixLignes::cases_cochees));
    // The plain format writes a header line of the checked columns, then one tab-separated line
    // per analysis, and hands presse_papier.txt to the launcher once.
    QVERIFY(panel.ecrire(false));
    QCOMPARE(QApplication::clipboard()->text(),
             QString("n\tNom\tpH\n1\tA\t7.5\n2\tB\t8.5\n3\tC\t9.5\n"));
    QCOMPARE(opened_.size(), 1);
    QVERIFY(opened_.front().endsWith("presse_papier.txt"));

    // Format a: "n" must go and "Nom" stay, which the panel says and does.
    DialogAnswers answers({press('K')});
    // In format a with the n_nom index, the panel reports "index UNIQUE", leaves n out and
    // unchecks it, and joins n and Nom into each line's key: row 1 gives "1_A", so the header
    // keeps only pH.
    panel.index_unique()->setCurrentIndex(static_cast<int>(IndexUnique::n_nom));
    QVERIFY(panel.ecrire(true));
    QVERIFY(answers.all_used());
    QVERIFY(answers.seen().front().message.contains("index UNIQUE"));
    QCOMPARE(QApplication::clipboard()->text(), QString("pH\n1_A\t7.5\n2_B\t8.5\n3_C\t9.5\n"));
    QCOMPARE(panel.colonnes()->item(0)->checkState(), Qt::Unchecked);
    capture(panel, "export-panel");
}

void ExportPanelTest::clusters_come_back_by_key_or_not_at_all() {
    GuiScratch scratch;
    Session session{Parametres{}};
    fill(session);
    gui::ExportPanel panel(session);
    // The key is Nom alone, so the file's keys A, B and C are matched against names, not against
    // row positions.
    panel.index_unique()->setCurrentIndex(static_cast<int>(IndexUnique::nom));
    // Sorted since the export: C first.
    session.table().swap_rows(1, 3);
    // The table's rows are now C, B, A, while the file lists A first, so a match by position would
    // give row 1 the group 1.
    scratch.write("acp_res_clusters.txt", "cle\tcluster\nA\t1\nB\t2\nC\t2\n");
    {
        DialogAnswers answers({press('K')});
        QVERIFY(panel.clusters_vers_groupes(false));
    }
    const AnalysisTable& table = session.table();
    const int groupe = table.find_column("Groupe");
    QCOMPARE(std::string(table.cell(1, groupe)), std::string("2")); // C
    QCOMPARE(std::string(table.cell(3, groupe)), std::string("1")); // A
    QCOMPARE(session.styles().slot(2).legende, std::string("cluster 2"));

    // Key Z names no analysis, so the whole file is refused and the message shows the key in angle
    // brackets. A keeps group 1 rather than taking 3, so no part of the file is applied.
    scratch.write("acp_res_clusters.txt", "cle\tcluster\nA\t3\nZ\t3\n");
    DialogAnswers refused({press('K')});
    QVERIFY(!panel.clusters_vers_groupes(false));
    QVERIFY(refused.seen().front().message.contains("<Z>"));
    QCOMPARE(std::string(table.cell(3, groupe)), std::string("1")); // the table is unchanged
}

void ExportPanelTest::main_window_menu_opens_the_panel() {
    GuiScratch scratch;
    gui::MainWindow main(Parametres{});
    // The menu and its action are found by object name, not by text, so the test does not depend
    // on the language.
    auto* menu = main.menuBar()->findChild<QMenu*>("menu_presse_papier");
    QVERIFY(menu != nullptr);
    QAction* open = nullptr;
    for (QAction* action : menu->actions()) {
        if (action->objectName() == "menu_copier_presse_papier") {
            open = action;
        }
    }
    QVERIFY(open != nullptr);
    open->trigger();
    auto* panel = main.findChild<gui::ExportPanel*>();
    QVERIFY(panel != nullptr && panel->isVisible());
    // The panel lists every column of the session's table.
    QCOMPARE(panel->colonnes()->count(), main.session().table().column_count());
    panel->close();
}

} // namespace

QTEST_MAIN(ExportPanelTest)
#include "export_panel_test.moc"
