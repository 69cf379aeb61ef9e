/*
 * Shows the shared style table as an editable ten-column grid. GroupStyleModel reads and writes
 * the cells of the GroupStyleTable through cellule and set_cellule, and paints columns 0 and 1
 * with each slot's fill and border colours. StyleDelegate draws those swatches and limits the
 * number columns to digits. GroupStyleGrid joins the model to the view and adds three edits that
 * are not typed: a right-click opens the colour dialog, a double click toggles a flag through
 * basculer_drapeau, and F9 copies a cell downward once the user confirms. View rows count from 0
 * and table slots from 1, so each access adds one.
 */
#include "gui/group_style_grid.hpp"

#include "diagrams/common/group_styles.hpp"
#include "gui/message_dialog.hpp"
#include "gui/swatch_delegate.hpp"

#include <QAbstractTableModel>
#include <QColorDialog>
#include <QHeaderView>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLineEdit>

namespace velaqua::gui {

namespace {

constexpr int message_copy_down = 303;
constexpr int message_grid_hint = 2153;

// Uses the view's explicit length, so the text does not need a terminating null.
QString q(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

/// "Taille", "Polyg." and "épais." take whole numbers.
bool colonne_nombre(int colonne) {
    // setData refuses an empty entry in these columns, and the delegate limits their editor to
    // 0..999.
    return colonne == 4 || colonne == 5 || colonne == 8;
}

// Narrows each 0..255 channel to a byte; the alpha channel is dropped.
Rgb rgb(const QColor& c) {
    return {static_cast<std::uint8_t>(c.red()), static_cast<std::uint8_t>(c.green()),
            static_cast<std::uint8_t>(c.blue())};
}

/// The swatches, and an editor that takes only digits in the number columns.
class StyleDelegate : public SwatchDelegate {
public:
    // Columns 0 and 1 are the same two columns that the model paints through BackgroundRole.
    explicit StyleDelegate(QObject* parent) : SwatchDelegate({0, 1}, parent) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        // The base editor is built first. Only a QLineEdit in a number column gets the validator,
        // which is parented to the line edit so it is deleted with it; "1000" cannot be typed.
        QWidget* editor = SwatchDelegate::createEditor(parent, option, index);
        if (auto* line = qobject_cast<QLineEdit*>(editor); line && colonne_nombre(index.column())) {
            line->setValidator(new QIntValidator(0, 999, line));
        }
        return editor;
    }
};

} // namespace

/// Slots 1..30 of the style table as the ten columns of the grid.
class GroupStyleModel : public QAbstractTableModel {
public:
    // Holds a reference, so the table must outlive the model; changes made to it elsewhere appear
    // at the next paint.
    GroupStyleModel(GroupStyleTable& styles, QObject* parent)
        : QAbstractTableModel(parent), styles_(styles) {}

    int rowCount(const QModelIndex& parent = {}) const override {
        // A flat table: a valid parent has no child rows or columns.
        return parent.isValid() ? 0 : GroupStyleTable::nombre_groupes;
    }
    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : colonnes_grille_styles;
    }
    QVariant data(const QModelIndex& index, int role) const override {
        // Row 0 of the view is slot 1.
        const int n = index.row() + 1;
        if (role == Qt::DisplayRole || role == Qt::EditRole) {
            // Display and edit text come from the same cellule call, so an editor opens on exactly
            // the text that was shown.
            return q(styles_.cellule(n, index.column()));
        }
        // Only the two colour columns get a background; every other column returns nothing for
        // this role.
        if (role == Qt::BackgroundRole && index.column() < 2) {
            const Rgb c = index.column() == 0 ? styles_.slot(n).fond : styles_.slot(n).bord;
            return QColor(c.r, c.g, c.b);
        }
        // Every column except the legend column 2 is centred.
        if (role == Qt::TextAlignmentRole && index.column() != 2) {
            return static_cast<int>(Qt::AlignCenter);
        }
        return {};
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (role != Qt::DisplayRole || orientation != Qt::Horizontal) {
            return {};
        }
        // Horizontal sections run from 0 to colonnes_grille_styles - 1 and are used directly as
        // indexes into the header names.
        return q(entetes_grille_styles[static_cast<std::size_t>(section)]);
    }
    Qt::ItemFlags flags(const QModelIndex& index) const override {
        const Qt::ItemFlags base = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        // Column 1 (border) and the flag columns cannot be typed into; they change only through
        // the colour dialog or a double click. Column 0 stays editable.
        const bool typed = index.column() != 1 && !colonne_drapeau(index.column());
        return typed ? base | Qt::ItemIsEditable : base;
    }
    bool setData(const QModelIndex& index, const QVariant& value, int role) override {
        // Checks the flags again, so a setData called from code on a read-only cell also fails.
        if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable)) {
            return false;
        }
        // Surrounding spaces are trimmed before the text is stored: " 12 " becomes "12".
        const std::string text = value.toString().trimmed().toStdString();
        // An empty number is refused and the old value stays; in the other columns empty text is
        // stored.
        if (colonne_nombre(index.column()) && text.empty()) {
            return false;
        }
        styles_.set_cellule(index.row() + 1, index.column(), text);
        // The constructor connects this signal to styles_modifies, so every typed edit reaches the
        // diagrams.
        emit dataChanged(index, index);
        return true;
    }

