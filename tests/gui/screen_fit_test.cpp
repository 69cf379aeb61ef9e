// The windows fit a 1366 x 768 screen with their frame: the main window's status bar and the
// diagram windows' bottom edge stay on the screen. The offscreen platform is given a screen of
// that size (and draws a frame around every window) before the application starts.
#include "gui/desktop.hpp"
#include "gui/diagram_window.hpp"
#include "gui/main_window.hpp"
#include "gui/screen_fit.hpp"
#include "gui_test_support.hpp"

#include <QApplication>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStatusBar>
#include <QTest>
#include <filesystem>
#include <fstream>

using namespace velaqua;
using namespace velaqua::test;
using gui::MainWindow;

namespace {

QRect ecran() {
    return QGuiApplication::primaryScreen()->availableGeometry();
}

/// Whether the whole framed window lies on the screen.
bool tient(const QWidget& window) {
    return ecran().contains(window.frameGeometry());
}

QString decrire(const QWidget& window) {
    const QRect f = window.frameGeometry();
    return QString("%1x%2+%3+%4 on %5x%6")
        .arg(f.width())
        .arg(f.height())
        .arg(f.x())
        .arg(f.y())
        .arg(ecran().width())
        .arg(ecran().height());
}

} // namespace

class ScreenFitTest : public QObject {
    Q_OBJECT
private slots:
    void the_screen_is_the_small_one();
    void the_main_window_and_its_status_bar_fit();
    void a_window_sized_before_it_is_shown_fits_with_its_frame();
    void the_piper_window_fits();
    void table_and_diagram_share_the_screen();
};

void ScreenFitTest::the_screen_is_the_small_one() {
    QCOMPARE(QGuiApplication::primaryScreen()->geometry().size(), QSize(1366, 768));
}

void ScreenFitTest::the_main_window_and_its_status_bar_fit() {
    GuiScratch scratch;
    const auto w = gui::demarrer(std::nullopt);
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    QTRY_VERIFY2(tient(*w), qPrintable(decrire(*w)));
    QStatusBar* status = w->statusBar();
    QVERIFY(status->isVisible());
    const QRect bar(status->mapToGlobal(QPoint(0, 0)), status->size());
    QVERIFY(ecran().contains(bar));
}

void ScreenFitTest::a_window_sized_before_it_is_shown_fits_with_its_frame() {
    GuiScratch scratch;
    MainWindow w{Parametres{}};
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QVERIFY2(tient(w), qPrintable(decrire(w)));
    // Sized again once the frame is known, it still fits, and fills the screen's height.
    gui::ajuster_a_l_ecran(&w, QSize(1920, 1080));
    QTRY_VERIFY2(tient(w), qPrintable(decrire(w)));
    QCOMPARE(w.frameGeometry().height(), ecran().height());
}

void ScreenFitTest::the_piper_window_fits() {
    GuiScratch scratch;
    RecordingSink sink;
    const auto w = gui::demarrer(std::nullopt);
    QVERIFY(w->ouvrir_fichier(VELAQUA_EXAMPLES "/velaqua-example.vlq"));
    auto* button = w->findChild<QPushButton*>("piper");
    QVERIFY(button);
    button->click();
    gui::DiagramWindow* piper = w->fenetre_diagramme("Piper");
    QVERIFY(piper);
    QVERIFY(QTest::qWaitForWindowExposed(piper));
    QTRY_VERIFY2(tient(*piper), qPrintable(decrire(*piper)));
}

void ScreenFitTest::table_and_diagram_share_the_screen() {
    GuiScratch scratch;
    RecordingSink sink;
    const auto w = gui::demarrer(std::nullopt);
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    QVERIFY(w->ouvrir_fichier(VELAQUA_EXAMPLES "/velaqua-example.vlq"));
    const QRect table = w->frameGeometry();
    w->findChild<QPushButton*>("piper")->click();
    gui::DiagramWindow* piper = w->fenetre_diagramme("Piper");
    QVERIFY(QTest::qWaitForWindowExposed(piper));

    piper->findChild<QPushButton*>("tableau_diagramme")->click();
    QTRY_VERIFY2(tient(*piper), qPrintable(decrire(*piper)));
    QTRY_VERIFY2(tient(*w), qPrintable(decrire(*w)));
    QVERIFY(!piper->frameGeometry().intersects(w->frameGeometry()));
    QVERIFY(w->isEnabled());
    QVERIFY2(w->frameGeometry().width() >= ecran().width() / 2 - 10, qPrintable(decrire(*w)));
    // The whole drawing shows in its box, as large as the box allows.
    const QSize boite = piper->defilement()->contentsRect().size();
    QTRY_VERIFY(piper->image().height() <= boite.height() &&
                piper->image().width() <= boite.width());
    QVERIFY2(piper->image().height() >= std::min(boite.width(), boite.height()) - 8,
             qPrintable(QString::number(piper->image().height())));
    capture(*piper, "table-and-diagram-piper.png");

    // "Tableau" gives the table its whole place back.
    piper->findChild<QPushButton*>("tableau")->click();
    QTRY_COMPARE(w->frameGeometry(), table);
}

int main(int argc, char** argv) {
    const auto config = std::filesystem::temp_directory_path() / "velaqua-screen-1366x768.json";
    std::ofstream(config) << R"({"screens": [{"name": "small", "x": 0, "y": 0, "width": 1366,)"
                          << R"( "height": 768, "logicalDpi": 96, "logicalBaseDpi": 96,)"
                          << R"( "dpr": 1}], "windowFrameMargins": true})";
    qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=") + config.string().c_str());
    QApplication application(argc, argv);
    ScreenFitTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "screen_fit_test.moc"
