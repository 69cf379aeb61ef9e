#include "base/paths.hpp"
#include "diagrams/common/diagram.hpp"
#include "gui/analysis_table_model.hpp"
#include "gui/desktop.hpp"
#include "gui/diagram_window.hpp"
#include "gui/export_window.hpp"
#include "gui/frozen_table_view.hpp"
#include "gui/main_window.hpp"
#include "gui/message_dialog.hpp"
#include "gui_test_support.hpp"
#include "io/language.hpp"
#include "table/decimal_separator.hpp"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>

using namespace velaqua;
using namespace velaqua::test;
using gui::DiagramWindow;
using gui::MainWindow;

namespace {

const std::string exemple = VELAQUA_EXAMPLES "/velaqua-example.txt";

std::unique_ptr<MainWindow> fenetre_exemple() {
    // The shipped resources: language files, thermodynamic database.
    set_resource_directory(VELAQUA_SHARE);
    appliquer_langue(std::string(langue_francais));
    auto w = std::make_unique<MainWindow>(Parametres{});
    w->resize(1366, 740);
    w->show();
    if (!QTest::qWaitForWindowExposed(w.get())) {
        qWarning("window not exposed");
    }
    return w;
}

void clic(QWidget& w, const char* button) {
    auto* b = w.findChild<QPushButton*>(button);
    QVERIFY2(b, button);
    QTest::mouseClick(b, Qt::LeftButton);
}

/// Saves a widget's picture into the folder named by VELAQUA_SCREENSHOTS, when set (the
/// pictures of docs/screenshots are made this way).
void capture(QWidget& widget, const QString& name) {
    const QString folder = qEnvironmentVariable("VELAQUA_SCREENSHOTS");
    if (folder.isEmpty() || !QDir().mkpath(folder)) {
        return;
    }
    QVERIFY(widget.grab().save(QDir(folder).filePath(name)));
}

} // namespace

class DiagramWindowTest : public QObject {
    Q_OBJECT
private slots:
    void init() { set_separateur_decimal('.'); }

    void opens_the_example_calculates_saves_and_reopens();
    void piper_window_draws_zooms_within_limits_and_returns();
    void exports_to_every_format_and_the_clipboard();
};

void DiagramWindowTest::opens_the_example_calculates_saves_and_reopens() {
    GuiScratch scratch;
    RecordingSink sink;
    const auto w = fenetre_exemple();
    QVERIFY(w->ouvrir_fichier(exemple));
    auto& t = w->table();
    QCOMPARE(t.analysis_count(), 30);
    QVERIFY(!w->table_modifiee());
    QVERIFY2(!std::string(t.cell(1, t.find_column("Balance"))).empty(), "the pass ran");
    QVERIFY(std::string(t.cell(1, t.find_column("Ca"))).find('|') != std::string::npos);
    QVERIFY(w->windowTitle().contains("velaqua-example.txt"));
    capture(*w, "main-window.png");

    const QString saved = scratch.path("copie");
    QVERIFY(w->enregistrer_sous(saved.toStdString()));
    QVERIFY(QFile::exists(saved + ".vlq"));
    QVERIFY(!w->table_modifiee());
    QVERIFY(w->fichier_affiche().endsWith("copie.vlq"));

    // A table holding analyses asks before replacing it with a .vlq file.
    t.set_cell(1, t.find_column("Nom"), "changé");
    {
        DialogAnswers answers({press('O')});
        QVERIFY(w->ouvrir_fichier((saved + ".vlq").toStdString()));
        QVERIFY(answers.all_used());
    }
    QCOMPARE(t.analysis_count(), 30);
    QCOMPARE(std::string(t.cell(1, t.find_column("Nom"))), std::string("Source de la Loue"));

    QMenu* rouvrir = nullptr;
    for (QMenu* menu : w->menuBar()->findChildren<QMenu*>()) {
        if (menu->title() == "&Rouvrir") {
            rouvrir = menu;
        }
    }
    QVERIFY(rouvrir);
    QCOMPARE(rouvrir->actions().size(), 2);
}

void DiagramWindowTest::piper_window_draws_zooms_within_limits_and_returns() {
    GuiScratch scratch;
    RecordingSink sink;
    const auto w = fenetre_exemple();
    QVERIFY(w->ouvrir_fichier(exemple));
    clic(*w, "piper");
    DiagramWindow* piper = w->fenetre_piper();
    QVERIFY(piper);
    QVERIFY(piper->isVisible());
    QVERIFY(!w->isEnabled());
    QVERIFY(QFile::exists(scratch.path("~velaqua.vlq")));
    QVERIFY(!piper->image().isNull());
    QCOMPARE(piper->image().size(),
             QSize(DiagramWindow::taille().largeur, DiagramWindow::taille().hauteur));
    capture(*piper, "piper-window.png");

    DiagramWindow::taille() = {2000, 2000};
    QVERIFY(piper->zoomer(true));
    QCOMPARE(DiagramWindow::taille(), (gui::TailleDessin{2400, 2400}));
    QVERIFY(!piper->zoomer(true));
    QCOMPARE(DiagramWindow::taille(), (gui::TailleDessin{2400, 2400}));
    DiagramWindow::taille() = {180, 180};
    QVERIFY(piper->zoomer(false));
    QCOMPARE(DiagramWindow::taille(), (gui::TailleDessin{150, 150}));
    QVERIFY(!piper->zoomer(false));
    QCOMPARE(piper->image().width(), 150);
    DiagramWindow::taille() = {700, 700};

    QTest::keyClick(piper, Qt::Key_Escape);
    QVERIFY(!piper->isVisible());
    QVERIFY(w->isEnabled());
}

void DiagramWindowTest::exports_to_every_format_and_the_clipboard() {
    GuiScratch scratch;
    RecordingSink sink;
    const auto w = fenetre_exemple();
    QVERIFY(w->ouvrir_fichier(exemple));
    clic(*w, "piper");
    DiagramWindow* piper = w->fenetre_piper();
    const gui::TailleDessin before = DiagramWindow::taille();
    gui::ExportWindow window(piper->diagramme(), piper);
    window.set_pourcentage(20);
    for (const auto format :
         {ImageFormat::emf, ImageFormat::wmf, ImageFormat::jpg, ImageFormat::bmp, ImageFormat::png,
          ImageFormat::svg, ImageFormat::pdf}) {
        window.set_format(format);
        const auto error = window.exporter_vers(scratch.path("piper.txt").toStdString());
        QVERIFY2(!error, error ? error->c_str() : "");
        const QString path =
            scratch.path("piper" + QString::fromStdString(std::string(extension_format(format))));
        QVERIFY2(QFileInfo(path).size() > 0, qPrintable(path));
    }
    QCOMPARE(DiagramWindow::taille(), before);

    clic(*piper, "presse_papier");
    const QMimeData* data = QApplication::clipboard()->mimeData();
    QVERIFY(data->hasImage());
    QVERIFY(data->data("image/svg+xml").contains("<svg"));
    QVERIFY(!data->data("image/x-emf").isEmpty());
    QVERIFY(sink.lines.empty());
}

QTEST_MAIN(DiagramWindowTest)
#include "diagram_window_test.moc"