private:
    GroupStyleTable& styles_;
};

GroupStyleGrid::GroupStyleGrid(GroupStyleTable& styles, QWidget* parent)
    : QTableView(parent), styles_(styles), model_(new GroupStyleModel(styles, this)) {
    setObjectName("grille_styles");
    setModel(model_);
    setItemDelegate(new StyleDelegate(this));
    setToolTip(msg(message_grid_hint));
    // Any key starts editing an editable cell. A double click both opens the editor there and
    // emits doubleClicked, which double_clic handles.
    setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed |
                    QAbstractItemView::DoubleClicked);
    setSelectionMode(QAbstractItemView::SingleSelection);
    verticalHeader()->hide();
    verticalHeader()->setMinimumSectionSize(12);
    verticalHeader()->setDefaultSectionSize(18);
    horizontalHeader()->setMinimumSectionSize(16);
    // Column 2 gets a width here, but the Stretch mode set after the loop overrides it, so the
    // legend column takes the remaining space.
    const int widths[] = {28, 36, 130};
    for (int column = 0; column < colonnes_grille_styles; ++column) {
        if (column < 3) {
            setColumnWidth(column, widths[column]);
        } else {
            horizontalHeader()->setSectionResizeMode(column, QHeaderView::ResizeToContents);
        }
    }
    horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](QPoint at) { choisir_couleur(indexAt(at)); });
    connect(this, &QAbstractItemView::doubleClicked, this, &GroupStyleGrid::double_clic);
    connect(model_, &QAbstractItemModel::dataChanged, this, [this] { emit styles_modifies(); });
}

void GroupStyleGrid::rafraichir() {
    // The view reads the style table whenever it paints.
    viewport()->update();
}

void GroupStyleGrid::set_couleur(int n, int colonne, const QColor& couleur) {
    // QColorDialog::getColor returns an invalid colour on cancel, so a cancelled dialog changes
    // nothing. Slots outside 1..nombre_groupes are ignored.
    if (n < 1 || n > GroupStyleTable::nombre_groupes || !couleur.isValid()) {
        return;
    }
    (colonne == 0 ? styles_.slot(n).fond : styles_.slot(n).bord) = rgb(couleur);
    rafraichir();
    emit styles_modifies();
}

void GroupStyleGrid::choisir_couleur(const QModelIndex& index) {
    if (!index.isValid() || index.column() > 1) {
        return;
    }
    const int n = index.row() + 1;
    const Rgb current = index.column() == 0 ? styles_.slot(n).fond : styles_.slot(n).bord;
    // The dialog opens on the current colour. Its title is the first header followed by the slot
    // number, also for the border column: row 4 gives slot 5.
    const QColor chosen =
        QColorDialog::getColor(QColor(current.r, current.g, current.b), this,
                               q(entetes_grille_styles[0]) + " " + QString::number(n));
    set_couleur(n, index.column(), chosen);
}

void GroupStyleGrid::double_clic(const QModelIndex& index) {
    // Repaints and signals only when basculer_drapeau reports that it changed something.
    if (index.isValid() && basculer_drapeau(styles_, index.row() + 1, index.column())) {
        rafraichir();
        emit styles_modifies();
    }
}

void GroupStyleGrid::keyPressEvent(QKeyEvent* event) {
    const QModelIndex current = currentIndex();
    // Every other key, and F9 with no current cell, goes to the normal handling, which includes
    // the typing triggers.
    if (event->key() != Qt::Key_F9 || !current.isValid()) {
        QTableView::keyPressEvent(event);
        return;
    }
    // A colour column is named as " couleur" in the question, and an empty text cell as "< > ".
    const QString text = current.column() < 2 ? QString(" couleur") : current.data().toString();
    // Only the answer 'O' goes on; any other answer leaves the table unchanged.
    if (message_dialogue(window()->windowTitle(), "ON",
                         (text.isEmpty() ? QString("< > ") : text) + msg(message_copy_down)) !=
        'O') {
        return;
    }
    // The source is the current slot, given from 1.
    recopier_vers_le_bas(styles_, current.row() + 1, current.column());
    rafraichir();
    emit styles_modifies();
}

} // namespace velaqua::gui
