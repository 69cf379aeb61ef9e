#include "gui/analysis_table_model.hpp"
#include "gui/desktop.hpp"
#include "gui/frozen_table_view.hpp"
#include "gui/main_window.hpp"
#include "gui/message_dialog.hpp"
#include "gui_test_support.hpp"
#include "io/language.hpp"
#include "io/parameter_file.hpp"
#include "table/decimal_separator.hpp"
#include "table/text_fields.hpp"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <QWheelEvent>
#include <memory>

using namespace velaqua;
using namespace velaqua::test;
using gui::MainWindow;

namespace {

/// A shown main window over a table of analyses named after `names`.
std::unique_ptr<MainWindow> fenetre(const std::vector<std::string>& names = {}) {
    auto w = std::make_unique<MainWindow>(Parametres{});
    w->resize(1300, 700);
    auto& t = w->table();
    t.set_analysis_count(static_cast<int>(names.size()));
    for (std::size_t i = 0; i < names.size(); ++i) {
        const int r = static_cast<int>(i) + 1; // analyses start at grid row 1
        t.set_cell(r, t.find_column("n"), std::to_string(r));
        t.set_cell(r, t.find_column("Nom"), names[i]);
    }
    w->table_rechargee();
    w->show();
    if (!QTest::qWaitForWindowExposed(w.get())) {
        qWarning("window not exposed");
    }
    return w;
}

std::string cell(MainWindow& w, int row, const char* header) {
    return std::string(w.table().cell(row, w.table().find_column(header)));
}

QTableView* vue_de(MainWindow& w, int column) {
    auto* grid = w.grille();
    return column < grid->colonnes_figees() ? grid->vue_figee() : grid;
}

void double_clic(MainWindow& w, int row, const char* header) {
    const int column = w.table().find_column(header);
    QTableView* view = vue_de(w, column);
    const QModelIndex index = w.modele()->index(row - 1, column);
    w.grille()->scrollTo(index);
    const QPoint at = view->visualRect(index).center();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
}

/// The grid's open cell editor, if any.
QLineEdit* editeur(MainWindow& w) {
    for (auto* editor : w.grille()->viewport()->findChildren<QLineEdit*>()) {
        if (editor->isVisible()) {
            return editor;
        }
    }
    return nullptr;
}

QString label(MainWindow& w) {
    return w.findChild<QLabel*>("nb_analyses")->text();
}

void clic(MainWindow& w, const char* button) {
    auto* b = w.findChild<QPushButton*>(button);
    QVERIFY2(b, button);
    QTest::mouseClick(b, Qt::LeftButton);
}

} // namespace

class MainWindowTest : public QObject {
    Q_OBJECT
private slots:
    void init() { set_separateur_decimal('.'); }

    void starts_without_parameter_or_language_file();
    void starts_with_parameter_and_language_files();
    void offers_the_backup_unless_told_not_to();
    void per_cell_entry_converts_mmol_and_evaluates();
    void global_entry_types_into_the_grid();
    void inserts_and_deletes_analyses();
    void sorts_and_searches();
    void double_clicks_toggle_the_flag_columns();
    void header_double_click_freezes_columns();
    void right_click_acts_on_the_whole_column();
    void piper_letters_and_delete_key();
    void quit_dialogue();
    void language_menu_reloads_the_captions();
    void the_wheel_moves_the_current_row();
};

void MainWindowTest::starts_without_parameter_or_language_file() {
    GuiScratch scratch;
    RecordingSink sink;
    const auto w = gui::demarrer(std::nullopt);
    QVERIFY(w->isVisible());
    QVERIFY(QFile::exists(scratch.path("~velaqua.~prm")));
    QCOMPARE(w->table().column_count(), 113);
    QVERIFY2(label(*w).contains("ww(97)=?"), qPrintable(label(*w)));
    QVERIFY(std::any_of(sink.lines.begin(), sink.lines.end(), [](const std::string& line) {
        return line.find("introuvable") != std::string::npos;
    }));
}

