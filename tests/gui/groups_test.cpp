/*
 * Tests how samples get their groups and how groups are styled. It covers the group window opened
 * for one sample or for a painted zone, the Piper diagram's right-click signals, the grouping
 * panel that matches names against legends and can undo, the legend commands of the group list,
 * and group styles read from and saved with a table file. fenetre builds a shown MainWindow whose
 * table holds one analysis per Sample, and colonne and legendes read the results back.
 * DialogAnswers answers dialogs in order by button letter, and boites first fills the dialog's two
 * number boxes.
 */
#include "diagrams/common/workspace_styles.hpp"
#include "gui/diagram_window.hpp"
#include "gui/group_list.hpp"
#include "gui/group_window.hpp"
#include "gui/grouping_panel.hpp"
#include "gui/main_window.hpp"
#include "gui/message_dialog.hpp"
#include "gui_test_support.hpp"
#include "io/table_file.hpp"
#include "table/decimal_separator.hpp"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <memory>
#include <set>

using namespace velaqua;
using namespace velaqua::test;
using gui::MainWindow;

namespace {

// nom goes to Nom, groupe to Groupe and piper to Piper; Libellé becomes "lib " + nom and n the row
// number.
struct Sample {
    std::string nom;
    std::string groupe;
    std::string piper;
};

std::unique_ptr<MainWindow> fenetre(const std::vector<Sample>& samples) {
    auto w = std::make_unique<MainWindow>(Parametres{});
    w->resize(1300, 700);
    auto& t = w->table();
    t.set_analysis_count(static_cast<int>(samples.size()));
    // Table rows start at 1, so row r takes samples[r - 1].
    for (int r = 1; r <= static_cast<int>(samples.size()); ++r) {
        const Sample& s = samples[static_cast<std::size_t>(r - 1)];
        t.set_cell(r, t.find_column("n"), std::to_string(r));
        t.set_cell(r, t.find_column("Nom"), s.nom);
        t.set_cell(r, t.find_column("Libellé"), "lib " + s.nom);
        t.set_cell(r, t.find_column("Groupe"), s.groupe);
        t.set_cell(r, t.find_column("Piper"), s.piper);
    }
    // Cells are written straight into the table, so the window is told to reload before it is
    // shown.
    w->table_rechargee();
    w->show();
    // A window that is not exposed only logs a warning here; the visibility checks of the tests
    // then fail.
    if (!QTest::qWaitForWindowExposed(w.get())) {
        qWarning("window not exposed");
    }
    return w;
}

// Index 0 of the result is row 1.
std::vector<std::string> colonne(MainWindow& w, const char* header) {
    std::vector<std::string> cells;
    for (int row = 1; row <= w.table().analysis_count(); ++row) {
        cells.emplace_back(w.table().cell(row, w.table().find_column(header)));
    }
    return cells;
}

// Style slots are numbered from 1, so slot n lands at index n - 1.
std::vector<std::string> legendes(MainWindow& w, int last) {
    std::vector<std::string> texts;
    for (int n = 1; n <= last; ++n) {
        texts.push_back(w.styles().slot(n).legende);
    }
    return texts;
}

void clic(QWidget& parent, const char* name) {
    auto* b = parent.findChild<QPushButton*>(name);
    QVERIFY2(b, name);
    b->click();
}

/// Types a legend into the main window's group list, as the user does.
void taper_legende(MainWindow& w, int groupe, const QString& text) {
    // Model rows start at 0 while groups start at 1; column 1 of the list holds the legend.
    QTableView* view = w.liste_groupes()->vue();
    view->model()->setData(view->model()->index(groupe - 1, 1), text, Qt::EditRole);
}

/// Fills the extra number boxes of the message dialog, then answers.
DialogAnswers::Action boites(const QString& premiere, const QString& seconde, char letter) {
    // The lambda copies the texts because it runs later, when the dialog comes up.
    return [=](gui::MessageDialog& dialog) {
        dialog.saisie_modulo()->setText(premiere);
        dialog.saisie_caracteres()->setText(seconde);
        QTest::mousePress(dialog.bouton(letter), Qt::LeftButton);
    };
}

} // namespace

