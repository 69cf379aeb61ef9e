// Undo and redo from the main window: Ctrl+Z and Ctrl+Y take back and make again a cell entry,
// a sort and a group assignment, in turn; Escape puts back "Valeur courante".
#include "gui/analysis_table_model.hpp"
#include "gui/frozen_table_view.hpp"
#include "gui/main_window.hpp"
#include "gui_test_support.hpp"
#include "table/decimal_separator.hpp"
#include "table/numbers.hpp"
#include "table/text_fields.hpp"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <memory>

using namespace velaqua;
using namespace velaqua::test;
using gui::MainWindow;

namespace {

// Builds a main window whose table holds one analysis per name, numbered in column "n" from 1, and
// waits until the window is exposed and active. A failed wait only prints a warning, so the helper
// still returns a window.
std::unique_ptr<MainWindow> fenetre(const std::vector<std::string>& names) {
    auto w = std::make_unique<MainWindow>(Parametres{});
    auto& t = w->table();
    t.set_analysis_count(static_cast<int>(names.size()));
    for (std::size_t i = 0; i < names.size(); ++i) {
        // Table rows count from 1, so name i goes to row i + 1.
        const int r = static_cast<int>(i) + 1;
        t.set_cell(r, t.find_column("n"), std::to_string(r));
        t.set_cell(r, t.find_column("Nom"), names[i]);
    }
    // The cells were written straight into the table, so the window is told to reload from it
    // before it is shown.
    w->table_rechargee();
    w->show();
    if (!QTest::qWaitForWindowExposed(w.get())) {
        qWarning("window not exposed");
    }
    // The undo keys are the window's shortcuts: they act in the active window.
    w->activateWindow();
    if (!QTest::qWaitForWindowActive(w.get())) {
        qWarning("window not active");
    }
    return w;
}

// Returns a copy of the cell's text, finding the column by its header on each call.
std::string cell(MainWindow& w, int row, const char* header) {
    return std::string(w.table().cell(row, w.table().find_column(header)));
}

// Reads field 1 of a cell as a number, for cells such as "Cations[meq]" that hold more than the
// bare value.
double field(MainWindow& w, int row, const char* header) {
    return lire_nombre(champ_cellule(cell(w, row, header), 1));
}

// Lists the analysis names in row order, so a test can compare the whole order after a sort or an
// undo.
std::vector<std::string> names(MainWindow& w) {
    std::vector<std::string> out;
    for (int r = 1; r <= w.table().analysis_count(); ++r) {
        out.push_back(cell(w, r, "Nom"));
    }
    return out;
}

// Enters a value the way a user does: the cell is made current, then the text is typed into the
// "nouvelle_valeur" box and confirmed with Return. clear() drops any text left from an earlier
// entry.
void saisir(MainWindow& w, int row, const char* header, const char* text) {
    w.aller_a(row, w.table().find_column(header));
    auto* box = w.findChild<QLineEdit*>("nouvelle_valeur");
    box->setFocus();
    box->clear();
    QTest::keyClicks(box, text);
    QTest::keyClick(box, Qt::Key_Return);
}

} // namespace

class MainWindowUndoTest : public QObject {
    Q_OBJECT
private slots:
    // Each test starts with '.' as the decimal separator, so typed values like "7.45" and expected
    // strings like "80.16" do not depend on what an earlier test set.
    void init() { set_separateur_decimal('.'); }
    void ctrl_z_and_ctrl_y_walk_through_an_entry_a_sort_and_a_group();
    void escape_and_ctrl_z_restore_the_entered_cell();
    void an_entry_recalculates_its_analysis_and_one_undo_takes_both_back();
};

// Three changes are made in turn, an entry, a sort and a group, and then undone in reverse order
// and redone in forward order.
void MainWindowUndoTest::ctrl_z_and_ctrl_y_walk_through_an_entry_a_sort_and_a_group() {
    GuiScratch scratch;
    const auto w = fenetre({"Source", "Lac", "Puits"});
    saisir(*w, 1, "Ca", "2m"); // 2 mmol/L of Ca: 80.16 mg/L
    QCOMPARE(champ_cellule(cell(*w, 1, "Ca"), 1), std::string("80.16"));
    // "Nom" is made current before the ascending sort button is clicked, and the rows come back in
    // alphabetical order of name.
    w->aller_a(1, w->table().find_column("Nom"));
    QTest::mouseClick(w->findChild<QPushButton*>("tri_ab_croissant"), Qt::LeftButton);
    QCOMPARE(names(*w), (std::vector<std::string>{"Lac", "Puits", "Source"}));
    // A double click on a Groupe cell writes the group chosen in the spin box. Model row 1 is
    // table row 2, which is "Puits" after the sort, so the group is checked in row 2.
    w->findChild<QSpinBox*>("groupe_selectionne")->setValue(5);
    const QModelIndex groupe = w->modele()->index(1, w->table().find_column("Groupe"));
    w->grille()->setCurrentIndex(groupe);
    emit w->grille()->doubleClicked(groupe);
    QCOMPARE(cell(*w, 2, "Groupe"), std::string("5"));
    QVERIFY(w->table_modifiee());

    w->grille()->setFocus();
    const auto ctrl = [&](Qt::Key key) { QTest::keyClick(w->grille(), key, Qt::ControlModifier); };
    // The first undo takes back the last change, the group.
    ctrl(Qt::Key_Z);
    QCOMPARE(cell(*w, 2, "Groupe"), std::string());
    ctrl(Qt::Key_Z);
    QCOMPARE(names(*w), (std::vector<std::string>{"Source", "Lac", "Puits"}));
    QCOMPARE(champ_cellule(cell(*w, 1, "Ca"), 1),
             std::string("80.16")); // the value went back with its row
    // The third undo empties the Ca cell that was entered first.
    ctrl(Qt::Key_Z);
    QCOMPARE(cell(*w, 1, "Ca"), std::string());
    // The three redos replay the entry, the sort and the group in that order. After the sort
    // "Source" is in row 3, so its Ca value is checked there.
    ctrl(Qt::Key_Y);
    ctrl(Qt::Key_Y);
    ctrl(Qt::Key_Y);
    QCOMPARE(names(*w), (std::vector<std::string>{"Lac", "Puits", "Source"}));
    QCOMPARE(cell(*w, 2, "Groupe"), std::string("5"));
    QCOMPARE(champ_cellule(cell(*w, 3, "Ca"), 1), std::string("80.16"));

    // The menu names the change an undo would take back.
    QMenu* edition = w->findChild<QMenu*>("menu_edition");
    QVERIFY(edition);
    // Emitting aboutToShow by hand lets the menu refresh the undo action's text without opening a
    // popup. After the redos the last change is the group again, so the text names Groupe.
    emit edition->aboutToShow();
    QVERIFY2(w->findChild<QAction*>("annuler")->text().contains("Groupe"),
             qPrintable(w->findChild<QAction*>("annuler")->text()));
    emit edition->aboutToHide();
}

