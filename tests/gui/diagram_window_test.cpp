/*
 * Drives the main window and its diagram windows through Qt Test. Each test builds a French main
 * window and opens the example analyses. It then clicks, types or sends raw mouse, wheel and key
 * events. Finally it checks the table, the drawn image, the dialogs answered through DialogAnswers
 * and the lines caught by RecordingSink. The helpers clic, souris, place and ligne_isolee turn
 * object names and plot positions into events on the right widget and pixel.
 * DiagramWindow::taille() is one drawing size shared by every window and test, so several tests
 * set it themselves. Escape closes a diagram window and enables the main window again.
 */
#include "base/paths.hpp"
#include "diagrams/common/diagram.hpp"
#include "diagrams/common/plot_positions.hpp"
#include "diagrams/common/recording_canvas.hpp"
#include "diagrams/registry.hpp"
#include "gui/analysis_table_model.hpp"
#include "gui/desktop.hpp"
#include "gui/diagram_window.hpp"
#include "gui/export_window.hpp"
#include "gui/frozen_table_view.hpp"
#include "gui/main_window.hpp"
#include "gui/message_dialog.hpp"
#include "gui_test_support.hpp"
#include "io/language.hpp"
#include "table/analysis_table.hpp"
#include "table/decimal_separator.hpp"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>
#include <algorithm>

using namespace velaqua;
using namespace velaqua::test;
using gui::DiagramWindow;

namespace {

// The example analyses in text form. Opening it runs the calculation, and the tests rely on its 30
// analyses.
const std::string exemple = VELAQUA_EXAMPLES "/velaqua-example.txt";

// Clicks the button with that object name. When no such child exists, QVERIFY2 fails the test and
// names the button.
void clic(QWidget& w, const char* button) {
    auto* b = w.findChild<QAbstractButton*>(button);
    QVERIFY2(b, button);
    QTest::mouseClick(b, Qt::LeftButton);
}

/// A mouse event sent straight to the drawing, in its own pixels.
void souris(QWidget* picture, QEvent::Type type, Qt::MouseButton button, QPoint at,
            Qt::KeyboardModifiers keys = Qt::NoModifier) {
    // A press or a move keeps the button held and a release holds none. A move reports no button
    // of its own, as Qt mouse moves do.
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : button;
    QMouseEvent event(type, QPointF(at), QPointF(picture->mapToGlobal(at)),
                      type == QEvent::MouseMove ? Qt::NoButton : button, held, keys);
    // sendEvent delivers synchronously, so the window has handled the event by the time souris
    // returns.
    QApplication::sendEvent(picture, &event);
}

// PlotPositionSets keeps pixel positions per set and table row; this returns the one for a row as
// a QPoint.
QPoint place(const PlotPositionSets& positions, PositionSet set, int row) {
    const PlotPosition& p = positions.at(set, row);
    return {p.x, p.y};
}

/// A row whose diamond point lies more than 10 pixels from every other point of the drawing,
/// so that a click on it can only find that row.
int ligne_isolee(const PlotPositionSets& positions, int rows) {
    // A click may hit a point in any of the three Piper sets, so all of them are compared.
    const PositionSet sets[] = {PositionSet::piper_anions, PositionSet::piper_losange,
                                PositionSet::piper_cations};
    for (int row = 1; row <= rows; ++row) {
        const QPoint at = place(positions, PositionSet::piper_losange, row);
        bool alone = true;
        for (int other = 1; other <= rows && alone; ++other) {
            for (const PositionSet set : sets) {
                const QPoint d = place(positions, set, other) - at;
                // The row's own diamond point is skipped. A squared distance of 100 or less means
                // within 10 pixels: an offset of (6, 8) is exactly 10 and counts as too close.
                if ((other != row || set != PositionSet::piper_losange) &&
                    d.x() * d.x() + d.y() * d.y() <= 100) {
                    alone = false;
                }
            }
        }
        if (alone) {
            return row;
        }
    }
    // 0 means no isolated row. Rows start at 1, so callers test row > 0.
    return 0;
}

} // namespace

class DiagramWindowTest : public QObject {
    Q_OBJECT
private slots:
    void init() { set_separateur_decimal('.'); }