class GroupsTest : public QObject {
    Q_OBJECT
private slots:
    void init() { set_separateur_decimal('.'); }

    void group_window_assigns_one_sample();
    void group_window_assigns_the_painted_zone();
    void piper_right_click_opens_the_group_window();
    void grouping_panel_assigns_by_legends_and_undoes();
    void legend_commands_of_the_group_list();
    void file_styles_reach_the_style_table_and_are_saved();
};

void GroupsTest::group_window_assigns_one_sample() {
    GuiScratch scratch;
    RecordingSink sink;
    // " 7 " has surrounding spaces and "A" is not a number; the first tests trimming, the second
    // the error path.
    const auto w = fenetre({{"S1", "", ""}, {"S2", " 7 ", "L"}, {"S3", "A", ""}});
    gui::GroupWindow& g = *w->fenetre_groupes();
    // Counts redessiner signals, so the test can check that closing the window asks the opening
    // diagram to redraw.
    QSignalSpy redraws(&g, &gui::GroupWindow::redessiner);

    g.ouvrir_echantillon(SymbolDiagram::piper, 2, 'C');
    QVERIFY(g.isVisible());
    // Row 2's group " 7 " preselects row 7 once the spaces are trimmed.
    QCOMPARE(g.ligne_selectionnee(), 7);
    QCOMPARE(g.findChild<QLabel*>("nom")->text(), QString("S2"));
    QCOMPARE(g.findChild<QLabel*>("reperes")->text(), QString("L"));
    const Rgb fond_7 = w->styles().slot(7).fond;
    // Grid row 6 is group 7, coloured with slot 7's background.
    QCOMPARE(g.grille()->item(6, 0)->background().color(), QColor(fond_7.r, fond_7.g, fond_7.b));
    capture(g, "group-window.png");
    // Row 3 is group 4, so Ok writes "4" into the Groupe of analysis 2.
    g.grille()->selectRow(3);
    clic(g, "ok");
    QVERIFY(!g.isVisible());
    QCOMPARE(colonne(*w, "Groupe")[1], std::string("4"));
    QVERIFY(w->table_modifiee());
    QVERIFY2(!redraws.isEmpty(), "closing redraws the diagram that opened the window");

    // A single "afficher" appends the place letter without reordering.
    g.ouvrir_echantillon(SymbolDiagram::piper, 2, 'C');
    // The existing mark "L" with place C appended gives "LC".
    clic(g, "afficher");
    QCOMPARE(colonne(*w, "Piper")[1], std::string("LC"));

    // Opened from the Piper diagram, a group that is not a number is reported and the row
    // stays; from the XY diagram it selects the first row.
    g.ouvrir_echantillon(SymbolDiagram::piper, 3, 'A');
    // Row 4 is still selected from the Ok above, and the sink receives the report about "A".
    QCOMPARE(g.ligne_selectionnee(), 4);
    QVERIFY(!sink.lines.empty());
    g.close();
    g.ouvrir_echantillon(SymbolDiagram::xy, 3);
    QCOMPARE(g.ligne_selectionnee(), 1);
    // Escape closes the window without assigning anything.
    QTest::keyClick(&g, Qt::Key_Escape);
    QVERIFY(!g.isVisible());

    {
        DialogAnswers answers({press('N')});
        g.ouvrir_echantillon(SymbolDiagram::piper, 1, 'L');
        // tous_afficher asks first; No leaves every Piper cell alone, Yes sets all three rows to
        // "CAL", replacing "LC" as well.
        clic(g, "tous_afficher");
        QVERIFY(answers.all_used());
        QCOMPARE(colonne(*w, "Piper")[0], std::string(""));
    }
    {
        DialogAnswers answers({press('O')});
        clic(g, "tous_afficher");
        QVERIFY(answers.all_used());
    }
    QCOMPARE(colonne(*w, "Piper"), (std::vector<std::string>{"CAL", "CAL", "CAL"}));
}

