#include "gui/group_list.hpp"

#include "diagrams/common/group_legends.hpp"
#include "diagrams/common/grouping.hpp"
#include "gui/message_dialog.hpp"
#include "gui/swatch_delegate.hpp"
#include "table/analysis_table.hpp"
#include "table/numbers.hpp"

#include <QAbstractTableModel>
#include <QClipboard>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace velaqua::gui {

namespace {

QString q(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QColor couleur(Rgb c) {
    return {c.r, c.g, c.b};
}

// The title the legend commands share: message 170, " 30 ", message 171.
QString titre_legendes() {
    return msg(170) + " 30 " + msg(171);
}

} // namespace

/// Rows 1..30 of the group style table as "Groupe", "Légende", "Fond", "Bord".
class GroupListModel : public QAbstractTableModel {
public:
    explicit GroupListModel(GroupStyleTable& styles, QObject* parent)
        : QAbstractTableModel(parent), styles_(styles) {}

    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : GroupStyleTable::nombre_groupes;
    }
    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : 4;
    }
    QVariant data(const QModelIndex& index, int role) const override {
        const GroupSlot& slot = styles_.slot(index.row() + 1);
        if (role == Qt::DisplayRole || role == Qt::EditRole) {
            if (index.column() == 0) {
                return q(slot.identifiant);
            }
            if (index.column() == 1) {
                return q(slot.legende);
            }
        }
        if (role == Qt::BackgroundRole && index.column() >= 2) {
            return couleur(index.column() == 2 ? slot.fond : slot.bord);
        }
        return {};
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (role != Qt::DisplayRole) {
            return {};
        }
        if (orientation == Qt::Vertical) {
            return section + 1;
        }
        // "Groupe", "Légende", "Fond", "Bord" in the user's language.
        static const int headers[] = {551, 552, 553, 554};
        return msg(headers[section]);
    }
    Qt::ItemFlags flags(const QModelIndex& index) const override {
        const Qt::ItemFlags base = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        return index.column() == 1 ? base | Qt::ItemIsEditable : base;
    }
    bool setData(const QModelIndex& index, const QVariant& value, int role) override {
        if (role != Qt::EditRole || index.column() != 1) {
            return false;
        }
        styles_.slot(index.row() + 1).legende = value.toString().toStdString();
        emit dataChanged(index, index);
        return true;
    }
    void recharger() {
        beginResetModel();
        endResetModel();
    }

private:
    GroupStyleTable& styles_;
};