    void opens_the_example_calculates_saves_and_reopens();
    void piper_window_draws_zooms_within_limits_and_returns();
    void exports_to_every_format_and_the_clipboard();
    void piper_mouse_shows_marks_and_drags();
    void piper_options_that_act_at_once();
    void piper_controls_come_from_the_option_declarations();
    void menu_and_buttons_come_from_the_registry();
    void the_file_titles_reach_the_window_and_come_back();
    void irrigation_stabler_and_ternary_windows();
    void xy_presets_columns_report_and_ratio_views();
};

// Opens the text example and checks the calculation and the title. It then saves a .vlq copy and
// reopens it over an edited table.
void DiagramWindowTest::opens_the_example_calculates_saves_and_reopens() {
    GuiScratch scratch;
    RecordingSink sink;
    const auto w = french_main_window();
    QVERIFY(w->ouvrir_fichier(exemple));
    auto& t = w->table();
    QCOMPARE(t.analysis_count(), 30);
    QVERIFY(!w->table_modifiee());
    // A filled Balance cell on row 1 shows the calculation ran on opening, yet the table still
    // counts as unmodified.
    QVERIFY2(!std::string(t.cell(1, t.find_column("Balance"))).empty(), "the pass ran");
    QVERIFY(std::string(t.cell(1, t.find_column("Ca"))).find('|') != std::string::npos);
    QVERIFY(w->windowTitle().contains("velaqua-example.txt"));
    capture(*w, "main-window.png");

    const QString saved = scratch.path("copie");
    // enregistrer_sous takes the path without extension and writes copie.vlq. The window then
    // shows that file, and the table is unmodified again.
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
    // The reopened file brings back the saved name, replacing the edit made just before.
    QCOMPARE(std::string(t.cell(1, t.find_column("Nom"))), std::string("Source de la Loue"));

    QMenu* rouvrir = nullptr;
    for (QMenu* menu : w->menuBar()->findChildren<QMenu*>()) {
        if (menu->title() == "&Rouvrir") {
            rouvrir = menu;
        }
    }
    QVERIFY(rouvrir);
    // The example and the saved copy are the two files handled here, and the Rouvrir menu holds
    // two actions.
    QCOMPARE(rouvrir->actions().size(), 2);
}