void GroupsTest::group_window_assigns_the_painted_zone() {
    GuiScratch scratch;
    const auto w = fenetre({{"S1", "1", "lac"}, {"S2", "2", ""}, {"S3", "", ""}, {"S4", "1", "C"}});
    // An empty affiche hides group 2, so S2 is skipped although it lies in the zone.
    w->styles().slot(2).affiche = "";
    gui::GroupWindow& g = *w->fenetre_groupes();
    QSignalSpy done(&g, &gui::GroupWindow::lot_termine);
    const std::set<int> zone{1, 2, 3};
    // Rows 1 to 3 count as painted; S4 lies outside the zone.
    const InZone in_zone = [zone](int row) { return zone.count(row) > 0; };

    g.ouvrir_lot(SymbolDiagram::piper, in_zone, 'L');
    QVERIFY(g.mode_lot());
    // In batch mode the number label shows message 549 and the name stays empty, since no single
    // sample is shown.
    QCOMPARE(g.findChild<QLabel*>("numero")->text(), gui::msg(549));
    QVERIFY(g.findChild<QLabel*>("nom")->text().isEmpty());
    QCOMPARE(g.ligne_selectionnee(), 1);
    // Row 4 is group 5: S1 moves from group 1 to 5, the only analysis that changes.
    g.grille()->selectRow(4);
    {
        // Rows 1 and 3 are not moved (hidden group, no group): one analysis changes.
        DialogAnswers answers({press('K')});
        clic(g, "ok");
        QVERIFY(answers.all_used());
        QCOMPARE(answers.seen()[0].message, "1 " + gui::msg(2150) + " (1 " + gui::msg(2151) + ")");
    }
    // lot_termine fires once and the window leaves batch mode after Ok.
    QCOMPARE(done.count(), 1);
    QVERIFY(!g.mode_lot());
    // Hidden groups and samples without a group stay, and so do samples outside the zone.
    QCOMPARE(colonne(*w, "Groupe"), (std::vector<std::string>{"5", "2", "", "1"}));

    g.ouvrir_lot(SymbolDiagram::piper, in_zone, 'L');
    clic(g, "afficher");
    // In the zone L is added: "lac" comes out as "CAL" and the empty rows become "L"; S4, outside,
    // keeps "C".
    QCOMPARE(colonne(*w, "Piper"), (std::vector<std::string>{"CAL", "L", "L", "C"}));
}

void GroupsTest::piper_right_click_opens_the_group_window() {
    GuiScratch scratch;
    RecordingSink sink;
    const auto w = fenetre({{"S1", "1", ""}, {"S2", "2", ""}});
    w->ouvrir_diagramme("Piper");
    gui::DiagramWindow* piper = w->fenetre_diagramme("Piper");
    QVERIFY(piper && piper->isVisible());
    gui::GroupWindow& g = *w->fenetre_groupes();

    // Emitting the signal runs the same path as a right-click on analysis 2 at place A.
    emit piper->groupe_demande(2, 'A');
    QVERIFY(g.isVisible());
    QVERIFY2(g.isEnabled(), "usable while the main window waits disabled");
    QCOMPARE(g.findChild<QLabel*>("nom")->text(), QString("S2"));
    QCOMPARE(g.findChild<QLabel*>("place")->text(), QString("A"));
    // Row 5 is group 6, hence S2's new "6".
    g.grille()->selectRow(5);
    clic(g, "ok");
    QCOMPARE(colonne(*w, "Groupe"), (std::vector<std::string>{"1", "6"}));

    // Nothing painted: the zone holds no sample and batch "Ok" changes nothing.
    emit piper->groupe_lot_demande('C');
    QVERIFY(g.mode_lot());
    {
        DialogAnswers answers({press('K')});
        clic(g, "ok");
        QVERIFY(answers.all_used());
        // With no sample in the zone, Ok only shows message 2152.
        QCOMPARE(answers.seen()[0].message, gui::msg(2152));
    }
    QCOMPARE(colonne(*w, "Groupe"), (std::vector<std::string>{"1", "6"}));
    // The group window stood beside the drawing, not over it.
    const QRect dessin(piper->defilement()->mapToGlobal(QPoint(0, 0)), piper->defilement()->size());
    QVERIFY2(!g.frameGeometry().intersects(dessin.adjusted(0, 0, -40, 0)),
             "the group window covers the drawing");
}

