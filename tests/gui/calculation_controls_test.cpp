// The calculation controls of the main window: the "Spéciation" choice calculates the table
// again with the ion-association model, which fills its own columns, and is kept in the
// settings; choosing free ions again empties those columns.
#include "base/paths.hpp"
#include "chem/calculation_pass.hpp"
#include "gui/main_window.hpp"
#include "gui_test_support.hpp"
#include "io/language.hpp"
#include "table/decimal_separator.hpp"
#include "table/numbers.hpp"
#include "table/text_fields.hpp"

#include <QComboBox>
#include <QTest>

using namespace velaqua;
using namespace velaqua::test;
using gui::MainWindow;

class CalculationControlsTest : public QObject {
    Q_OBJECT
private slots:
    void init() { set_separateur_decimal('.'); }
    void speciation_choice_recalculates_with_its_model();
};

void CalculationControlsTest::speciation_choice_recalculates_with_its_model() {
    GuiScratch scratch;
    set_resource_directory(VELAQUA_SHARE);
    appliquer_langue(std::string(langue_francais));
    MainWindow w{Parametres{}};
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QVERIFY(w.ouvrir_fichier(VELAQUA_EXAMPLES "/velaqua-example.vlq"));
    auto* choice = w.findChild<QComboBox*>("speciation");
    QVERIFY(choice);
    QCOMPARE(choice->currentIndex(), 0);
    const std::string& ionic_strength = colonnes_speciation().at(16);
    QCOMPARE(w.table().find_column(ionic_strength), -1);

    choice->setCurrentIndex(1);
    emit choice->activated(1);
    QCOMPARE(w.parametres().speciation, std::string("association d'ions"));
    const int column = w.table().find_column(ionic_strength);
    QVERIFY2(column >= 0, ionic_strength.c_str());
    // A fresh water of the example: an ionic strength of a few millimoles per kilogram.
    const double i = lire_nombre(champ_cellule(w.table().cell(1, column), 1));
    QVERIFY2(i > 0 && i < 1, std::string(w.table().cell(1, column)).c_str());

    choice->setCurrentIndex(0);
    emit choice->activated(0);
    QCOMPARE(w.parametres().speciation, std::string("ions libres"));
    QVERIFY(ote_espaces(w.table().cell(1, w.table().find_column(ionic_strength))).empty());
}

QTEST_MAIN(CalculationControlsTest)
#include "calculation_controls_test.moc"