// Opens the Piper window and checks its title and image size. It then steps the shared drawing
// size through its zoom limits.
void DiagramWindowTest::piper_window_draws_zooms_within_limits_and_returns() {
    GuiScratch scratch;
    RecordingSink sink;
    const auto w = french_main_window();
    QVERIFY(w->ouvrir_fichier(exemple));
    clic(*w, "piper");
    DiagramWindow* piper = w->fenetre_diagramme("Piper");
    QVERIFY(piper);
    QVERIFY(piper->isVisible());
    // While a diagram window is open the main window is disabled, and the table is written to
    // ~velaqua.vlq in the scratch directory.
    QVERIFY(!w->isEnabled());
    QVERIFY(QFile::exists(scratch.path("~velaqua.vlq")));
    QCOMPARE(piper->windowTitle(), QString(" P i p e r  (velaqua-example.txt)"));
    QVERIFY(!piper->image().isNull());
    QCOMPARE(piper->image().size(),
             QSize(DiagramWindow::taille().largeur, DiagramWindow::taille().hauteur));
    capture(*piper, "piper-window.png");

    // Each zoom step here is a factor of 1.2: 2000 to 2400, 500 to 600 and 180 to 150. At 2400 and
    // at 150 another step in that direction returns false and keeps the size.
    DiagramWindow::taille() = {2000, 2000};
    QVERIFY(piper->zoomer(true));
    QCOMPARE(DiagramWindow::taille(), (gui::TailleDessin{2400, 2400}));
    QVERIFY(!piper->zoomer(true));
    QCOMPARE(DiagramWindow::taille(), (gui::TailleDessin{2400, 2400}));
    DiagramWindow::taille() = {180, 180};
    QVERIFY(piper->zoomer(false));
    QCOMPARE(DiagramWindow::taille(), (gui::TailleDessin{150, 150}));
    QVERIFY(!piper->zoomer(false));
    // The image is redrawn at the new size, 150 pixels wide.
    QCOMPARE(piper->image().width(), 150);
    DiagramWindow::taille() = {500, 500};
    // With wheel zoom on, a wheel turn of -120 on the scroll area's viewport zooms in one step,
    // from 500 to 600.
    piper->set_zoom_molette(true);
    QWheelEvent wheel(QPointF(10, 10), QPointF(10, 10), {}, QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(piper->defilement()->viewport(), &wheel);
    QCOMPARE(DiagramWindow::taille(), (gui::TailleDessin{600, 600}));
    // taille() is static and outlives this window, so it is set to 700 × 700 for the tests that
    // follow.
    DiagramWindow::taille() = {700, 700};

    QTest::keyClick(piper, Qt::Key_Escape);
    QVERIFY(!piper->isVisible());
    QVERIFY(w->isEnabled());
}

// Exports the Piper drawing to each image format at 20 percent, then copies it to the clipboard.
void DiagramWindowTest::exports_to_every_format_and_the_clipboard() {
    GuiScratch scratch;
    RecordingSink sink;
    const auto w = french_main_window();
    QVERIFY(w->ouvrir_fichier(exemple));
    clic(*w, "piper");
    DiagramWindow* piper = w->fenetre_diagramme("Piper");
    const gui::TailleDessin before = DiagramWindow::taille();
    gui::ExportWindow window(piper->diagramme(), piper);
    window.set_pourcentage(20);
    for (const auto format :
         {ImageFormat::emf, ImageFormat::wmf, ImageFormat::jpg, ImageFormat::bmp, ImageFormat::png,
          ImageFormat::svg, ImageFormat::pdf}) {
        window.set_format(format);
        // The .txt extension passed in is replaced by the format's own, so the file checked is
        // piper plus extension_format(format).
        const auto error = window.exporter_vers(scratch.path("piper.txt").toStdString());
        QVERIFY2(!error, error ? error->c_str() : "");
        const QString path =
            scratch.path("piper" + QString::fromStdString(std::string(extension_format(format))));
        QVERIFY2(QFileInfo(path).size() > 0, qPrintable(path));
    }
    // Exporting at another percentage leaves the shared drawing size as it was.
    QCOMPARE(DiagramWindow::taille(), before);

    {
        DialogAnswers answers({press('K')});
        // The clipboard copy raises exactly one dialog, answered with 'K'.
        clic(*piper, "presse_papier");
        QVERIFY2(answers.all_used(), "the copy is confirmed");
        QCOMPARE(answers.seen()[0].message, gui::msg(638));
    }
    const QMimeData* data = QApplication::clipboard()->mimeData();
    QVERIFY(data->hasImage());
    // The clipboard carries a bitmap, SVG text and EMF data together.
    QVERIFY(data->data("image/svg+xml").contains("<svg"));
    QVERIFY(!data->data("image/x-emf").isEmpty());
    // No line reached the RecordingSink during the whole test.
    QVERIFY(sink.lines.empty());
}

// Covers right-click marking, Ctrl+click zones, dragging labels and the legend, and label
// positions kept through save and reopen.
void DiagramWindowTest::piper_mouse_shows_marks_and_drags() {
    GuiScratch scratch;
    RecordingSink sink;
    const auto w = french_main_window();
    QVERIFY(w->ouvrir_fichier(exemple));
    clic(*w, "piper");
    DiagramWindow* piper = w->fenetre_diagramme("Piper");
    QWidget* picture = piper->picture();
    const auto& t = w->table();
    const PlotPositionSets& positions = w->positions();
    // An isolated row makes every click at its diamond point select that row and no other.
    const int row = ligne_isolee(positions, t.analysis_count());
    QVERIFY(row > 0);
    const QPoint losange = place(positions, PositionSet::piper_losange, row);

    // Right-click: the panel names the sample, the table goes to its row, the triangle
    // joining its three points is drawn in XOR (white under cyan turns red).
    const QImage before = piper->image();
    souris(picture, QEvent::MouseButtonPress, Qt::RightButton, losange);
    const auto cell = [&](const char* header) {
        return QString::fromStdString(std::string(t.cell(row, t.find_column(header))));
    };
    QVERIFY(piper->information()->isVisible());
    QCOMPARE(piper->information()->text(),
             cell("n").trimmed() + " : " + cell("Nom") + " " + cell("Balance"));
    // The main table's current row follows the marked sample.
    QCOMPARE(w->ligne_courante(), row);
    QCOMPARE(piper->ligne_marquee(), row);
    // The midpoint of the anion point and the diamond point lies on the triangle's side. Any of
    // the 25 pixels in a 5 × 5 square around it that differs from before shows the XOR line.
    const QPoint milieu = (place(positions, PositionSet::piper_anions, row) + losange) / 2;
    int changed = 0;
    for (int dx = -2; dx <= 2; ++dx) {
        for (int dy = -2; dy <= 2; ++dy) {
            const QPoint at = milieu + QPoint(dx, dy);
            changed += piper->image().pixel(at) != before.pixel(at);
        }
    }
    QVERIFY2(changed > 0, "the triangle passes through the middle of its anion side");

    // Ctrl + click paints a zone; a right-click then asks for the batch with the letter of
    // the nearest figure, and a redraw wipes the zone.
    QVERIFY(!piper->lot());
    souris(picture, QEvent::MouseButtonPress, Qt::LeftButton, losange, Qt::ControlModifier);
    souris(picture, QEvent::MouseButtonRelease, Qt::LeftButton, losange, Qt::ControlModifier);
    QVERIFY(piper->lot());
    // Adding up the row numbers inside the zone must give row, as it does when the clicked row
    // alone is in it.
    int in_zone = 0;
    for (int r = 1; r <= t.analysis_count(); ++r) {
        in_zone += piper->dans_zone(r) ? r : 0;
    }
    QCOMPARE(in_zone, row);
    // The spy records the batch request made by the next right-click inside the zone.
    QSignalSpy lot(piper, &DiagramWindow::groupe_lot_demande);
    souris(picture, QEvent::MouseButtonPress, Qt::RightButton, losange);
    QCOMPARE(lot.size(), 1);
    QCOMPARE(lot.at(0).at(0).value<char>(), 'L');
    // valider redraws, which ends the batch and empties the zone.
    piper->valider();
    QVERIFY(!piper->lot());
    QVERIFY(!piper->dans_zone(row));

    // Dragging the label: the yellow panel follows, the release point becomes the label's
    // position in diagram units, kept by the table's file.
    clic(*piper, "deplacement_etiquettes");
    // The button switches the mouse to label mode until Escape brings back the drawing mode.
    QCOMPARE(piper->mode_souris(), DiagramWindow::ModeSouris::etiquettes);
    const QPoint release = losange + QPoint(60, -80);
    souris(picture, QEvent::MouseButtonPress, Qt::LeftButton, losange);
    // Pressing on the point shows the dragged label, whose text starts with "B ", the letter the
    // expected position holds.
    QVERIFY(piper->information()->text().startsWith("B "));
    souris(picture, QEvent::MouseMove, Qt::LeftButton, losange + QPoint(30, -40));
    QVERIFY(piper->information()->isVisible());
    souris(picture, QEvent::MouseButtonRelease, Qt::LeftButton, release);
    QVERIFY(!piper->information()->isVisible());
    const int largeur = DiagramWindow::taille().largeur;
    // Pixels become diagram units of 1000 per drawing width, with y scaled by the width too. On a
    // 700-pixel drawing, a release at x = 350 gives 500.
    const PlotPosition expected{
        0, 0, row, release.x() * 1000 / largeur, release.y() * 1000 / largeur, 'B', true};
    const auto label = [&] {
        PlotPosition p = positions.at(PositionSet::piper_losange, row);
        // The point's own x and y are zeroed so that only the label fields are compared.
        p.x = p.y = 0;
        return p;
    };
    QCOMPARE(label(), expected);
    // Moving a label marks the table modified, as the position is kept in its file.
    QVERIFY(w->table_modifiee());
    capture(*piper, "piper-label-dragged.png");

    // The legend goes where the button is released.
    clic(*piper, "deplacement_legende");
    const QPoint legende(largeur / 2, largeur / 4);
    souris(picture, QEvent::MouseButtonPress, Qt::LeftButton, legende);
    souris(picture, QEvent::MouseButtonRelease, Qt::LeftButton, legende);
    // A release at (largeur/2, largeur/4) becomes legend position 500, 250 in the same units.
    QCOMPARE(piper->findChild<QSpinBox*>("Légende x")->value(), 500);
    QCOMPARE(piper->findChild<QSpinBox*>("Légende y")->value(), 250);

    QTest::keyClick(piper, Qt::Key_Escape);
    QCOMPARE(piper->mode_souris(), DiagramWindow::ModeSouris::dessin);
    const QString saved = scratch.path("etiquettes");
    QVERIFY(w->enregistrer_sous(saved.toStdString()));
    {
        DialogAnswers answers({press('O')});
        QVERIFY(w->ouvrir_fichier((saved + ".vlq").toStdString()));
    }
    // Saving and reopening keeps the dragged label position.
    QCOMPARE(label(), expected);

    // Putting every label back asks first.
    clic(*w, "piper");
    {
        DialogAnswers answers({press('O')});
        // etiquettes_origine asks first; answered 'O', it clears the label's moved flag.
        clic(*piper, "etiquettes_origine");
        QVERIFY(answers.all_used());
    }
    QVERIFY(!positions.at(PositionSet::piper_losange, row).label_moved);

    // Without labels a right-click says so first, then still picks the sample.
    piper->diagramme().set_option("Sigle d'affichage", "rien");
    {
        DialogAnswers answers({press('K')});
        // With "rien" as display sign, the right-click first raises a dialog naming "rien",
        // answered 'K', and then marks the row.
        souris(picture, QEvent::MouseButtonPress, Qt::RightButton, losange);
        QVERIFY(answers.all_used());
        QVERIFY(answers.seen().at(0).message.contains("rien"));
    }
    QCOMPARE(piper->ligne_marquee(), row);
    QVERIFY(sink.lines.empty());
}

// Compares a control that redraws at once with one that waits for Valider.
void DiagramWindowTest::piper_options_that_act_at_once() {
    GuiScratch scratch;
    RecordingSink sink;
    const auto w = french_main_window();
    QVERIFY(w->ouvrir_fichier(exemple));
    clic(*w, "piper");
    DiagramWindow* piper = w->fenetre_diagramme("Piper");

    // A size waits for "Valider"; choosing another cation triangle redraws at once and marks
    // the title.
    const QImage before = piper->image();
    auto* taille = piper->findChild<QSpinBox*>("Taille des ions");
    QVERIFY(taille);
    taille->setValue(60);
    // The spin box stores 60 in the option at once, but the image stays the same until Valider.
    QCOMPARE(piper->image(), before);
    QCOMPARE(piper->diagramme().option("Taille des ions"), "60");
    auto* cations = piper->findChild<QComboBox*>("Triangle cations");
    QVERIFY(cations);
    cations->setCurrentIndex(1);
    // activated is emitted by hand because setCurrentIndex alone doesn't emit it, and the window
    // reacts to that signal.
    emit cations->activated(1);
    QCOMPARE(piper->findChild<QLineEdit*>("Titre")->text(),
             QString("Diagramme de Piper (modifié)"));
    QVERIFY(piper->image() != before);
    QVERIFY(sink.lines.empty());
}

// Checks each option control against its declaration, then the title and mode options through a
// recording canvas.
void DiagramWindowTest::piper_controls_come_from_the_option_declarations() {
    GuiScratch scratch;
    RecordingSink sink;
    const auto w = french_main_window();
    QVERIFY(w->ouvrir_fichier(exemple));
    clic(*w, "piper");
    DiagramWindow* piper = w->fenetre_diagramme("Piper");
    QVERIFY(piper);

    // One control per declared option, of the kind its type asks for.
    for (const DiagramOption& option : piper->diagramme().options()) {
        const QString name = QString::fromStdString(option.nom);
        // Font options are found under the single name "fonte"; every other option is found under
        // its own name.
        QWidget* control = option.type == OptionType::font ? piper->findChild<QWidget*>("fonte")
                                                           : piper->findChild<QWidget*>(name);
        QVERIFY2(control, qPrintable(name));
        switch (option.type) {
        case OptionType::choice: {
            auto* box = qobject_cast<QComboBox*>(control);
            QVERIFY2(box, qPrintable(name));
            QCOMPARE(box->count(), static_cast<int>(option.choix.size()));
            QCOMPARE(box->currentText(), QString::fromStdString(option.defaut));
            break;
        }
        case OptionType::flag:
            QVERIFY2(qobject_cast<QCheckBox*>(control), qPrintable(name));
            // A flag's default "x" means ticked.
            QCOMPARE(qobject_cast<QCheckBox*>(control)->isChecked(), option.defaut == "x");
            break;
        case OptionType::integer:
            QVERIFY2(qobject_cast<QSpinBox*>(control), qPrintable(name));
            QCOMPARE(qobject_cast<QSpinBox*>(control)->minimum(), static_cast<int>(option.minimum));
            QCOMPARE(qobject_cast<QSpinBox*>(control)->maximum(), static_cast<int>(option.maximum));
            QCOMPARE(QString::number(qobject_cast<QSpinBox*>(control)->value()),
                     QString::fromStdString(option.defaut));
            break;
        case OptionType::number:
            QVERIFY2(qobject_cast<QDoubleSpinBox*>(control), qPrintable(name));
            break;
        case OptionType::colour:
        case OptionType::font:
            QVERIFY2(qobject_cast<QPushButton*>(control), qPrintable(name));
            break;
        case OptionType::text:
            QVERIFY2(qobject_cast<QLineEdit*>(control), qPrintable(name));
            break;
        }
    }
    QCOMPARE(piper->findChild<QComboBox*>("Diagramme")->currentText(), QString("Global"));

    // The title is drawn; unticking "Titre du diagramme" and drawing again removes it.
    const auto textes = [&] {
        RecordingCanvas canvas;
        piper->diagramme().traite_canvas(mode_ecran, canvas, 700, 700);
        std::vector<std::string> out;
        for (const TextOp& op : canvas.all<TextOp>()) {
            out.push_back(op.text);
        }
        return out;
    };
    const auto dessine = [&](const char* text) {
        const auto all = textes();
        return std::ranges::find(all, std::string(text)) != all.end();
    };
    QVERIFY(dessine("Diagramme de Piper"));
    auto* titre = piper->findChild<QCheckBox*>("Titre du diagramme");
    QVERIFY(titre->isChecked());
    const QImage avec_titre = piper->image();
    titre->click();
    // Unticked, the flag's option holds the empty string. A fresh draw from the options already
    // leaves the title out, while the window image changes only after valider.
    QCOMPARE(piper->diagramme().option("Titre du diagramme"), "");
    QVERIFY(!dessine("Diagramme de Piper"));
    clic(*piper, "valider");
    QVERIFY(piper->image() != avec_titre);

    // The mode drop-down "Cations" draws the cation triangle alone, at once: its axis names,
    // none of the anion triangle's.
    QVERIFY(dessine("SO4"));
    const QImage global = piper->image();
    auto* mode = piper->findChild<QComboBox*>("Diagramme");
    mode->setCurrentIndex(1);
    emit mode->activated(1);
    // Index 1 of the mode drop-down is "Cations", and the image is redrawn without Valider.
    QCOMPARE(piper->diagramme().option("Diagramme"), "Cations");
    QVERIFY(piper->image() != global);
    QVERIFY(dessine("Na+K"));
    QVERIFY(!dessine("SO4"));
    QVERIFY(!dessine("Cl+NO3"));
    capture(*piper, "piper-cations-from-drop-down.png");
    QVERIFY(sink.lines.empty());
}

// Diagram menu items and buttons are built from the diagram registry when the main window is made.
void DiagramWindowTest::menu_and_buttons_come_from_the_registry() {
    GuiScratch scratch;
    RecordingSink sink;
    // A fake diagram registered before the window is built gets its menu item and button.
    DiagramEntry essai;
    essai.nom = "Essai";
    // The test entry borrows the Symboles creator, so it can be built. Brouillon gets no creer,
    // and that keeps it out of the menu and the buttons.
    essai.creer = registre_diagrammes().find("Symboles")->creer;
    QVERIFY(registre_diagrammes().ajouter(essai));
    // One not built yet gets neither.
    DiagramEntry brouillon;
    brouillon.nom = "Brouillon";
    QVERIFY(registre_diagrammes().ajouter(brouillon));
    const auto w = french_main_window();
    // Both entries are removed right after the window is built. The shared registry is then
    // unchanged for other tests, while the window keeps what it already made.
    registre_diagrammes().retirer("Essai");
    registre_diagrammes().retirer("Brouillon");

    QMenu* menu = w->menuBar()->findChild<QMenu*>("menu_diagrammes");
    QVERIFY(menu);
    QStringList items;
    for (const QAction* action : menu->actions()) {
        items << action->objectName();
    }
    // In registration order: the built-in diagrams first, then the added one.
    QCOMPARE(items.front(), QString("menu_piper"));
    QVERIFY(items.indexOf("menu_essai") > items.indexOf("menu_stiff"));
    QVERIFY(!items.contains("menu_brouillon"));
    QVERIFY(!w->findChild<QPushButton*>("brouillon"));
    QVERIFY(w->findChild<QPushButton*>("piper"));
    auto* bouton = w->findChild<QPushButton*>("essai");
    QVERIFY(bouton);
    QCOMPARE(bouton->text(), QString("Essai"));
    QVERIFY(w->findChild<QPushButton*>("schoeller"));
    // The command-line chart has neither.
    QVERIFY(!w->findChild<QPushButton*>("symboles"));

    QVERIFY(w->ouvrir_fichier(exemple));
    // The first menu action is Piper, and it opens its window just as the button does.
    menu->actions().at(0)->trigger();
    DiagramWindow* piper = w->fenetre_diagramme("Piper");
    QVERIFY(piper && piper->isVisible());
    QCOMPARE(piper->windowTitle(), QString(" P i p e r  (velaqua-example.txt)"));
    QVERIFY(sink.lines.empty());
}

// Piper titles go from the workspace settings into the window's fields, and from the options back
// into the settings on save.
void DiagramWindowTest::the_file_titles_reach_the_window_and_come_back() {
    GuiScratch scratch;
    RecordingSink sink;
    const auto w = french_main_window();
    QVERIFY(w->ouvrir_fichier(exemple));
    // Set before the window opens, the workspace title fills the window's Titre field.
    w->workspace().settings.piper.titre = "Nappe de la craie";
    clic(*w, "piper");
    DiagramWindow* piper = w->fenetre_diagramme("Piper");
    QCOMPARE(piper->findChild<QLineEdit*>("Titre")->text(), QString("Nappe de la craie"));
    QTest::keyClick(piper, Qt::Key_Escape);

    piper->diagramme().set_option("Titre Anions", "Anions (meq/L)");
    const QString saved = scratch.path("titres");
    QVERIFY(w->enregistrer_sous(saved.toStdString()));
    // Saving copies the anion title option into the workspace settings.
    QCOMPARE(w->workspace().settings.piper.legende_anions, std::string("Anions (meq/L)"));
    piper->diagramme().set_option("Titre Anions", "Anions");
    {
        DialogAnswers answers({press('O')});
        QVERIFY(w->ouvrir_fichier((saved + ".vlq").toStdString()));
    }
    // Reopening the saved file brings the saved title back into the option and its field, undoing
    // the change made after saving.
    QCOMPARE(piper->diagramme().option("Titre Anions"), "Anions (meq/L)");
    QCOMPARE(piper->findChild<QLineEdit*>("Titre Anions")->text(), QString("Anions (meq/L)"));
    QVERIFY(sink.lines.empty());
}

namespace {

// Counts the pixels exactly equal to colour, scanning every row and column.
int pixels_of(const QImage& image, QColor colour) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            count += image.pixelColor(x, y) == colour ? 1 : 0;
        }
    }
    return count;
}

} // namespace

