// The first start chooses the language from the desktop's locale (here German), for the main
// window and the diagram windows alike; a choice saved in the settings always wins.
#include "base/paths.hpp"
#include "gui/desktop.hpp"
#include "gui/diagram_window.hpp"
#include "gui/main_window.hpp"
#include "gui_test_support.hpp"
#include "io/parameter_file.hpp"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDockWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>

using namespace velaqua;
using namespace velaqua::test;

namespace {

// A missing button gives the text "<no name>" instead of a null dereference, so the comparison
// fails and shows which button was missing.
QString caption(QWidget& window, const char* button) {
    auto* b = window.findChild<QPushButton*>(button);
    return b ? b->text() : QString("<no %1>").arg(button);
}

} // namespace

class FirstStartTest : public QObject {
    Q_OBJECT
private slots:
    void a_first_start_speaks_the_desktop_language();
    void a_saved_choice_wins_over_the_locale();
};

void FirstStartTest::a_first_start_speaks_the_desktop_language() {
    GuiScratch scratch;
    RecordingSink sink;
    set_resource_directory(VELAQUA_SHARE);
    // No file is passed and the scratch folder holds no saved choice, so the German locale that
    // main sets picks the .de language file.
    const auto w = gui::demarrer(std::nullopt);
    QCOMPARE(w->parametres().langage, std::string("Velaqua_lng.de.txt"));
    QCOMPARE(caption(*w, "lire"), QString("Datendatei lesen"));
    QCOMPARE(w->menuBar()->actions().front()->text(), QString("Datei"));
    QCOMPARE(caption(*w, "quitter"), QString("Beenden"));
    // The drop-downs of the calculation and the menus built in code speak it too.
    auto* hco3 = w->findChild<QComboBox*>("choix_hco3");
    QVERIFY(hco3);
    QCOMPARE(hco3->itemText(2), QString("nicht ändern"));
    auto* speciation = w->findChild<QComboBox*>("speciation");
    QVERIFY(speciation);
    QCOMPARE(speciation->itemText(0), QString("freie Ionen"));
    QCOMPARE(speciation->itemText(1), QString("Ionenassoziation"));
    QVERIFY(w->findChild<QAction*>("menu_xy_prereglages"));
    QCOMPARE(w->findChild<QAction*>("menu_xy_prereglages")->text(),
             QString("XY: Voreinstellungen"));
    // The choice is kept for the next start.
    QFile settings(scratch.path("~velaqua.~prm"));
    QVERIFY(settings.open(QIODevice::ReadOnly));
    QVERIFY(settings.readAll().contains("langage = Velaqua_lng.de.txt"));

    QVERIFY(w->ouvrir_fichier(VELAQUA_EXAMPLES "/velaqua-example.vlq"));
    w->findChild<QPushButton*>("piper")->click();
    gui::DiagramWindow* piper = w->fenetre_diagramme("Piper");
    QVERIFY(piper);
    QCOMPARE(caption(*piper, "quitter"), QString("Beenden"));
    // These captions are only required to differ from the French ones, so the check does not fix
    // the exact German words.
    QVERIFY(caption(*piper, "valider") != QString("Valider"));
    QVERIFY(caption(*piper, "tableau") != QString("Tableau"));
}

void FirstStartTest::a_saved_choice_wins_over_the_locale() {
    GuiScratch scratch;
    RecordingSink sink;
    set_resource_directory(VELAQUA_SHARE);
    // The French choice is written before demarrer runs, while LANG still asks for German.
    QVERIFY(ecrire_parametre(scratch.path("~velaqua.~prm").toStdString(), "langage",
                             "Velaqua_lng.fr.txt")
                .ok());
    const auto w = gui::demarrer(std::nullopt);
    QCOMPARE(w->parametres().langage, std::string("Velaqua_lng.fr.txt"));
    QCOMPARE(caption(*w, "lire"), QString("Lire un fichier de données"));
}

int main(int argc, char** argv) {
    // The desktop's language, as a German session sets it.
    qputenv("LANG", "de_DE.UTF-8");
    // LC_ALL, LC_MESSAGES and LANGUAGE take precedence over LANG when the locale is read, so they
    // are removed to leave LANG=de_DE deciding.
    qunsetenv("LC_ALL");
    qunsetenv("LC_MESSAGES");
    qunsetenv("LANGUAGE");
    // QApplication is created only after the environment is set, so the system locale it reads is
    // the German one.
    QApplication application(argc, argv);
    FirstStartTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "first_start_test.moc"