void MainWindowTest::starts_with_parameter_and_language_files() {
    GuiScratch scratch;
    RecordingSink sink;
    scratch.write("Velaqua_lng.en.txt", langue({{97, "analyses"}}));
    scratch.write("colonnes_supplementaires.txt", "'comment\n\nUranium\n");
    const auto settings = scratch.path("~velaqua.~prm").toStdString();
    QVERIFY(ecrire_parametre(settings, "langage", "Velaqua_lng.en.txt").ok());
    QVERIFY(ecrire_parametre(settings, "quit_direct", "true").ok());
    const auto w = gui::demarrer(std::nullopt);
    QVERIFY2(label(*w).startsWith("0 analyses"), qPrintable(label(*w)));
    QVERIFY(sink.lines.empty());
    QCOMPARE(w->table().column_count(), 114);
    QCOMPARE(w->modele()->headerData(113, Qt::Horizontal, Qt::DisplayRole).toString(),
             QString("Uranium"));
    QVERIFY(w->parametres().quit_direct);
    QVERIFY(w->findChild<QAction*>("langue_en")->isChecked());
}

void MainWindowTest::offers_the_backup_unless_told_not_to() {
    GuiScratch scratch;
    RecordingSink sink;
    scratch.write("~velaqua.vlq", "backup");
    {
        const auto w = gui::demarrer(std::string("/chemin/z_exe.vlq"));
        QVERIFY(QFile::exists(scratch.path("~velaqua.vlq")));
    }
    DialogAnswers answers({press('N')});
    const auto w = gui::demarrer(std::nullopt);
    QVERIFY(answers.all_used());
    QVERIFY(answers.seen().front().message.contains("~velaqua.vlq"));
    QVERIFY(!QFile::exists(scratch.path("~velaqua.vlq")));
}

void MainWindowTest::per_cell_entry_converts_mmol_and_evaluates() {
    GuiScratch scratch;
    const auto w = fenetre({"a"});
    // The per-cell mode is active from the start, and shows so.
    QVERIFY(w->findChild<QRadioButton*>("mode_cellule")->isChecked());
    QVERIFY(!w->saisie_globale());
    // No sheet was imported: the count stands alone.
    QVERIFY2(!label(*w).contains(" L-"), qPrintable(label(*w)));
    auto* box = w->findChild<QLineEdit*>("nouvelle_valeur");
    auto* stored = w->findChild<QLineEdit*>("valeur_stockee");
    const struct {
        const char* header;
        const char* typed;
        const char* cell;
    } cases[] = {{"Ca", "2m", "80.16"},
                 {"Mg", "3*4+1", "13"},
                 {"Nom", "3*4", "3*4"},
                 {"Ca", "1,5", "1.5"},
                 {"Groupe", "a7", "7"}};
    for (const auto& c : cases) {
        w->aller_a(1, w->table().find_column(c.header));
        box->clear();
        QTest::keyClicks(box, c.typed);
        QTest::keyClick(box, Qt::Key_Return);
        // The entry is the cell's first field; the analysis is calculated at once behind it.
        QCOMPARE(champ_cellule(cell(*w, 1, c.header), 1), std::string(c.cell));
        QCOMPARE(stored->text(), QString(c.cell));
    }
    QVERIFY(w->table_modifiee());
    w->aller_a(1, w->table().find_column("Nom"));
    QCOMPARE(w->findChild<QLineEdit*>("valeur_courante")->text(), QString("3*4"));
}

void MainWindowTest::global_entry_types_into_the_grid() {
    GuiScratch scratch;
    const auto w = fenetre();
    QCOMPARE(w->table().analysis_count(), 0);
    QTest::mouseClick(w->findChild<QRadioButton*>("mode_globale"), Qt::LeftButton);
    QVERIFY(w->saisie_globale());
    QCOMPARE(w->table().analysis_count(), 1);
    // "n" and "Nom" stay in sight while typing.
    QCOMPARE(w->grille()->colonnes_figees(), 2);
    QVERIFY(!w->findChild<QRadioButton*>("mode_cellule")->isChecked());
    const struct {
        const char* header;
        const char* typed;
        bool enter;
        const char* cell;
    } cases[] = {{"Ca", "1+1", true, "2"},
                 {"Mg", "2m", false, "48.61"},
                 {"Nom", "Source", true, "Source"},
                 {"Groupe", "ab", true, ""}};
    for (const auto& c : cases) {
        w->aller_a(1, w->table().find_column(c.header));
        w->grille()->setFocus();
        // The first key opens the cell's editor, which receives the others.
        QTest::keyClick(w->grille(), c.typed[0]);
        auto* editor = editeur(*w);
        QVERIFY(editor);
        QTest::keyClicks(editor, c.typed + 1);
        if (c.enter) {
            QTest::keyClick(editor, Qt::Key_Return);
        }
        // The editor hands its text over from the event loop.
        QTRY_VERIFY(!editeur(*w));
        QVERIFY2(champ_cellule(cell(*w, 1, c.header), 1) == c.cell,
                 (c.header + (" " + cell(*w, 1, c.header))).c_str());
    }
}