GroupList::GroupList(AnalysisTable& table, GroupStyleTable& styles, GroupingState& etat,
                     std::function<int()> ligne_tableau, QWidget* parent)
    : QWidget(parent), table_(table), styles_(styles), etat_(etat),
      ligne_tableau_(std::move(ligne_tableau)), model_(new GroupListModel(styles, this)),
      view_(new QTableView), grouper_(new QPushButton("Grouper")), apercu_(new QPlainTextEdit) {
    setObjectName("liste_groupes");
    view_->setObjectName("groupes");
    view_->setModel(model_);
    view_->setSelectionBehavior(QAbstractItemView::SelectRows);
    view_->setSelectionMode(QAbstractItemView::SingleSelection);
    // The selected row keeps its colour swatches.
    view_->setItemDelegate(new SwatchDelegate({2, 3}, view_));
    view_->verticalHeader()->hide();
    // Lower rows on narrow screens, so that the 30 groups fit.
    const QScreen* screen = QGuiApplication::primaryScreen();
    view_->verticalHeader()->setMinimumSectionSize(12);
    view_->verticalHeader()->setDefaultSectionSize(
        screen && screen->geometry().width() < 1401 ? 15 : 19);
    const int widths[] = {44, 250, 30, 30};
    for (int column = 0; column < 4; ++column) {
        view_->setColumnWidth(column, widths[column]);
    }
    // The legend takes the room the column beside the table leaves; the others show their
    // header whole, in any language.
    view_->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    for (const int column : {0, 2, 3}) {
        view_->horizontalHeader()->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    }
    view_->setCurrentIndex(model_->index(0, 1));
    connect(view_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) { emit ligne_changee(current.row() + 1); });
    connect(model_, &QAbstractItemModel::dataChanged, this, &GroupList::legendes_changees);

    // The clipboard text shown beside the "Coller" question.
    apercu_->setObjectName("apercu_collage");
    apercu_->setParent(this, Qt::Tool | Qt::FramelessWindowHint);
    apercu_->setReadOnly(true);
    apercu_->setFixedWidth(480);

    struct Command {
        const char* caption;
        int message; ///< the caption in the user's language, when the table has it
        const char* name;
        void (GroupList::*slot)();
        const char* hint;
    };
    const Command commands[] = {
        {"Effacer", 292, "effacer_legendes", &GroupList::effacer,
         "à partir de la position courante"},
        {"Trier", 567, "trier_legendes", &GroupList::trier, ""},
        {"Coller", 37, "coller_legendes", &GroupList::coller,
         "Coller le contenu du presse-papier dans le tableau des Groupes"},
        {"Copier", 36, "copier_legendes", &GroupList::copier,
         "Récupérer la liste des groupes dans le presse-papier"},
        {"Nom/Libellé => Légende", 0, "noms_legendes", &GroupList::noms_vers_legendes, ""},
        {"Echantillons => Légende", 0, "echantillons_legendes",
         &GroupList::echantillons_vers_legendes, ""},
        {"=> 1..30", 0, "numeroter_groupes", &GroupList::numeroter, ""},
    };
    // Four short commands on the first line, the longer ones two by two below.
    auto* buttons = new QGridLayout;
    buttons->setSpacing(3);
    int place = 0;
    for (const Command& command : commands) {
        auto* b = new QPushButton(QString::fromUtf8(command.caption));
        b->setObjectName(command.name);
        b->setToolTip(QString::fromUtf8(command.hint));
        if (command.message > 0) {
            legendes_.emplace_back(b, command.message);
        }
        connect(b, &QPushButton::clicked, this, command.slot);
        if (place < 4) {
            buttons->addWidget(b, 0, place);
        } else {
            buttons->addWidget(b, 1 + (place - 4) / 2, (place - 4) % 2 * 2, 1, 2);
        }
        ++place;
    }
    grouper_->setObjectName("grouper");
    grouper_->setCheckable(true);
    connect(grouper_, &QPushButton::toggled, this, &GroupList::grouper);
    buttons->addWidget(grouper_, 2, 2, 1, 2);
    legendes_.emplace_back(grouper_, 77);
    appliquer_textes();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(buttons);
    layout->addWidget(view_, 1);
}

int GroupList::ligne_courante() const {
    const QModelIndex current = view_->currentIndex();
    return current.isValid() ? current.row() + 1 : 1;
}

void GroupList::selectionner(int groupe) {
    if (groupe >= 1 && groupe <= GroupStyleTable::nombre_groupes && groupe != ligne_courante()) {
        view_->setCurrentIndex(model_->index(groupe - 1, 1));
    }
}

void GroupList::rafraichir() {
    const int row = ligne_courante();
    model_->recharger();
    view_->setCurrentIndex(model_->index(row - 1, 1));
}

void GroupList::set_grouper(bool shown) {
    grouper_->setChecked(shown);
}

void GroupList::effacer() {
    if (message_dialogue(msg(170), "ONE", msg(813), msg(134), msg(292)) != 'O') {
        return;
    }
    effacer_legendes(styles_, ligne_courante());
    rafraichir();
    emit legendes_changees();
}

void GroupList::trier() {
    if (message_dialogue("Trier", "ON", msg(936) + " ?") != 'O') {
        return;
    }
    trier_legendes(styles_, ligne_courante());
    rafraichir();
    emit legendes_changees();
}