void DiagramWindowTest::irrigation_stabler_and_ternary_windows() {
    GuiScratch scratch;
    RecordingSink sink;
    const auto w = french_main_window();
    QVERIFY(w->ouvrir_fichier(exemple));
    // Sets a known size, since an earlier test may have left taille() changed.
    DiagramWindow::taille() = {700, 700};

    // Each has its button among the diagrams.
    for (const char* bouton : {"riverside", "stadler", "ternaire"}) {
        QVERIFY(w->findChild<QPushButton*>(bouton));
    }
    w->ouvrir_diagramme("Riverside");
    DiagramWindow* riverside = w->fenetre_diagramme("Riverside");
    QVERIFY(riverside && riverside->isVisible());
    // At least 500 teal pixels must appear in the Riverside drawing.
    QVERIFY2(pixels_of(riverside->image(), QColor(0, 128, 128)) > 500, "the Wilcox zones");
    QVERIFY(sink.lines.empty());
    QTest::keyClick(riverside, Qt::Key_Escape);
    QVERIFY(w->isEnabled());

    // The example chooses no analysis for the Stabler diagram: the window says so.
    w->ouvrir_diagramme("Stadler");
    DiagramWindow* stabler = w->fenetre_diagramme("Stadler");
    QVERIFY(stabler && stabler->isVisible());
    // The message arrives in the sink as one line, which is cleared before the next window opens.
    QCOMPARE(sink.lines.size(), std::size_t{1});
    QTest::keyClick(stabler, Qt::Key_Escape);
    sink.lines.clear();

    // Without a description file the ternary window draws its empty triangle and says why;
    // with one it draws the surfaces, and the table is left as it was.
    const AnalysisTable& table = w->session().table();
    const int groupe = table.find_column("Groupe");
    // The Groupe cell of row 29 is kept to check that drawing the surfaces leaves it unchanged.
    const std::string groupe_avant(table.cell(29, groupe));
    w->ouvrir_diagramme("Ternaire");
    DiagramWindow* ternaire = w->fenetre_diagramme("Ternaire");
    QVERIFY(ternaire && ternaire->isVisible());
    QCOMPARE(sink.lines.size(), std::size_t{1});
    sink.lines.clear();
    const int blancs_avant = pixels_of(ternaire->image(), Qt::white);
    auto* fichier = ternaire->findChild<QLineEdit*>("Fichier");
    QVERIFY(fichier);
    fichier->setText(VELAQUA_EXAMPLES "/cations-dominants.ternaire.txt");
    ternaire->findChild<QCheckBox*>("colorer")->click();
    // valider draws with the description file and the colouring box ticked; an empty sink means no
    // message was raised.
    ternaire->valider();
    QVERIFY2(sink.lines.empty(), sink.lines.empty() ? "" : sink.lines.front().c_str());
    // Filled surfaces must cover white: fewer than 80 percent of the empty triangle's white pixels
    // may remain.
    QVERIFY2(pixels_of(ternaire->image(), Qt::white) < blancs_avant * 8 / 10,
             "the surfaces are filled");
    QCOMPARE(std::string(table.cell(29, groupe)), groupe_avant);
    QTest::keyClick(ternaire, Qt::Key_Escape);
}

