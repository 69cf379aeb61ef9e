// The group style grid of the symbol diagrams, the drawing fitted to its window, and the
// export's confirmations, tried on the example table as a user would.
#include "base/paths.hpp"
#include "diagrams/common/group_legends.hpp"
#include "diagrams/common/group_styles.hpp"
#include "diagrams/common/plot_positions.hpp"
#include "gui/diagram_window.hpp"
#include "gui/export_window.hpp"
#include "gui/group_list.hpp"
#include "gui/group_style_grid.hpp"
#include "gui/grouping_panel.hpp"
#include "gui/main_window.hpp"
#include "gui/message_dialog.hpp"
#include "gui_test_support.hpp"
#include "io/language.hpp"
#include "io/parameter_file.hpp"
#include "io/settings.hpp"
#include "table/decimal_separator.hpp"

#include <QApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QPrinter>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>
#include <QTimer>
#include <cmath>
#include <functional>
#include <set>
#include <tuple>

using namespace velaqua;
using namespace velaqua::test;
using gui::DiagramWindow;

namespace {

const std::string exemple = VELAQUA_EXAMPLES "/velaqua-example.txt";

/// Runs `action` on the first visible top-level widget of type T, as soon as it is shown.
template <class T> void quand_visible(std::function<void(T&)> action) {
    QTimer::singleShot(20, [action] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* found = qobject_cast<T*>(widget); found && found->isVisible()) {
                action(*found);
                return;
            }
        }
        quand_visible<T>(action);
    });
}

/// The row whose cation-triangle point lies farthest from every other point of the drawing,
/// with that distance in pixels: a symbol drawn there is covered by no other.
std::pair<int, int> ligne_isolee(const PlotPositionSets& positions, int rows) {
    const PositionSet sets[] = {PositionSet::piper_anions, PositionSet::piper_losange,
                                PositionSet::piper_cations};
    std::pair<int, int> best{0, 0};
    for (int row = 1; row <= rows; ++row) {
        const PlotPosition& p = positions.at(PositionSet::piper_cations, row);
        int nearest = 1 << 20;
        for (int other = 1; other <= rows; ++other) {
            for (const PositionSet set : sets) {
                const PlotPosition& o = positions.at(set, other);
                if (other != row || set != PositionSet::piper_cations) {
                    nearest = std::min(nearest, static_cast<int>(std::hypot(o.x - p.x, o.y - p.y)));
                }
            }
        }
        if (nearest > best.second) {
            best = {row, nearest};
        }
    }
    return best;
}

} // namespace

class StyleGridTest : public QObject {
    Q_OBJECT
private slots:
    void init() { set_separateur_decimal('.'); }

    void grid_edits_change_the_drawing_and_are_saved();
    void drawing_fits_the_window_both_ways();
    void exports_confirm_and_keep_the_image_folder();
    void the_wells_of_a_real_table_are_told_apart();
};

