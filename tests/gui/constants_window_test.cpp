/*
 * Exercises the constants window over a SpeciesTable and a ConstantsTable that holds the default
 * minerals. Edits go through the Qt models of its two grids straight into those tables; the
 * constants grid accepts them only while "Modifiable" is ticked, and a temperature entry fills
 * K(T). Saving writes wateq4f_comma.dat after a dialog answer, and the file is read back with
 * lire_wateq4f_comma. Search, clipboard copy and column width are checked on the same grid.
 */
#include "base/paths.hpp"
#include "chem/constants_database.hpp"
#include "chem/constants_table.hpp"
#include "chem/species_table.hpp"
#include "gui/constants_window.hpp"
#include "gui/message_dialog.hpp"
#include "gui_test_support.hpp"
#include "table/decimal_separator.hpp"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

using namespace velaqua;
using namespace velaqua::test;
using gui::ConstantsWindow;

class ConstantsWindowTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls init before each test, so both tests start with '.' as decimal separator, the
    // one used by the expected texts such as "40.08".
    void init() { set_separateur_decimal('.'); }
    void edits_species_and_constants_and_saves_them();
    void searches_copies_and_shows_the_separator_in_full_cells();
};

void ConstantsWindowTest::edits_species_and_constants_and_saves_them() {
    GuiScratch scratch;
    SpeciesTable especes;
    ConstantsTable constantes;
    constantes.ajouter_mineraux_par_defaut();
    ConstantsWindow window(especes, constantes);
    window.show();

    // The species grid is always editable and read at once.
    auto* species = window.grille_especes();
    // Species are found by the name in column 0, since their row isn't fixed. The QVERIFY stops
    // the test if Ca is missing.
    int ca = 0;
    while (species->model()->data(species->model()->index(ca, 0)).toString() != "Ca") {
        QVERIFY(++ca < species->model()->rowCount());
    }
    const QModelIndex mass = species->model()->index(ca, 1);
    QCOMPARE(species->model()->data(mass).toString(), QString("40.08"));
    QVERIFY(species->model()->setData(mass, "40.078"));
    // setData writes through to the SpeciesTable: the mass read back with valeur_espece is the new
    // value.
    QCOMPARE(especes.valeur_espece('M', "Ca"), 40.078);

    // The constants grid only while "Modifiable" is ticked.
    auto* grid = window.grille_constantes();
    const int column = constantes.colonne("Log(K(25))");
    // Model row 0 is table row 1, as the check on constantes.cell(1, column) below shows.
    const QModelIndex cell = grid->model()->index(0, column);
    // Before "Modifiable" is ticked the model refuses the edit and setData returns false.
    QVERIFY(!grid->model()->setData(cell, "-1.5"));
    QTest::mouseClick(window.findChild<QCheckBox*>("modifiable"), Qt::LeftButton);
    QVERIFY(grid->model()->setData(cell, "-1.5"));
    QCOMPARE(constantes.cell(1, column), std::string("-1.5"));

    auto* temperature = window.findChild<QLineEdit*>("temperature");
    temperature->setText("10");
    // Return in the temperature field, at 10, fills the K(T) column of row 1.
    QTest::keyClick(temperature, Qt::Key_Return);
    QVERIFY(!constantes.cell(1, constantes.colonne("K(T)")).empty());

    {
        DialogAnswers answers({press('E')});
        // The dialog raised by enregistrer is answered with 'E'. It then returns false and leaves
        // no file in the scratch directory.
        QVERIFY(!window.enregistrer());
    }
    QVERIFY(!QFile::exists(scratch.path("wateq4f_comma.dat")));
    {
        DialogAnswers answers({press('O')});
        // Answered with 'O' through the button instead, the save writes the file; all_used proves
        // the dialog was raised.
        QTest::mouseClick(window.findChild<QPushButton*>("enregistrer"), Qt::LeftButton);
        QVERIFY(answers.all_used());
    }
    QVERIFY(QFile::exists(scratch.path("wateq4f_comma.dat")));
    ConstantsTable reread;
    // Reading the file back gives the same row count and the edited -1.5.
    QVERIFY(lire_wateq4f_comma(reread, scratch.path("wateq4f_comma.dat").toStdString()));
    QCOMPARE(reread.row_count(), constantes.row_count());
    QCOMPARE(reread.cell(1, column), std::string("-1.5"));
}

void ConstantsWindowTest::searches_copies_and_shows_the_separator_in_full_cells() {
    GuiScratch scratch;
    SpeciesTable especes;
    ConstantsTable constantes;
    constantes.ajouter_mineraux_par_defaut(); // calcite is row 4, aragonite 5
    ConstantsWindow window(especes, constantes);
    window.show();
    QCOMPARE(window.separateur()->text(), gui::msg(517));
    auto* grid = window.grille_constantes();

    // Both carbonates hold "CaCO3" in their equilibrium: "suivant" finds one, then the other.
    window.findChild<QLineEdit*>("recherche")->setText("caco3");
    QTest::mouseClick(window.findChild<QPushButton*>("suivant"), Qt::LeftButton);
    // Grid rows count from 0 and table rows from 1, hence the + 1. The first match is calcite, in
    // the équilibre column.
    QCOMPARE(grid->currentIndex().row() + 1, 4);
    QCOMPARE(grid->currentIndex().column(), constantes.colonne("équilibre"));
    // Return in the search field acts like "suivant" and moves on to aragonite; "precedent" goes
    // back to calcite.
    QTest::keyClick(window.findChild<QLineEdit*>("recherche"), Qt::Key_Return);
    QCOMPARE(grid->currentIndex().row() + 1, 5);
    QTest::mouseClick(window.findChild<QPushButton*>("precedent"), Qt::LeftButton);
    QCOMPARE(grid->currentIndex().row() + 1, 4);

    // The header row and the selected row, every cell followed by a tab.
    grid->selectRow(3);
    {
        DialogAnswers answers({press('O')});
        // presse_papier raises a dialog, answered with 'O', and returns true.
        QVERIFY(window.presse_papier());
    }
    const QStringList lines = QApplication::clipboard()->text().split('\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 2);
    QVERIFY2(lines[0].startsWith("n°\tminéral_ions\téquilibre\t"), qPrintable(lines[0]));
    QVERIFY2(lines[1].startsWith("4\tcalcite\t"), qPrintable(lines[1]));
    // Every cell, the last included, is followed by a tab, so the row text ends with one.
    QVERIFY(lines[1].endsWith('\t'));

    // The reaction text is shown whole: its column is as wide as the text needs.
    const int equilibre = constantes.colonne("équilibre");
    const QString reaction = QString::fromStdString(constantes.cell(6, equilibre));
    // The column must be at least as wide as row 6's reaction text measured in the grid's own
    // font.
    QVERIFY(grid->columnWidth(equilibre) >= grid->fontMetrics().horizontalAdvance(reaction));
}

QTEST_MAIN(ConstantsWindowTest)
#include "constants_window_test.moc"
