/*
 * Runs a tool window that moves samples into groups or shows and hides their labels.
 * ouvrir_echantillon or ouvrir_lot records the diagram, the table row or the painted zone, and the
 * Piper letter, and fills the labels from the analysis table. montrer then rebuilds a read-only
 * copy of the style grid, selects a row, places the window beside the drawing if a rectangle was
 * given, and shows it. ok, sigle and tous act on that recorded state; each one that runs emits
 * table_changee and closes the window. Losing activation or hiding emits redessiner, so the
 * diagram that opened the window is drawn again.
 */
#include "gui/group_window.hpp"

#include "base/diagnostics.hpp"
#include "diagrams/common/group_styles.hpp"
#include "gui/message_dialog.hpp"
#include "gui/screen_fit.hpp"
#include "gui/swatch_delegate.hpp"
#include "table/analysis_table.hpp"
#include "table/text_fields.hpp"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace velaqua::gui {

namespace {

// Uses the view's explicit length, so the text does not need a terminating null.
QString q(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

constexpr int message_batch_changed = 2150;
constexpr int message_batch_in_zone = 2151;
constexpr int message_batch_none = 2152;

// Finds the column by its header name and returns that row's cell after ote_espaces.
QString cellule(const AnalysisTable& table, int row, std::string_view header) {
    return q(ote_espaces(table.cell(row, table.find_column(header))));
}

} // namespace

// Qt::Tool makes a tool window. The grid is built with one row per slot and one column per style
// column; the labels are reparented when the layouts take them.
GroupWindow::GroupWindow(AnalysisTable& table, const GroupStyleTable& styles, QWidget* parent)
    : QWidget(parent, Qt::Tool), table_(table), styles_(styles), numero_(new QLabel),
      nom_(new QLabel), groupe_(new QLabel), reperes_(new QLabel), place_(new QLabel),
      grid_(new QTableWidget(GroupStyleTable::nombre_groupes, colonnes_grille_styles)) {
    setObjectName("fenetre_groupes");
    setWindowTitle("Choix du groupe et affichage");
    numero_->setObjectName("numero");
    nom_->setObjectName("nom");
    groupe_->setObjectName("groupe");
    reperes_->setObjectName("reperes");
    place_->setObjectName("place");

    grid_->setObjectName("grille_styles");
    // Cells cannot be edited, so a double click chooses a row rather than opening an editor. A
    // click selects the whole row.
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->verticalHeader()->hide();
    QStringList headers;
    for (const std::string_view header : entetes_grille_styles) {
        headers << q(header);
    }
    grid_->setHorizontalHeaderLabels(headers);
    grid_->verticalHeader()->setDefaultSectionSize(19);
    // The selected row keeps its colour swatches.
    grid_->setItemDelegate(new SwatchDelegate({0, 1}, grid_));
    const int widths[] = {20, 20, 150};
    // Every column from 3 onward is 46 pixels wide.
    for (int column = 0; column < colonnes_grille_styles; ++column) {
        grid_->setColumnWidth(column, column < 3 ? widths[column] : 46);
    }
    // A double click acts as Ok. The press has already made that cell current, so ok reads its
    // row.
    connect(grid_, &QTableWidget::cellDoubleClicked, this, &GroupWindow::ok);

    // Builds a named button wired to `action`, which may be a member pointer or a lambda; the
    // layout takes ownership when the button is added.
    const auto button = [this](const QString& caption, const char* name, auto action) {
        auto* b = new QPushButton(caption);
        b->setObjectName(name);
        connect(b, &QPushButton::clicked, this, action);
        return b;
    };
    auto* top = new QGridLayout;
    top->addWidget(new QLabel("n : "), 0, 0);
    top->addWidget(numero_, 0, 1);
    top->addWidget(new QLabel("Nom : "), 1, 0);
    top->addWidget(nom_, 1, 1);
    top->addWidget(new QLabel("Groupe : "), 2, 0);
    top->addWidget(groupe_, 2, 1);
    top->addWidget(new QLabel("Repère(s)  courant(s) : "), 3, 0);
    auto* letters = new QHBoxLayout;
    letters->addWidget(reperes_);
    letters->addStretch(1);
    letters->addWidget(place_);
    top->addLayout(letters, 3, 1);
    top->setColumnStretch(1, 1);

    auto* groups = new QHBoxLayout;
    groups->addWidget(button("Ok", "ok", &GroupWindow::ok));
    // Both "Annuler" buttons only close the window, which still emits redessiner through
    // hideEvent.
    groups->addWidget(button("Annuler", "annuler", &QWidget::close));
    auto* labels = new QHBoxLayout;
    labels->addWidget(button("afficher", "afficher", [this] { sigle(true); }));
    labels->addWidget(button("Effacer", "effacer", [this] { sigle(false); }));
    labels->addWidget(button("TOUS les effacer", "tous_effacer", [this] { tous(false); }));
    labels->addWidget(button("TOUS les afficher", "tous_afficher", [this] { tous(true); }));
    labels->addWidget(button("Annuler", "annuler_sigles", &QWidget::close));

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(grid_, 1);
    layout->addLayout(groups);
    layout->addLayout(labels);
    resize(600, 700);
}

// Rebuilt at each opening, so colours and text edited in the main grid appear here. setItem
// deletes the item it replaces. Only columns 0 and 1 get a background.
void GroupWindow::remplir_grille() {
    for (int n = 1; n <= GroupStyleTable::nombre_groupes; ++n) {
        for (int column = 0; column < colonnes_grille_styles; ++column) {
            auto* item = new QTableWidgetItem(q(styles_.cellule(n, column)));
            if (column < 2) {
                const Rgb c = column == 0 ? styles_.slot(n).fond : styles_.slot(n).bord;
                item->setBackground(QColor(c.r, c.g, c.b));
            }
            grid_->setItem(n - 1, column, item);
        }
    }
}

void GroupWindow::montrer(int ligne) {
    remplir_grille();
    // `ligne` counts from 1, while the grid counts rows from 0.
    grid_->selectRow(ligne - 1);
    grid_->setCurrentCell(ligne - 1, 0);
    // The Piper letter is shown only for the Piper diagram.
    place_->setText(diagram_ == SymbolDiagram::piper ? QString(QChar(lettre_)) : QString());
    // The diagram behind stays disabled with the main window; this window answers.
    setEnabled(true);
    // A default QRect is empty, so until placer_a_cote is called the window keeps its last
    // geometry.
    if (!dessin_.isEmpty()) {
        placer();
    }
    show();
    raise();
    // Activation matters here: losing it later emits redessiner.
    activateWindow();
}

void GroupWindow::ouvrir_echantillon(SymbolDiagram diagram, int row, char lettre) {
    diagram_ = diagram;
    row_ = row;
    lettre_ = lettre;
    // Leaves batch mode and drops any zone left from an earlier batch.
    lot_ = false;
    in_zone_ = nullptr;
    numero_->setText(cellule(table_, row, "n"));
    nom_->setText(cellule(table_, row, "Nom"));
    const std::string_view groupe = table_.cell(row, table_.find_column("Groupe"));
    groupe_->setText(q(ote_espaces(groupe)));
    reperes_->setText(cellule(table_, row, diagram == SymbolDiagram::piper ? "Piper" : "XY"));
    // The first selected line comes from the sample's "Groupe" cell. If the cell cannot be
    // converted, an error is reported, but the window still opens on the line returned.
    const LigneGroupe ligne = ligne_groupe_initiale(diagram, groupe, ligne_selectionnee());
    if (ligne.erreur_conversion) {
        Diagnostics diagnostics;
        diagnostics.error("'" + ote_espaces(groupe) + "' n'est pas une valeur entière valide");
        diagnostics.flush(default_sink(), "Choix du groupe et affichage");
    }
    montrer(ligne.ligne);
}

void GroupWindow::ouvrir_lot(SymbolDiagram diagram, InZone in_zone, char lettre) {
    diagram_ = diagram;
    row_ = 0;
    lettre_ = lettre;
    lot_ = true;
    in_zone_ = std::move(in_zone);
    numero_->setText(msg(549));
    nom_->clear();
    groupe_->clear();
    reperes_->clear();
    montrer(1);
}

void GroupWindow::placer_a_cote(const QRect& dessin) {
    dessin_ = dessin;
}

// Example: a work area from x 0 to 1919, a drawing from 300 to 1100 and frame margins of 8 on each
// side. That gives 819 on the right and 300 on the left, and room = 803, clamped to 600. The
// window goes right, with x = 1919 - 600 - 8 + 1 = 1312. The width is never below 420, even where
// the window then covers the drawing.
void GroupWindow::placer() {
    const QScreen* ecran = screen();
    // With no screen, the window keeps its current size and place.
    if (ecran == nullptr) {
        return;
    }
    const QRect zone = ecran->availableGeometry();
    const QMargins cadre = marges_cadre(this);
    const int a_droite = zone.right() - dessin_.right();
    const int a_gauche = dessin_.left() - zone.left();
    const int largeur_voulue = 600;
    // setGeometry sets the client area, which excludes the frame, so the frame margins are taken
    // from the room and from the position.
    const int room = std::max(a_droite, a_gauche) - cadre.left() - cadre.right();
    const int largeur = std::clamp(room, 420, largeur_voulue);
    const int hauteur = std::min(700, zone.height() - cadre.top() - cadre.bottom());
    const int x = a_droite >= a_gauche ? zone.right() - largeur - cadre.right() + 1
                                       : zone.left() + cadre.left();
    // Bottom-aligned with the screen's work area, as the options panel it covers.
    const int y = zone.bottom() - hauteur - cadre.bottom() + 1;
    setGeometry(x, y, largeur, hauteur);
}

int GroupWindow::ligne_selectionnee() const {
    const int row = grid_->currentRow();
    // With no current row, slot 1 is used.
    return row >= 0 ? row + 1 : 1;
}

void GroupWindow::ok() {
    // In both modes the value written is the chosen slot's identifier.
    const std::string identifiant = styles_.slot(ligne_selectionnee()).identifiant;
    if (lot_) {
        const LotGroupe lot = affecte_lot_groupe(table_, styles_, in_zone_, identifiant);
        // Cleared before the signals, so slots connected to lot_termine already see mode_lot()
        // return false.
        lot_ = false;
        emit lot_termine();
        emit table_changee();
        close();
        // Said after the window closed, so that the diagram behind is drawn again first.
        message_dialogue(windowTitle(), "K",
                         lot.dans_zone == 0
                             ? msg(message_batch_none)
                             : QString::number(lot.changes) + " " + msg(message_batch_changed) +
                                   " (" + QString::number(lot.dans_zone) + " " +
                                   msg(message_batch_in_zone) + ")");
        // Example: 3 changes among 5 samples in the zone reads "3 … (5 …)". With no sample in the
        // zone, only the "none" message is shown. Batch mode returns here without calling
        // valider_groupe.
        return;
    }
    // Single mode writes the identifier to the recorded row row_.
    valider_groupe(table_, row_, identifiant);
    emit table_changee();
    close();
}

void GroupWindow::sigle(bool afficher) {
    if (lot_) {
        // Batch mode acts on the recorded zone, single mode on row_; both pass the diagram and the
        // Piper letter.
        affecte_lot_sigle(table_, in_zone_, diagram_, lettre_, afficher);
    } else {
        valider_sigle(table_, row_, diagram_, lettre_, afficher);
    }
    emit table_changee();
    close();
}

void GroupWindow::tous(bool afficher) {
    // Message 1127 asks before showing all labels and 1126 before hiding them. Any answer but 'O'
    // leaves the window open.
    if (message_dialogue(windowTitle(), "ON", msg(afficher ? 1127 : 1126)) != 'O') {
        return;
    }
    tous_les_sigles(table_, diagram_, afficher);
    emit table_changee();
    close();
}

void GroupWindow::keyPressEvent(QKeyEvent* event) {
    // Escape closes the window like "Annuler".
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void GroupWindow::changeEvent(QEvent* event) {
    // ActivationChange arrives on both gain and loss of activation; these checks keep only a loss
    // while the window is shown.
    if (event->type() == QEvent::ActivationChange && isVisible() && !isActiveWindow()) {
        emit redessiner(diagram_);
    }
    QWidget::changeEvent(event);
}

void GroupWindow::hideEvent(QHideEvent* event) {
    // Hiding after a loss of activation emits redessiner a second time.
    emit redessiner(diagram_);
    QWidget::hideEvent(event);
}

} // namespace velaqua::gui
