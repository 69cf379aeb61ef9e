#include "base/paths.hpp"
#include "diagrams/common/diagram.hpp"
#include "gui/diagram_window.hpp"
#include "gui/main_window.hpp"
#include "gui_test_support.hpp"
#include "io/language.hpp"
#include "table/decimal_separator.hpp"

#include <QDoubleSpinBox>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

using namespace velaqua;
using namespace velaqua::test;
using gui::DiagramWindow;
using gui::MainWindow;

namespace {

const std::string exemple = VELAQUA_EXAMPLES "/velaqua-example.txt";

// The example table with its first three analyses chosen for both diagrams.
std::unique_ptr<MainWindow> fenetre_avec_selection() {
    auto w = french_main_window(exemple);
    auto& t = w->table();
    for (int row = 1; row <= 3; ++row) {
        t.set_cell(row, t.find_column("Schoeller"), std::to_string(row));
        t.set_cell(row, t.find_column("Stiff"), std::to_string(row));
    }
    return w;
}

void clic(QWidget& w, const char* button) {
    auto* b = w.findChild<QAbstractButton*>(button);
    QVERIFY2(b, button);
    QTest::mouseClick(b, Qt::LeftButton);
}

} // namespace

class SchoellerStiffWindowTest : public QObject {
    Q_OBJECT
private slots:
    void init() { set_separateur_decimal('.'); }
    void schoeller_draws_the_chosen_analyses_and_refuses_a_scale_it_cannot_log();
    void stiff_zooms_all_on_an_upright_page();
};

void SchoellerStiffWindowTest::
    schoeller_draws_the_chosen_analyses_and_refuses_a_scale_it_cannot_log() {
    GuiScratch scratch;
    RecordingSink sink;
    const auto w = fenetre_avec_selection();
    clic(*w, "schoeller");
    DiagramWindow* window = w->fenetre_diagramme("Schoeller");
    QVERIFY(window && window->isVisible());
    QCOMPARE(window->image().width(), window->image().height());
    auto* report = window->findChild<QLabel*>("compte_rendu");
    QVERIFY(report && report->isVisible());
    QVERIFY(report->text().contains("max"));
    auto* grid = window->findChild<QTableWidget*>("styles_lignes");
    QVERIFY(grid);
    // Position 3 draws row 3.
    QCOMPARE(grid->item(2, 1)->text(), QString("3"));

    // A minimum above the maximum is refused with a message and the field keeps its value.
    auto* min = window->findChild<QDoubleSpinBox*>("Min.");
    QVERIFY(min);
    {
        DialogAnswers answers({press('K')});
        min->setValue(500);
        QVERIFY(answers.all_used());
    }
    QCOMPARE(window->diagramme().option("Min."), "0.001");
    QCOMPARE(min->value(), 0.001);
}

void SchoellerStiffWindowTest::stiff_zooms_all_on_an_upright_page() {
    GuiScratch scratch;
    RecordingSink sink;
    const auto w = fenetre_avec_selection();
    clic(*w, "stiff");
    DiagramWindow* window = w->fenetre_diagramme("Stiff");
    QVERIFY(window && window->isVisible());
    QCOMPARE(window->image().width(), window->image().height() * 210 / 297);
    clic(*window, "Zoom tout");
    const double max = window->findChild<QDoubleSpinBox*>("Max (meq)")->value();
    const double pas = window->findChild<QDoubleSpinBox*>("Pas (meq)")->value();
    QVERIFY(max != 3);
    QCOMPARE(pas, max / 10);
}

QTEST_MAIN(SchoellerStiffWindowTest)
#include "schoeller_stiff_window_test.moc"
