// The "PRN (Cations)" and BD H+ panels of the main window: a printout replaces a modified
// table only after the save question, a refused printout leaves the table as it was, a recent
// .prn reopens into its panel, and the BD H+ panel reads the formatting workbook from the
// folder it was chosen in.
#include "base/paths.hpp"
#include "gui/bdh_export_panel.hpp"
#include "gui/main_window.hpp"
#include "gui/prn_import_panel.hpp"
#include "gui_test_support.hpp"
#include "table/text_fields.hpp"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>
#include <memory>

using namespace velaqua;
using namespace velaqua::test;
using gui::MainWindow;

namespace {

const QString example = QStringLiteral(VELAQUA_EXAMPLES "/velaqua-example.vlq");
const QString printout = QStringLiteral(VELAQUA_TEST_DATA "/io/prn/cations_virgules.prn");

std::unique_ptr<MainWindow> window_with_example() {
    auto w = std::make_unique<MainWindow>(Parametres{});
    w->show();
    if (!QTest::qWaitForWindowExposed(w.get()) || !w->ouvrir_fichier(example.toStdString())) {
        qWarning("example not shown");
    }
    return w;
}

} // namespace

class ExchangePanelsTest : public QObject {
    Q_OBJECT
private slots:
    void a_printout_asks_before_replacing_unsaved_work();
    void a_refused_printout_leaves_the_table();
    void a_printout_can_be_written_for_a_spreadsheet_at_once();
    void the_formatting_workbook_is_read_where_it_was_chosen();
};

void ExchangePanelsTest::a_printout_asks_before_replacing_unsaved_work() {
    GuiScratch scratch;
    RecordingSink sink;
    const auto w = window_with_example();
    w->set_table_modifiee(true);
    gui::PrnImportPanel* panel = gui::montrer_panneau_prn(*w, printout);
    {
        DialogAnswers answers({press('E')});
        QVERIFY(!panel->traiter());
        QVERIFY(answers.all_used());
    }
    QCOMPARE(w->table().analysis_count(), 30);
    {
        DialogAnswers answers({press('N')});
        QVERIFY(panel->traiter());
        QVERIFY(answers.all_used());
    }
    QCOMPARE(w->table().analysis_count(), 4);
    // The printout is never the file a save writes to.
    QVERIFY(w->session().current_file().empty());
    QVERIFY(w->table_modifiee());
    // P1 x10: the factor beside Ca, the anion column beside it left to the analysis.
    const int dilution = w->table().find_column("Ca dilution");
    QVERIFY(dilution >= 0);
    QCOMPARE(std::string(w->table().cell(1, dilution)), std::string("10"));
    QCOMPARE(champ_cellule(w->table().cell(1, w->table().find_column("HCO3")), 1), std::string());
}

void ExchangePanelsTest::a_refused_printout_leaves_the_table() {
    GuiScratch scratch;
    RecordingSink sink;
    scratch.write("bad.prn",
                  "\"\",\"\",\"Ca\"\n\"1\",\"\",\"P1\",\"abc\",\"mg/L\",\"1\",\"\",\"\"\n");
    const auto w = window_with_example();
    gui::PrnImportPanel* panel = gui::montrer_panneau_prn(*w, scratch.path("bad.prn"));
    DialogAnswers answers({press('O')});
    QVERIFY(!panel->traiter());
    QVERIFY(answers.all_used());
    QVERIFY(answers.seen().front().message.contains("bad.prn"));
    QCOMPARE(w->table().analysis_count(), 30);
    QCOMPARE(w->styles().slot(1).legende, std::string("Sources karstiques"));
}

// "générer presse-papier.txt": the four samples of the printout, a header line above them,
// in the clipboard folder (the data directory when none is set).
void ExchangePanelsTest::a_printout_can_be_written_for_a_spreadsheet_at_once() {
    GuiScratch scratch;
    RecordingSink sink;
    const auto w = window_with_example();
    gui::PrnImportPanel* panel = gui::montrer_panneau_prn(*w, printout);
    panel->findChild<QCheckBox*>("presse_papier")->setChecked(true);
    QVERIFY(panel->traiter());
    QFile written(QString::fromStdString(data_path("presse_papier.txt").string()));
    QVERIFY(written.open(QIODevice::ReadOnly));
    const QStringList lines =
        QString::fromLatin1(written.readAll()).split("\r\n", Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 5);
    QVERIFY(lines.front().contains("Ca"));
    QVERIFY(lines.at(1).contains("P1"));
}

void ExchangePanelsTest::the_formatting_workbook_is_read_where_it_was_chosen() {
    GuiScratch scratch;
    RecordingSink sink;
    const QString elsewhere = scratch.path("ailleurs");
    QVERIFY(QDir().mkpath(elsewhere));
    QVERIFY(
        QFile::copy(VELAQUA_SHARE "/oreHplus_NEW_à_renommer.xlsx", elsewhere + "/BDH_2024.xlsx"));
    scratch.write("oreHplus.ini",
                  "fichier de description = " + (elsewhere + "/BDH_2024.xlsx").toStdString() +
                      "\r\nnom du fichier de sortie CSV = BDH_2024\r\n"
                      "repertoire de sortie = " +
                      scratch.path("out").toStdString() +
                      "\r\nmail contributeur(s) = a@b\r\nmail validateur(s) = "
                      "c@d\r\nsite NAME = JURA\r\n");
    const auto w = window_with_example();
    const int columns = w->table().column_count();
    gui::BdhExportPanel* panel = gui::montrer_panneau_bdh(*w);
    QVERIFY(panel != nullptr);
    QVERIFY(panel->utiliser_formatage());
    QCOMPARE(panel->grille()->rowCount(), 13);
    // Looking the parameters up adds nothing to the table.
    QCOMPARE(w->table().column_count(), columns);
}

QTEST_MAIN(ExchangePanelsTest)
#include "exchange_panels_test.moc"