void StyleGridTest::grid_edits_change_the_drawing_and_are_saved() {
    GuiScratch scratch;
    RecordingSink sink;
    const auto w = french_main_window();
    QVERIFY(w->ouvrir_fichier(exemple));
    w->ouvrir_diagramme("Piper");
    DiagramWindow* piper = w->fenetre_diagramme("Piper");
    QVERIFY(piper && piper->isVisible());
    auto* grid = piper->findChild<gui::GroupStyleGrid*>("grille_styles");
    QVERIFY2(grid, "the Piper window shows the style grid");
    QVERIFY(grid->isVisible());
    // Once shown, the window fits its drawing to its box; the test then sets its own size.
    QTest::qWait(50);

    // Symbols of radius 10 units, 10 pixels on a drawing 1000 pixels wide, without labels.
    DiagramWindow::taille() = {1000, 1000};
    const int rayon = 10;
    piper->choisir_option("Sigle d'affichage", "rien");
    const auto& t = w->table();
    const auto [row, distance] = ligne_isolee(w->positions(), t.analysis_count());
    QVERIFY2(distance > 3 * rayon, qPrintable(QString::number(distance)));
    const int g = w->styles().groupe_de(t.cell(row, t.find_column("Groupe")));
    QVERIFY(g > 0);
    const PlotPosition& p = w->positions().at(PositionSet::piper_cations, row);
    const QPoint centre(p.x, p.y);
    // A regular polygon's radius is its corners': the square of radius r has a half-side of
    // 0.71 r, where its 2-pixel outline runs, so 0.7 r along an axis is the fill of a circle
    // (its outline runs at r) and the outline of the square.
    const QPoint cote = centre + QPoint(rayon * 7 / 10, 0);

    QAbstractItemModel* model = grid->model();
    const auto taper = [&](int column, const QString& text) {
        QVERIFY(model->setData(model->index(g - 1, column), text, Qt::EditRole));
    };
    taper(4, "10");
    taper(5, "0");
    // The fill colour from the colour dialog opened by a right-click on "Gr.".
    const QColor vert(10, 200, 30);
    quand_visible<QColorDialog>([vert](QColorDialog& dialog) {
        dialog.setCurrentColor(vert);
        dialog.accept();
    });
    emit grid->customContextMenuRequested(grid->visualRect(model->index(g - 1, 0)).center());
    QCOMPARE(w->styles().slot(g).fond, (Rgb{10, 200, 30}));
    QVERIFY(w->table_modifiee());
    QCOMPARE(piper->image().pixelColor(centre), vert);
    QCOMPARE(piper->image().pixelColor(cote), vert);

    // A square (4 vertices, not tilted) leaves that point.
    taper(5, "4");
    model->setData(model->index(g - 1, 6), QString(), Qt::EditRole);
    if (drapeau(w->styles().slot(g).penche)) {
        emit grid->doubleClicked(model->index(g - 1, 6));
    }
    QCOMPARE(piper->image().pixelColor(centre), vert);
    QVERIFY2(piper->image().pixelColor(cote) != vert, "the square is inside the circle");

    // Double-click on "Affiche" hides the group: its samples are no longer drawn.
    emit grid->doubleClicked(model->index(g - 1, 3));
    QVERIFY(!w->styles().affiche(g));
    QVERIFY(piper->image().pixelColor(centre) != vert);
    emit grid->doubleClicked(model->index(g - 1, 3));
    QCOMPARE(piper->image().pixelColor(centre), vert);

    // Letters are refused in a number column; F9 copies the size down after a question.
    QVERIFY(!model->setData(model->index(g - 1, 4), "", Qt::EditRole));
    grid->setCurrentIndex(model->index(g - 1, 4));
    {
        DialogAnswers answers({press('O')});
        QTest::keyClick(grid, Qt::Key_F9);
        QVERIFY(answers.all_used());
        QVERIFY(answers.seen()[0].message.startsWith("10"));
    }
    for (int n = g; n <= 30; ++n) {
        QCOMPARE(w->styles().slot(n).taille, std::string("10"));
    }

    // Saved in the data file and read back.
    QTest::keyClick(piper, Qt::Key_Escape);
    const QString path = scratch.path("styles");
    QVERIFY(w->enregistrer_sous(path.toStdString()));
    const auto again = french_main_window();
    QVERIFY(again->ouvrir_fichier((path + ".vlq").toStdString()));
    const GroupSlot& lu = again->styles().slot(g);
    QCOMPARE(lu.fond, (Rgb{10, 200, 30}));
    QCOMPARE(lu.polygone, std::string("4"));
    QCOMPARE(lu.taille, std::string("10"));
    QVERIFY(!drapeau(lu.penche));
    QVERIFY(again->styles().affiche(g));
    again->ouvrir_diagramme("Piper");
    DiagramWindow* piper_lu = again->fenetre_diagramme("Piper");
    QTest::qWait(50);
    DiagramWindow::taille() = {1000, 1000};
    piper_lu->choisir_option("Sigle d'affichage", "rien");
    QCOMPARE(piper_lu->image().pixelColor(centre), vert);
    QVERIFY(piper_lu->image().pixelColor(cote) != vert);
    QVERIFY(sink.lines.empty());
}

void StyleGridTest::drawing_fits_the_window_both_ways() {
    GuiScratch scratch;
    RecordingSink sink;
    const auto w = french_main_window();
    QVERIFY(w->ouvrir_fichier(exemple));
    w->ouvrir_diagramme("Piper");
    DiagramWindow* piper = w->fenetre_diagramme("Piper");
    piper->showNormal();
    const auto boite = [&] { return piper->defilement()->contentsRect().size(); };
    const auto ajuste = [&] {
        const QSize b = boite();
        const int cote = piper->image().height();
        return cote == piper->image().width() && cote <= std::min(b.width(), b.height()) &&
               cote >= std::min(b.width(), b.height()) - 8;
    };
    piper->resize(1200, 700);
    QVERIFY(ajuste());
    const int grand = piper->image().height();
    piper->resize(900, 450);
    QVERIFY2(ajuste(), "a lower window shows the whole drawing");
    QVERIFY(piper->image().height() < grand);
    piper->resize(1300, 760);
    QVERIFY2(ajuste(), "a larger window zooms in again");
    QVERIFY(piper->image().height() > grand);
    // The zoom keys still act until the next resize.
    const int avant = piper->image().height();
    QVERIFY(piper->zoomer(true));
    QCOMPARE(piper->image().height(), avant * 12 / 10);
}