void MainWindowTest::inserts_and_deletes_analyses() {
    GuiScratch scratch;
    const auto w = fenetre({"a", "b", "c", "d"});
    w->aller_a(2, 1);
    {
        DialogAnswers answers({press('O')});
        clic(*w, "inserer");
        QVERIFY(answers.all_used());
        QVERIFY(answers.seen().front().message.contains("<2>  <b>"));
    }
    QVERIFY(w->saisie_globale());
    QCOMPARE(w->table().analysis_count(), 5);
    QCOMPARE(cell(*w, 2, "Nom"), std::string());
    QCOMPARE(cell(*w, 3, "Nom"), std::string("b"));
    QCOMPARE(w->ligne_courante(), 2);
    {
        DialogAnswers answers({press('N')});
        clic(*w, "inserer");
    }
    QCOMPARE(w->ligne_courante(), 3);
    QCOMPARE(w->table().analysis_count(), 6);
    {
        DialogAnswers answers({press('E')});
        clic(*w, "inserer");
    }
    QCOMPARE(w->table().analysis_count(), 6);
    // Rows now: a, "", "", b, c, d. Delete the current (3), then everything below row 3.
    {
        DialogAnswers answers({press('O')});
        clic(*w, "supprimer_bas");
    }
    QCOMPARE(w->table().analysis_count(), 5);
    w->aller_a(4, 1);
    {
        DialogAnswers answers({press('N'), press('O')});
        clic(*w, "supprimer_bas");
        QVERIFY(answers.all_used());
    }
    QCOMPARE(w->table().analysis_count(), 3);
    QCOMPARE(cell(*w, 3, "Nom"), std::string("b"));
    w->aller_a(2, 1);
    {
        DialogAnswers answers({press('N'), press('O')});
        clic(*w, "supprimer_haut");
    }
    QCOMPARE(w->table().analysis_count(), 1);
    QCOMPARE(cell(*w, 1, "Nom"), std::string("b"));
    QVERIFY(label(*w).startsWith("1 "));
}

void MainWindowTest::sorts_and_searches() {
    GuiScratch scratch;
    const auto w = fenetre({"Lac", "Source A", "Puits", "source B"});
    auto& t = w->table();
    const char* ca[] = {"12", "", "150", "3,5"};
    for (int r = 1; r <= 4; ++r) {
        t.set_cell(r, t.find_column("Ca"), ca[r - 1]);
    }
    w->aller_a(1, t.find_column("Ca"));
    clic(*w, "tri_nb_decroissant");
    QCOMPARE(cell(*w, 1, "Nom"), std::string("Puits"));
    QCOMPARE(cell(*w, 4, "Nom"), std::string("Source A"));
    w->aller_a(1, t.find_column("Nom"));
    clic(*w, "tri_ab_croissant");
    QCOMPARE(cell(*w, 1, "Nom"), std::string("Lac"));
    QCOMPARE(cell(*w, 4, "Nom"), std::string("source B"));
    QVERIFY(w->table_modifiee());

    w->aller_a(1, 0);
    w->findChild<QLineEdit*>("recherche")->setText(" SOURCE ");
    clic(*w, "suivant");
    QCOMPARE(w->ligne_courante(), 3);
    QCOMPARE(w->colonne_courante(), t.find_column("Libellé"));
    clic(*w, "suivant");
    QCOMPARE(w->ligne_courante(), 4);
    clic(*w, "suivant");
    QCOMPARE(w->ligne_courante(), 4);
    clic(*w, "precedent");
    QCOMPARE(w->ligne_courante(), 3);
}