void GroupsTest::grouping_panel_assigns_by_legends_and_undoes() {
    GuiScratch scratch;
    // ETE-1 starts in group 9, Source Ete has none, Puits is in group 3; the legends typed below
    // decide the new groups.
    const auto w = fenetre({{"ETE-1", "9", ""}, {"Source Ete", "", ""}, {"Puits", "3", ""}});
    auto* panel = w->panneau_groupement();
    QVERIFY(!panel->isVisible());
    clic(*w->liste_groupes(), "grouper");
    QVERIFY(panel->isVisible());

    taper_legende(*w, 2, "éte");
    // The legend holds comma-separated terms, one of them empty.
    taper_legende(*w, 5, "Sou, , Zz");
    panel->findChild<QComboBox*>("comparaison")->setCurrentIndex(1);
    {
        DialogAnswers answers({press('N'), press('K')});
        // The first question asks whether to empty groups that no legend matches; the second only
        // reports the counts.
        clic(*panel, "traiter");
        QVERIFY(answers.all_used());
        // "2  correspondances  trouvées et 2 modifications effectuées"
        QVERIFY2(answers.seen()[1].message.startsWith("2  ") &&
                     answers.seen()[1].message.contains(" 2 "),
                 qPrintable(answers.seen()[1].message));
    }
    // No keeps the groups that no legend matches.
    QCOMPARE(colonne(*w, "Groupe"), (std::vector<std::string>{"2", "5", "3"}));

    // Without folding the accented legend matches nothing; Yes empties first.
    panel->findChild<QCheckBox*>("majuscule_minuscule")->setChecked(false);
    {
        DialogAnswers answers({press('O'), press('K')});
        clic(*panel, "traiter");
        QVERIFY(answers.all_used());
    }
    QCOMPARE(colonne(*w, "Groupe"), (std::vector<std::string>{"", "5", ""}));

    {
        DialogAnswers answers({press('O')});
        // Undo brings back the groups from before the last traiter, not those from before the
        // first; the next undo finds nothing.
        clic(*panel, "annuler_groupement");
        QVERIFY(answers.all_used());
    }
    QCOMPARE(colonne(*w, "Groupe"), (std::vector<std::string>{"2", "5", "3"}));
    {
        DialogAnswers answers({press('K')});
        clic(*panel, "annuler_groupement");
        QVERIFY2(answers.all_used(), "nothing left to undo: message 1134");
        QCOMPARE(answers.seen()[0].message, gui::msg(1134));
    }
    {
        DialogAnswers answers({press('N'), press('O')});
        // Each click asks again: the first, answered No, changes nothing, the second, Yes, clears
        // every group.
        clic(*panel, "desaffecter_tout");
        QCOMPARE(colonne(*w, "Groupe")[0], std::string("2")); // No changes nothing
        clic(*panel, "desaffecter_tout");
        QVERIFY(answers.all_used());
    }
    QCOMPARE(colonne(*w, "Groupe"), (std::vector<std::string>{"", "", ""}));

    clic(*panel, "fermer_groupement");
    QVERIFY(!panel->isVisible());
    // Closing the panel also unchecks the list's grouper toggle.
    QVERIFY(!w->liste_groupes()->findChild<QPushButton*>("grouper")->isChecked());
}