// The Durov button opens the XY window on its columns; X is chosen among the table's columns;
// the report tells what was drawn; a ratio view ranks the values without sorting the table.
void DiagramWindowTest::xy_presets_columns_report_and_ratio_views() {
    GuiScratch scratch;
    RecordingSink sink;
    const auto w = french_main_window();
    QVERIFY(w->ouvrir_fichier(exemple));
    clic(*w, "xy_durov");
    DiagramWindow* xy = w->fenetre_diagramme("XY");
    QVERIFY(xy && xy->isVisible());
    // The Durov button presets X to its Durov column and maxi Y to 100.
    QCOMPARE(std::string(xy->diagramme().option("X")), std::string("Durov_X_SO4_HCO3"));
    QCOMPARE(std::string(xy->diagramme().option("maxi Y")), std::string("100"));
    auto* x = xy->findChild<QComboBox*>("X");
    QVERIFY(x);
    QVERIFY(x->findText("Ca") >= 0);
    QVERIFY(x->findText("Durov_Y_NaK_Ca") >= 0);
    auto* rapport = xy->findChild<QLabel*>("compte_rendu");
    QVERIFY(rapport);
    // The report must contain 30, the example's number of analyses.
    QVERIFY2(rapport->text().contains("30"), qPrintable(rapport->text()));

    const auto& t = w->table();
    const std::string premier(t.cell(1, t.find_column("Nom")));
    clic(*xy, "Y/n");
    QCOMPARE(std::string(xy->diagramme().option("Rapport")), std::string("Y/n"));
    // The Y/n ratio view leaves row 1's name where it was, so the table isn't sorted.
    QCOMPARE(std::string(t.cell(1, t.find_column("Nom"))), premier);
    QVERIFY(!xy->image().isNull());
    QVERIFY(sink.lines.empty());
}

QTEST_MAIN(DiagramWindowTest)
#include "diagram_window_test.moc"