void MainWindowTest::double_clicks_toggle_the_flag_columns() {
    GuiScratch scratch;
    const auto w = fenetre({"a", "b", "c", "d"});
    const char* cycle[] = {"CAL", "C", "A", "L", "CA", "CL", "AL", ""};
    for (const char* expected : cycle) {
        double_clic(*w, 1, "Piper");
        QCOMPARE(cell(*w, 1, "Piper"), std::string(expected));
    }
    for (int r : {1, 2, 3}) {
        double_clic(*w, r, "Stiff");
    }
    double_clic(*w, 2, "Stiff");
    QCOMPARE(cell(*w, 1, "Stiff"), std::string("1"));
    QCOMPARE(cell(*w, 2, "Stiff"), std::string());
    QCOMPARE(cell(*w, 3, "Stiff"), std::string("2"));
    for (int r : {1, 2, 3}) {
        double_clic(*w, r, "Schoeller");
    }
    double_clic(*w, 2, "Schoeller");
    double_clic(*w, 4, "Schoeller");
    QCOMPARE(cell(*w, 3, "Schoeller"), std::string("3"));
    QCOMPARE(cell(*w, 4, "Schoeller"), std::string("2"));
    double_clic(*w, 1, "Korjinski");
    double_clic(*w, 1, "XY");
    QCOMPARE(cell(*w, 1, "Korjinski"), std::string("oui"));
    QCOMPARE(cell(*w, 1, "XY"), std::string("oui"));
    w->findChild<QSpinBox*>("groupe_selectionne")->setValue(5);
    double_clic(*w, 2, "Groupe");
    QCOMPARE(cell(*w, 2, "Groupe"), std::string("5"));
    double_clic(*w, 2, "Groupe");
    QCOMPARE(cell(*w, 2, "Groupe"), std::string());
    QVERIFY(w->table_modifiee());
}

void MainWindowTest::right_click_acts_on_the_whole_column() {
    GuiScratch scratch;
    const auto w = fenetre({"a", "b", "c"});
    const auto right_click = [&](int row, const char* header) {
        const QModelIndex index = w->modele()->index(row - 1, w->table().find_column(header));
        w->grille()->scrollTo(index);
        const QPoint at = w->grille()->visualRect(index).center();
        QContextMenuEvent event(QContextMenuEvent::Mouse, at,
                                w->grille()->viewport()->mapToGlobal(at));
        QApplication::sendEvent(w->grille()->viewport(), &event);
    };
    {
        DialogAnswers answers({press('O')});
        right_click(2, "Stat");
        QVERIFY(answers.all_used());
        QCOMPARE(answers.seen().front().buttons.size(), 3);
    }
    QCOMPARE(cell(*w, 1, "Stat"), std::string("oui"));
    QCOMPARE(cell(*w, 3, "Stat"), std::string("oui"));
    {
        DialogAnswers answers({press('O')});
        right_click(2, "Stiff");
    }
    QCOMPARE(cell(*w, 1, "Stiff"), std::string());
    QCOMPARE(cell(*w, 3, "Stiff"), std::string("2"));
    {
        DialogAnswers answers({press('E')});
        right_click(1, "Stat");
    }
    QCOMPARE(cell(*w, 1, "Stat"), std::string("oui"));
    {
        DialogAnswers answers({press('N')});
        right_click(1, "Libellé");
    }
    QCOMPARE(cell(*w, 2, "Libellé"), std::string("b"));
    QVERIFY(w->table_modifiee());
}

void MainWindowTest::header_double_click_freezes_columns() {
    GuiScratch scratch;
    const auto w = fenetre({"a"});
    auto* header = w->grille()->horizontalHeader();
    const auto click_header = [&](int column) {
        QHeaderView* h = column < w->grille()->colonnes_figees()
                             ? w->grille()->vue_figee()->horizontalHeader()
                             : header;
        const QPoint at(h->sectionViewportPosition(column) + 5, h->height() / 2);
        QTest::mouseDClick(h->viewport(), Qt::LeftButton, {}, at);
    };
    w->grille()->set_colonnes_figees(2);
    click_header(3);
    QCOMPARE(w->grille()->colonnes_figees(), 4);
    click_header(3);
    QCOMPARE(w->grille()->colonnes_figees(), 3);
    click_header(0);
    QCOMPARE(w->grille()->colonnes_figees(), 1);
    click_header(0);
    QCOMPARE(w->grille()->colonnes_figees(), 0);
}

void MainWindowTest::piper_letters_and_delete_key() {
    GuiScratch scratch;
    const auto w = fenetre({"a", "b"});
    auto& t = w->table();
    w->aller_a(1, t.find_column("Piper"));
    w->grille()->setFocus();
    for (const auto& [key, expected] :
         std::vector<std::pair<Qt::Key, const char*>>{{Qt::Key_L, "L"},
                                                      {Qt::Key_C, "CL"},
                                                      {Qt::Key_A, "CAL"},
                                                      {Qt::Key_C, "AL"},
                                                      {Qt::Key_X, "AL"}}) {
        QTest::keyClick(w->grille(), key);
        QCOMPARE(cell(*w, 1, "Piper"), std::string(expected));
    }
    t.set_cell(1, t.find_column("Nom"), "garde");
    t.set_cell(2, t.find_column("Nom"), "efface");
    w->aller_a(1, t.find_column("Nom"));
    {
        DialogAnswers answers({press('E')});
        QTest::keyClick(w->grille(), Qt::Key_Delete);
        QVERIFY(answers.all_used());
        QCOMPARE(answers.seen().front().buttons.size(), 2);
    }
    QCOMPARE(cell(*w, 1, "Nom"), std::string("garde"));
    QTest::mouseClick(w->findChild<QRadioButton*>("mode_globale"), Qt::LeftButton);
    w->aller_a(2, t.find_column("Nom"));
    QTest::keyClick(w->grille(), Qt::Key_Delete);
    QCOMPARE(cell(*w, 2, "Nom"), std::string());
}