void MainWindowUndoTest::escape_and_ctrl_z_restore_the_entered_cell() {
    GuiScratch scratch;
    const auto w = fenetre({"Lac"});
    saisir(*w, 1, "Nom", "Lac du Bourget");
    QCOMPARE(cell(*w, 1, "Nom"), std::string("Lac du Bourget"));
    // "valeur_courante" still shows "Lac", the value before the entry, and Escape writes that
    // value back into the cell.
    QCOMPARE(w->findChild<QLineEdit*>("valeur_courante")->text(), QString("Lac"));
    auto* box = w->findChild<QLineEdit*>("nouvelle_valeur");
    QTest::keyClick(box, Qt::Key_Escape);
    QCOMPARE(cell(*w, 1, "Nom"), std::string("Lac"));

    saisir(*w, 1, "pH", "7.45");
    QCOMPARE(cell(*w, 1, "pH"), std::string("7.45"));
    // Ctrl+Z pressed inside the entry box still reaches the window's undo.
    QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(cell(*w, 1, "pH"), std::string());
    // The box keeps what was typed: only the table went back.
    QCOMPARE(box->text(), QString("7.45"));
}

void MainWindowUndoTest::an_entry_recalculates_its_analysis_and_one_undo_takes_both_back() {
    GuiScratch scratch;
    const auto w = fenetre({"Source", "Lac"});
    // Both rows get the same Ca and HCO3 values written directly, so these writes add no undo
    // step. calculer then fills the calculated columns: 2 against 2 meq/L gives (2 - 2) / (2 + 2)
    // = "+0%".
    for (const int row : {1, 2}) {
        w->table().set_cell(row, w->table().find_column("Ca"), "40.08");
        w->table().set_cell(row, w->table().find_column("HCO3"), "122.0342");
    }
    w->calculer();
    // 2 meq/L of Ca against 2 meq/L of HCO3.
    QCOMPARE(cell(*w, 1, "Balance"), std::string("+0%"));
    // Row 2's balance is kept so the test can show that the entry in row 1 recalculates only row
    // 1.
    const std::string lake = cell(*w, 2, "Balance");

    // Per-cell mode: 4 meq/L of Ca against 2 of HCO3, (4 - 2) / (4 + 2) = 33 %, at once.
    saisir(*w, 1, "Ca", "80.16");
    QCOMPARE(cell(*w, 1, "Balance"), std::string("+33%"));
    // Cations rise from 2 to 4 meq/L, so field 1 exceeds 3.99, with room left for rounding.
    QVERIFY2(field(*w, 1, "Cations[meq]") > 3.99, cell(*w, 1, "Cations[meq]").c_str());
    QCOMPARE(cell(*w, 2, "Balance"), lake);

    // Global mode, through the grid: 1 meq/L of HCO3 against 2 of Ca, (2 - 1) / (2 + 1).
    w->set_saisie_globale(true);
    const QModelIndex hco3 = w->modele()->index(1, w->table().find_column("HCO3"));
    // Model row 1 is table row 2, "Lac", whose HCO3 goes from 2 to 1 meq/L.
    QVERIFY(w->modele()->setData(hco3, "61.0171", Qt::EditRole));
    QCOMPARE(cell(*w, 2, "Balance"), std::string("+33%"));

    // One undo takes back the entry and what it changed in the calculated columns.
    w->grille()->setFocus();
    // The first undo takes back the HCO3 entry of row 2 together with its Balance, and the second
    // takes back row 1's Ca entry.
    QTest::keyClick(w->grille(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(champ_cellule(cell(*w, 2, "HCO3"), 1), std::string("122.0342"));
    QCOMPARE(cell(*w, 2, "Balance"), std::string("+0%"));
    QTest::keyClick(w->grille(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(champ_cellule(cell(*w, 1, "Ca"), 1), std::string("40.08"));
    QCOMPARE(cell(*w, 1, "Balance"), std::string("+0%"));
}

QTEST_MAIN(MainWindowUndoTest)
#include "main_window_undo_test.moc"
