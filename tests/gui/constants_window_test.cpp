#include "base/paths.hpp"
#include "chem/constants_database.hpp"
#include "chem/constants_table.hpp"
#include "chem/species_table.hpp"
#include "gui/constants_window.hpp"
#include "gui/message_dialog.hpp"
#include "gui_test_support.hpp"
#include "table/decimal_separator.hpp"

#include <QCheckBox>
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
    void init() { set_separateur_decimal('.'); }
    void edits_species_and_constants_and_saves_them();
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
    int ca = 0;
    while (species->model()->data(species->model()->index(ca, 0)).toString() != "Ca") {
        QVERIFY(++ca < species->model()->rowCount());
    }
    const QModelIndex mass = species->model()->index(ca, 1);
    QCOMPARE(species->model()->data(mass).toString(), QString("40.08"));
    QVERIFY(species->model()->setData(mass, "40.078"));
    QCOMPARE(especes.valeur_espece('M', "Ca"), 40.078);

    // The constants grid only while "Modifiable" is ticked.
    auto* grid = window.grille_constantes();
    const int column = constantes.colonne("Log(K(25))");
    const QModelIndex cell = grid->model()->index(0, column);
    QVERIFY(!grid->model()->setData(cell, "-1.5"));
    QTest::mouseClick(window.findChild<QCheckBox*>("modifiable"), Qt::LeftButton);
    QVERIFY(grid->model()->setData(cell, "-1.5"));
    QCOMPARE(constantes.cell(1, column), std::string("-1.5"));

    auto* temperature = window.findChild<QLineEdit*>("temperature");
    temperature->setText("10");
    QTest::keyClick(temperature, Qt::Key_Return);
    QVERIFY(!constantes.cell(1, constantes.colonne("K(T)")).empty());

    {
        DialogAnswers answers({press('E')});
        QVERIFY(!window.enregistrer());
    }
    QVERIFY(!QFile::exists(scratch.path("wateq4f_comma.dat")));
    {
        DialogAnswers answers({press('O')});
        QTest::mouseClick(window.findChild<QPushButton*>("enregistrer"), Qt::LeftButton);
        QVERIFY(answers.all_used());
    }
    QVERIFY(QFile::exists(scratch.path("wateq4f_comma.dat")));
    ConstantsTable reread;
    QVERIFY(lire_wateq4f_comma(reread, scratch.path("wateq4f_comma.dat").toStdString()));
    QCOMPARE(reread.row_count(), constantes.row_count());
    QCOMPARE(reread.cell(1, column), std::string("-1.5"));
}

QTEST_MAIN(ConstantsWindowTest)
#include "constants_window_test.moc"