void MainWindowTest::quit_dialogue() {
    GuiScratch scratch;
    scratch.write("~velaqua.vlq", "backup");
    const auto w = fenetre({"a"});
    QSignalSpy ended(w.get(), &MainWindow::terminer);
    {
        DialogAnswers answers({press('E')});
        QVERIFY(!w->close());
        QVERIFY(answers.all_used());
    }
    QCOMPARE(ended.count(), 0);
    QVERIFY(QFile::exists(scratch.path("~velaqua.vlq")));
    QVERIFY(QFile::exists(scratch.path("~velaqua.~prm")));

    w->set_table_modifiee(true);
    {
        // Asked to save, the save dialog is cancelled: the program keeps running.
        DialogAnswers answers({press('O')});
        answer_file_dialog({});
        QVERIFY(!w->sortie());
        QCOMPARE(answers.seen().size(), 1U);
    }
    QVERIFY(w->table_modifiee());
    {
        // Saved, then the last confirmation.
        DialogAnswers answers({press('O'), press('O')});
        answer_file_dialog(scratch.path("fin.vlq"));
        QVERIFY(w->sortie());
        QVERIFY(answers.all_used());
    }
    QVERIFY(QFile::exists(scratch.path("fin.vlq")));
    QCOMPARE(ended.count(), 1);
    QVERIFY(!QFile::exists(scratch.path("~velaqua.vlq")));

    w->set_table_modifiee(true);
    {
        // "Annuler" keeps the program running.
        DialogAnswers answers({press('E')});
        QVERIFY(!w->sortie());
        QVERIFY(answers.all_used());
    }
    QCOMPARE(ended.count(), 1);

    scratch.write("~velaqua.vlq", "backup");
    {
        DialogAnswers answers({press('N')});
        QVERIFY(w->sortie());
        QCOMPARE(answers.seen().size(), 1U);
    }
    QVERIFY(!QFile::exists(scratch.path("~velaqua.vlq")));
    QCOMPARE(ended.count(), 2);
}

void MainWindowTest::language_menu_reloads_the_captions() {
    GuiScratch scratch;
    RecordingSink sink;
    scratch.write("Velaqua_lng.fr.txt", langue({{97, "analyses"}}));
    scratch.write("Velaqua_lng.de.txt", langue({{97, "Analysen"}}));
    // French chosen before, whatever the desktop's language.
    QVERIFY(ecrire_parametre(scratch.path("~velaqua.~prm").toStdString(), "langage",
                             "Velaqua_lng.fr.txt")
                .ok());
    const auto w = gui::demarrer(std::nullopt);
    QVERIFY(label(*w).startsWith("0 analyses"));
    w->findChild<QAction*>("langue_de")->trigger();
    QVERIFY2(label(*w).startsWith("0 Analysen"), qPrintable(label(*w)));
    QCOMPARE(w->parametres().langage, std::string("Velaqua_lng.de.txt"));
    w->findChild<QAction*>("avec_numero")->trigger();
    QVERIFY2(label(*w).startsWith("0 97 Analysen"), qPrintable(label(*w)));
}

void MainWindowTest::the_wheel_moves_the_current_row() {
    GuiScratch scratch;
    const auto w = fenetre({"a", "b", "c"});
    w->aller_a(1, w->table().find_column("Ca"));
    const auto wheel = [&](int delta) {
        QWidget* viewport = w->grille()->viewport();
        const QPointF at(viewport->width() / 2.0, 10);
        QWheelEvent event(at, viewport->mapToGlobal(at), {}, {0, delta}, Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(viewport, &event);
    };
    wheel(-120);
    QCOMPARE(w->ligne_courante(), 2);
    wheel(-120);
    wheel(-120);
    QCOMPARE(w->ligne_courante(), 3); // not past the last analysis
    wheel(120);
    QCOMPARE(w->ligne_courante(), 2);
    QCOMPARE(w->colonne_courante(), w->table().find_column("Ca"));
}

QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
