// The table and a shown diagram side by side: selecting an analysis, or moving with Up and
// Down, marks its sample on the drawing and takes the mark off the previous one.
#include "base/paths.hpp"
#include "gui/diagram_window.hpp"
#include "gui/frozen_table_view.hpp"
#include "gui/main_window.hpp"
#include "gui_test_support.hpp"
#include "io/language.hpp"

#include <QAbstractButton>
#include <QTest>

using namespace velaqua;
using namespace velaqua::test;
using gui::DiagramWindow;
using gui::MainWindow;

namespace {

/// How many pixels differ between two drawings of the same size.
int differing_pixels(const QImage& a, const QImage& b) {
    int n = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            n += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
        }
    }
    return n;
}

} // namespace

class SampleMarkTest : public QObject {
    Q_OBJECT
private slots:
    void table_selection_and_arrows_mark_the_sample_on_the_piper_drawing();
};

void SampleMarkTest::table_selection_and_arrows_mark_the_sample_on_the_piper_drawing() {
    GuiScratch scratch;
    set_resource_directory(VELAQUA_SHARE);
    appliquer_langue(std::string(langue_francais));
    MainWindow w{Parametres{}};
    w.resize(1366, 740);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QVERIFY(w.ouvrir_fichier(VELAQUA_EXAMPLES "/velaqua-example.txt"));
    auto* piper_button = w.findChild<QAbstractButton*>("piper");
    QVERIFY(piper_button);
    QTest::mouseClick(piper_button, Qt::LeftButton);
    DiagramWindow* piper = w.fenetre_diagramme("Piper");
    QVERIFY(piper && piper->isVisible());
    // "Tableau et diagramme": both windows usable at once.
    piper->tableau_et_diagramme();
    QVERIFY(w.isEnabled());
    const QImage unmarked = piper->image().copy();

    const int nom = w.table().find_column("Nom");
    w.aller_a(3, nom);
    QCOMPARE(piper->ligne_marquee(), 3);
    const QImage third = piper->image().copy();
    QVERIFY(differing_pixels(unmarked, third) > 20);

    w.grille()->setFocus();
    QTest::keyClick(w.grille(), Qt::Key_Down);
    QCOMPARE(w.ligne_courante(), 4);
    QCOMPARE(piper->ligne_marquee(), 4);
    // The mark of analysis 3 is gone: marking 3 again gives back the first marked drawing.
    w.aller_a(3, nom);
    QCOMPARE(differing_pixels(third, piper->image()), 0);

    // A hidden window keeps its drawing as it was.
    piper->hide();
    w.aller_a(5, nom);
    QCOMPARE(piper->ligne_marquee(), 3);
}

QTEST_MAIN(SampleMarkTest)
#include "sample_mark_test.moc"