void GroupsTest::legend_commands_of_the_group_list() {
    GuiScratch scratch;
    const auto w = fenetre(
        {{"F1-a", "", ""}, {"F2-a", "", ""}, {"F1-b", "", ""}, {"P3", "", ""}, {"F2-c", "", ""}});
    gui::GroupList& list = *w->liste_groupes();

    // "Coller" from group 28 keeps three of five lines; "Copier" gives them back.
    QGuiApplication::clipboard()->setText("un\ndeux\ntrois\nquatre\ncinq\n");
    // From slot 28 only slots 28 to 30 exist, so "un", "deux" and "trois" are kept and the last
    // two lines are dropped.
    list.selectionner(28);
    {
        DialogAnswers answers({press('O')});
        clic(list, "coller_legendes");
        QVERIFY(answers.all_used());
    }
    QCOMPARE(w->styles().slot(30).legende, std::string("trois"));
    // The paste preview is hidden once the paste is confirmed.
    QVERIFY(!list.findChild<QWidget*>("apercu_collage")->isVisible());

    list.selectionner(1);
    taper_legende(*w, 1, "zeta");
    taper_legende(*w, 2, "Alpha");
    taper_legende(*w, 4, "beta");
    {
        DialogAnswers answers({press('O')});
        // The sort ignores case and packs every legend from slot 1, including those pasted at 28
        // to 30: Alpha, beta, deux, trois, un, and zeta at slot 6.
        clic(list, "trier_legendes");
        QVERIFY(answers.all_used());
    }
    QCOMPARE(legendes(*w, 5), (std::vector<std::string>{"Alpha", "beta", "deux", "trois", "un"}));
    list.selectionner(4);
    {
        DialogAnswers answers({press('O')});
        // Clearing from the selected slot 4 removes trois, un and zeta, so the copy holds the
        // three legends left.
        clic(list, "effacer_legendes");
        QVERIFY(answers.all_used());
    }
    {
        DialogAnswers answers({press('K')});
        clic(list, "copier_legendes");
        QVERIFY(answers.all_used());
    }
    QCOMPARE(QGuiApplication::clipboard()->text(), QString("Alpha\nbeta\ndeux\n"));

    // "Echantillons => Légende": names cut to two characters, at least two samples each.
    {
        // Cutting to 2 characters gives F1 twice, F2 twice and P3 once; with at least 2 samples
        // required, P3 gets no group and slot 3 stays empty.
        DialogAnswers answers({boites("2", "2", 'O'), press('K')});
        list.selectionner(1);
        clic(list, "echantillons_legendes");
        QVERIFY(answers.all_used());
        // "2 groupes générés, composés au minimum de 2 échantillons"
        QVERIFY2(answers.seen()[1].message.startsWith("2 ") &&
                     answers.seen()[1].message.contains(" 2 "),
                 qPrintable(answers.seen()[1].message));
    }
    QCOMPARE(legendes(*w, 3), (std::vector<std::string>{"F1", "F2", ""}));
    QVERIFY2(w->panneau_groupement()->isVisible(), "the grouping panel comes up next");
    capture(*w, "grouping-panel.png");

    // "=> 1..30" from the table's current row 2 with the two groups proposed.
    w->aller_a(2, 0);
    {
        // From current row 2 with modulo 2, rows 2 to 5 get 1, 2, 1, 2 and row 1 keeps its empty
        // group.
        DialogAnswers answers({boites("2", "", 'O')});
        clic(list, "numeroter_groupes");
        QVERIFY(answers.all_used());
    }
    QCOMPARE(colonne(*w, "Groupe"), (std::vector<std::string>{"", "1", "2", "1", "2"}));

    // "Nom/Libellé => Légende" with "Libellés".
    {
        // No chooses Libellé over Nom: each analysis gets its own legend in row order and groups 1
        // to 5, leaving slot 6 empty.
        DialogAnswers answers({press('N')});
        clic(list, "noms_legendes");
        QVERIFY(answers.all_used());
    }
    QCOMPARE(legendes(*w, 6), (std::vector<std::string>{"lib F1-a", "lib F2-a", "lib F1-b",
                                                        "lib P3", "lib F2-c", ""}));
    QCOMPARE(colonne(*w, "Groupe"), (std::vector<std::string>{"1", "2", "3", "4", "5"}));
    QVERIFY(w->table_modifiee());

    // The group list's current row is the group the table's commands use.
    list.selectionner(6);
    // Selecting row 6 of the list makes group 6 the one the table's commands use.
    QCOMPARE(w->groupe_selectionne(), 6);
}