void StyleGridTest::exports_confirm_and_keep_the_image_folder() {
    GuiScratch scratch;
    RecordingSink sink;
    const auto w = french_main_window();
    QVERIFY(w->ouvrir_fichier(exemple));
    w->ouvrir_diagramme("Piper");
    DiagramWindow* piper = w->fenetre_diagramme("Piper");
    const QString folder = scratch.path("images");
    QVERIFY(QDir().mkpath(folder));
    const QString chosen = folder + "/piper.png";

    quand_visible<gui::ExportWindow>([chosen](gui::ExportWindow& window) {
        window.set_format(ImageFormat::png);
        answer_file_dialog(chosen);
        for (QPushButton* b : window.findChildren<QPushButton*>()) {
            if (b->text() == "OK") {
                b->click();
            }
        }
    });
    {
        DialogAnswers answers({press('K')});
        QTest::mouseClick(piper->findChild<QPushButton*>("enregistrer_image"), Qt::LeftButton);
        QVERIFY2(answers.all_used(), "the export says it wrote the file");
        QVERIFY(answers.seen()[0].message.contains(chosen));
        QVERIFY(answers.seen()[0].message.contains(gui::msg(717)));
    }
    QVERIFY(QFileInfo(chosen).size() > 0);
    QCOMPARE(QString::fromStdString(w->parametres().rep_image), folder);
    QCOMPARE(QString::fromStdString(lire_parametre(chemin_parametres(), "rep_image", "")), folder);

    // The next save dialog starts in that folder.
    QString start;
    quand_visible<gui::ExportWindow>([&start](gui::ExportWindow& window) {
        quand_visible<QFileDialog>([&start](QFileDialog& dialog) {
            start = dialog.directory().absolutePath();
            dialog.reject();
        });
        for (QPushButton* b : window.findChildren<QPushButton*>()) {
            if (b->text() == "OK") {
                b->click();
            }
        }
        window.reject();
    });
    QTest::mouseClick(piper->findChild<QPushButton*>("enregistrer_image"), Qt::LeftButton);
    QCOMPARE(start, folder);

    // "Imprimer" draws the diagram on the page.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    const QString pdf = scratch.path("page.pdf");
    printer.setOutputFileName(pdf);
    piper->imprimer_sur(printer);
    QVERIFY(QFileInfo(pdf).size() > 2000);
    QVERIFY(piper->findChild<QPushButton*>("imprimer"));
    QVERIFY(sink.lines.empty());
}

void StyleGridTest::the_wells_of_a_real_table_are_told_apart() {
    GuiScratch scratch;
    RecordingSink sink;
    const auto w = french_main_window();
    QVERIFY(w->ouvrir_fichier(VELAQUA_TEST_DATA "/io/data_Liu_et_al_2021.csv"));
    // One group per well, by name, as the grouping panel makes them.
    const LegendesEchantillons legendes =
        echantillons_vers_legendes(w->table(), w->styles(), CleGroupement::noms, 1, 0, 1);
    QVERIFY2(legendes_non_vides(w->styles()) == 19, legendes.message.c_str());
    w->liste_groupes()->set_grouper(true);
    {
        DialogAnswers answers({press('O'), press('K')});
        w->panneau_groupement()->findChild<QPushButton*>("traiter")->click();
        QVERIFY(answers.all_used());
    }
    w->ouvrir_diagramme("Piper");
    DiagramWindow* piper = w->fenetre_diagramme("Piper");
    QVERIFY(piper && piper->isVisible());
    // Every well's samples are drawn in a look of their own.
    std::set<std::tuple<int, int, int, std::string, std::string>> looks;
    for (int n = 1; n <= 19; ++n) {
        const GroupSlot& slot = w->styles().slot(n);
        looks.insert({slot.fond.r, slot.fond.g, slot.fond.b, slot.polygone, slot.penche});
    }
    QCOMPARE(looks.size(), std::size_t{19});
    capture(*piper, "style-grid-liu-wells.png");
}

QTEST_MAIN(StyleGridTest)
#include "style_grid_test.moc"