void GroupList::coller() {
    const QString text = QGuiApplication::clipboard()->text();
    apercu_->setPlainText(text);
    // Beside the question, aligned with its bottom, once the dialog has placed itself.
    QTimer::singleShot(0, this, [this] {
        const QRect dialog = dialogue().frameGeometry();
        apercu_->setFixedHeight(std::max(dialog.height(), 300));
        apercu_->move(dialog.right() + 1, dialog.bottom() - apercu_->height() + 1);
        apercu_->show();
    });
    const char answer = message_dialogue(
        " Récupérer la liste des groupes du presse-papier", "ONE",
        " DEBUT DU COLLAGE à PARTIR DU GROUPE COURANT.\n\n Vérifier la cohérence...", msg(287),
        msg(286));
    apercu_->hide();
    if (answer != 'O') {
        return;
    }
    coller_legendes(styles_, ligne_courante(), text.toStdString());
    rafraichir();
    emit legendes_changees();
}

void GroupList::copier() {
    QString text;
    for (const std::string& line : copier_legendes(styles_)) {
        text += q(line) + "\n";
    }
    QGuiApplication::clipboard()->setText(text);
    message_dialogue("Copier", "K", "le tableau des groupes est copié dans le presse-papier");
    emit legendes_changees();
}

void GroupList::noms_vers_legendes() {
    const char answer =
        message_dialogue(titre_legendes(), "ONE", msg(172) + "\r\r" + msg(173) + " 30 " + msg(174),
                         "Libellés", "Noms");
    if (answer == 'E') {
        return;
    }
    velaqua::noms_vers_legendes(table_, styles_,
                                answer == 'O' ? CleGroupement::noms : CleGroupement::libelles);
    rafraichir();
    emit table_changee();
    emit legendes_changees();
}

void GroupList::echantillons_vers_legendes() {
    MessageDialog& dialog = dialogue();
    dialog.libeller_saisies(msg(937), msg(1109), msg(1110));
    dialog.saisie_modulo()->setText("2");
    dialog.saisie_caracteres()->setText("0");
    dialog.afficher_saisies(true);
    const char answer =
        message_dialogue(titre_legendes(), "ONE", msg(172) + "\r\r" + msg(867), "Libellés", "Noms");
    const int minimum = lire_entier(dialog.saisie_modulo()->text().toStdString());
    const int caracteres = lire_entier(dialog.saisie_caracteres()->text().toStdString());
    dialog.afficher_saisies(false);
    dialog.libeller_saisies("modulo", "sur", "caractères");
    dialog.saisie_modulo()->setText("20");
    if (answer == 'E') {
        return;
    }
    etat_.noter_legendes(styles_);
    const LegendesEchantillons result = velaqua::echantillons_vers_legendes(
        table_, styles_, answer == 'O' ? CleGroupement::noms : CleGroupement::libelles, minimum,
        caracteres, ligne_courante());
    rafraichir();
    emit legendes_changees();
    message_dialogue(titre_legendes(), "K", q(result.message));
    // The next step is the assignment: the grouping panel comes up.
    set_grouper(true);
}

void GroupList::numeroter() {
    const int j = legendes_non_vides(styles_);
    MessageDialog& dialog = dialogue();
    dialog.libeller_saisies(msg(721), {}, {});
    dialog.saisie_modulo()->setText(QString::number(j));
    dialog.afficher_saisies(true);
    const char answer = message_dialogue(
        msg(170), "ONE", msg(688) + "\r\r" + msg(689) + " " + QString::number(j) + " ?", msg(134),
        msg(139));
    const int chosen = lire_entier(dialog.saisie_modulo()->text().toStdString());
    dialog.afficher_saisies(false);
    dialog.libeller_saisies("modulo", "sur", "caractères");
    dialog.saisie_modulo()->setText("20");
    if (answer != 'O') {
        return;
    }
    if (numeroter_groupes(table_, styles_, ligne_tableau_(), chosen) > 0) {
        emit table_changee();
    }
}

void GroupList::appliquer_textes() {
    for (const auto& [button, n] : legendes_) {
        button->setText(msg(n));
    }
    emit model_->headerDataChanged(Qt::Horizontal, 0, 3);
}

} // namespace velaqua::gui