void GroupsTest::file_styles_reach_the_style_table_and_are_saved() {
    GuiScratch scratch;
    RecordingSink sink;
    Workspace saved;
    saved.table.set_analysis_count(1);
    saved.table.set_cell(1, saved.table.find_column("Nom"), "S1");
    saved.table.set_cell(1, saved.table.find_column("Groupe"), "3");
    GroupStyleTable styles;
    styles.slot(3).fond = Rgb{10, 20, 30};
    styles.slot(3).legende = "Forages";
    styles.slot(3).taille = "15";
    // The styles are stored in the workspace's settings, which save_table_file then writes; it
    // returns a value that converts to false on success.
    enregistrer_styles_fichier(styles, saved.settings);
    const QString path = scratch.path("groupes.vlq");
    QVERIFY(!save_table_file(path.toStdString(), saved));

    const auto w = fenetre({});
    QVERIFY(w->ouvrir_fichier(path.toStdString()));
    QCOMPARE(w->styles().slot(3).fond, (Rgb{10, 20, 30}));
    QCOMPARE(w->styles().slot(3).taille, std::string("15"));
    QTableView* view = w->liste_groupes()->vue();
    // List row 2 is group 3: column 1 shows its legend and column 2 its colour as background.
    QCOMPARE(view->model()->index(2, 1).data().toString(), QString("Forages"));
    QCOMPARE(view->model()->index(2, 2).data(Qt::BackgroundRole).value<QColor>(),
             QColor(10, 20, 30));

    // A legend typed in the list is saved with the table and read back.
    taper_legende(*w, 4, "Sources");
    QVERIFY(w->table_modifiee());
    const QString copy = scratch.path("copie.vlq");
    // The copy holds both the typed legend of slot 4 and slot 3's colour read from the first file.
    QVERIFY(w->enregistrer_sous(copy.toStdString()));
    const auto again = fenetre({});
    QVERIFY(again->ouvrir_fichier(copy.toStdString()));
    QCOMPARE(again->styles().slot(4).legende, std::string("Sources"));
    QCOMPARE(again->styles().slot(3).fond, (Rgb{10, 20, 30}));

    // Reading a file while the list shows a first legend asks whether to keep the legends
    // (after the question whether to replace the table, and whether to save the typed legend
    // first): Yes keeps them, No takes the file's.
    taper_legende(*again, 1, "Mes sources");
    {
        // Yes to replacing the table, No to saving the typed legend, Yes to keeping the legends:
        // slot 1 keeps "Mes sources", while slot 3's size still comes from the file.
        DialogAnswers answers({press('O'), press('N'), press('O')});
        QVERIFY(again->ouvrir_fichier(path.toStdString()));
        QVERIFY(answers.all_used());
    }
    QCOMPARE(again->styles().slot(1).legende, std::string("Mes sources"));
    QCOMPARE(again->styles().slot(3).taille, std::string("15"));
    {
        // Only two questions this time; the last, No, takes the file's legends, so slot 1 loses
        // "Mes sources" and slot 3 is Forages again.
        DialogAnswers answers({press('O'), press('N')});
        QVERIFY(again->ouvrir_fichier(path.toStdString()));
        QVERIFY(answers.all_used());
    }
    QVERIFY(!drapeau(again->styles().slot(1).legende));
    QCOMPARE(again->styles().slot(3).legende, std::string("Forages"));
}

QTEST_MAIN(GroupsTest)
#include "groups_test.moc"
