#include "diagrams/korjinski/korjinski_diagram.hpp"
#include "diagrams/registry.hpp"
#include "gui/diagram_window.hpp"
#include "gui/korjinski_panel.hpp"
#include "gui_test_support.hpp"
#include "table/decimal_separator.hpp"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTest>
#include <cmath>

using namespace velaqua;
using namespace velaqua::test;
using gui::DiagramWindow;

namespace {

std::unique_ptr<DiagramWindow> fenetre(const char* nom) {
    auto w = std::make_unique<DiagramWindow>(creer_diagramme(nom, DiagramData{}));
    gui::completer_fenetre(*w);
    w->resize(1366, 740);
    w->show();
    w->valider();
    return w;
}

void souris(QWidget* picture, QEvent::Type type, Qt::MouseButton button, QPoint at) {
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease || type == QEvent::MouseMove
                                      ? Qt::NoButton
                                      : Qt::MouseButtons(button);
    QMouseEvent event(type, QPointF(at), QPointF(picture->mapToGlobal(at)),
                      type == QEvent::MouseMove ? Qt::NoButton : button, held, Qt::NoModifier);
    QApplication::sendEvent(picture, &event);
}

} // namespace

class PlotWindowsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { set_separateur_decimal('.'); }
    void korjinski_table_edits_redraw_the_fields();
    void korjinski_mouse_reads_and_places_names();
    void titration_reads_the_curve_under_the_mouse();
};

void PlotWindowsTest::korjinski_table_edits_redraw_the_fields() {
    GuiScratch scratch;
    RecordingSink sink;
    const auto w = fenetre("Korj");
    QCOMPARE(w->windowTitle(), QString("Korjinski"));
    auto* grille = w->findChild<QTableWidget*>("grille_mineraux");
    QVERIFY(grille);
    QCOMPARE(grille->rowCount(), 42);
    auto& d = dynamic_cast<korjinski::KorjinskiDiagram&>(w->diagramme());
    // Switching albite off turns its field over to its neighbours: the image changes.
    const QImage before = w->image();
    QVERIFY(d.mineraux().actif(4));
    emit grille->cellDoubleClicked(4, korjinski::colonne_actif);
    QVERIFY(!d.mineraux().actif(4));
    QCOMPARE(grille->item(4, korjinski::colonne_actif)->text().trimmed(), QString());
    QVERIFY(w->image() != before);
    // A typed constant reaches the table.
    grille->item(1, korjinski::colonne_lgk + 2)->setText("-30");
    QCOMPARE(d.mineraux().cellule(1, korjinski::colonne_lgk + 2), std::string("-30"));
    // A header click sorts, a second one reverses.
    emit grille->horizontalHeader()->sectionClicked(korjinski::colonne_mineral);
    QCOMPARE(grille->item(0, korjinski::colonne_mineral)->text(), QString("albite"));
    emit grille->horizontalHeader()->sectionClicked(korjinski::colonne_mineral);
    QCOMPARE(grille->item(0, korjinski::colonne_mineral)->text(), QString("zoïsite"));
}

void PlotWindowsTest::korjinski_mouse_reads_and_places_names() {
    GuiScratch scratch;
    RecordingSink sink;
    const auto w = fenetre("Korj");
    auto& d = dynamic_cast<korjinski::KorjinskiDiagram&>(w->diagramme());
    const QPoint at(d.pixel({-3, -4}).x, d.pixel({-3, -4}).y);
    souris(w->picture(), QEvent::MouseMove, Qt::NoButton, at);
    QVERIFY2(w->lecture()->text().contains("kaolinite"), qPrintable(w->lecture()->text()));
    QVERIFY(w->lecture()->text().startsWith("M1 = ( -3"));
    souris(w->picture(), QEvent::MouseButtonPress, Qt::RightButton, at);
    auto* grille = w->findChild<QTableWidget*>("grille_mineraux");
    QVERIFY(grille->item(1, korjinski::colonne_x)->text().startsWith("-3"));
    // Two left clicks: the line through them.
    souris(w->picture(), QEvent::MouseButtonPress, Qt::LeftButton, at);
    souris(w->picture(), QEvent::MouseButtonRelease, Qt::LeftButton, at);
    const QPoint other(d.pixel({-1, -4}).x, d.pixel({-1, -4}).y);
    souris(w->picture(), QEvent::MouseButtonPress, Qt::LeftButton, other);
    souris(w->picture(), QEvent::MouseButtonRelease, Qt::LeftButton, other);
    // Y = -4 within a pixel of the drawing, whatever size the window gives it.
    const QString text = w->lecture()->text();
    QVERIFY2(text.startsWith("Y="), qPrintable(text));
    const double y = text.mid(2).section(QRegularExpression("[^-0-9.]"), 0, 0).toDouble();
    QVERIFY2(std::abs(y + 4) <= 0.02, qPrintable(text));
}

void PlotWindowsTest::titration_reads_the_curve_under_the_mouse() {
    GuiScratch scratch;
    RecordingSink sink;
    const auto w = fenetre("pH");
    QCOMPARE(w->windowTitle(), QString("Simulation de dosage"));
    // Just right of the frame's left edge (volume 0): about the sample's own pH.
    const int x = (w->image().width() + 9) / 10;
    souris(w->picture(), QEvent::MouseMove, Qt::NoButton, QPoint(x, w->image().height() / 2));
    QVERIFY2(w->lecture()->text().contains(QRegularExpression("pH\\(0\\.0\\d\\)=7\\.8")),
             qPrintable(w->lecture()->text()));
    QVERIFY(w->lecture()->text().contains("%A="));
    QVERIFY(sink.lines.empty());
}

QTEST_MAIN(PlotWindowsTest)
#include "plot_windows_test.moc"
