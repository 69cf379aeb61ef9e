/*
 * Shows the shared grouping state's options and runs its three actions. The constructor loads the
 * widgets from etat_.options, and lire_options writes them back just before a run. traiter,
 * annuler and desaffecter_tout each ask through message_dialogue and then pass the work to
 * GroupingState on the analysis table. Each action that runs emits table_changee, and annuler also
 * emits legendes_changees. The close button only emits fermer; the panel does not hide itself.
 */
#include "gui/grouping_panel.hpp"

#include "diagrams/common/grouping.hpp"
#include "gui/message_dialog.hpp"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace velaqua::gui {

GroupingPanel::GroupingPanel(AnalysisTable& table, GroupStyleTable& styles, GroupingState& etat,
                             QWidget* parent)
    : QFrame(parent), table_(table), styles_(styles), etat_(etat),
      libelles_(new QRadioButton("Libellés")), majuscules_(new QCheckBox("majuscule = minuscule")),
      comparaison_(new QComboBox), cible_(new QComboBox) {
    setObjectName("panneau_groupement");
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);

    auto* noms = new QRadioButton("Noms");
    noms->setObjectName("cle_noms");
    libelles_->setObjectName("cle_libelles");
    // The button group makes the two radio buttons exclusive; it is parented to the panel.
    auto* keys = new QButtonGroup(this);
    keys->addButton(noms);
    keys->addButton(libelles_);
    majuscules_->setObjectName("majuscule_minuscule");
    comparaison_->setObjectName("comparaison");
    // lire_options casts the list index straight to Comparaison, so this order must follow that
    // enum's values. The same holds for cible_ and Cible.
    comparaison_->addItems({"égalité complète", "égalité partielle du début",
                            "légende du groupe inclu dans le nom/libellé"});
    cible_->setObjectName("cible");
    cible_->addItems({"tous les échantillons", "non affectés à un groupe"});
    // The long choices must not widen the column beside the table.
    for (QComboBox* box : {comparaison_, cible_}) {
        box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        // Each box asks for room for 18 characters, however long its items are.
        box->setMinimumContentsLength(18);
    }

    const GroupingOptions& options = etat_.options;
    (options.cle == CleGroupement::libelles ? libelles_ : noms)->setChecked(true);
    majuscules_->setChecked(options.majuscule_egale_minuscule);
    comparaison_->setCurrentIndex(static_cast<int>(options.comparaison));
    cible_->setCurrentIndex(static_cast<int>(options.cible));

    auto* traiter = new QPushButton("Traiter ");
    traiter->setObjectName("traiter");
    connect(traiter, &QPushButton::clicked, this, &GroupingPanel::traiter);
    auto* annuler = new QPushButton("Annuler la dernière modification");
    annuler->setObjectName("annuler_groupement");
    connect(annuler, &QPushButton::clicked, this, &GroupingPanel::annuler);
    auto* vider = new QPushButton("désaffecter tout (groupe=vide)");
    vider->setObjectName("desaffecter_tout");
    connect(vider, &QPushButton::clicked, this, &GroupingPanel::desaffecter_tout);
    auto* close = new QPushButton("X");
    close->setObjectName("fermer_groupement");
    close->setFixedWidth(28);
    connect(close, &QPushButton::clicked, this, &GroupingPanel::fermer);

    auto* title = new QLabel("Grouper les échantillons");
    title->setStyleSheet("font-weight: bold;");
    auto* layout = new QGridLayout(this);
    layout->addWidget(title, 0, 0, 1, 2);
    layout->addWidget(close, 0, 2, Qt::AlignRight);
    layout->addWidget(new QLabel("( à partir des légendes des groupes )"), 1, 0, 1, 3);
    auto* multiples = new QLabel("légendes multiples séparées par la virgule ex: D, B,A");
    multiples->setWordWrap(true);
    layout->addWidget(multiples, 2, 0, 1, 3);
    layout->addWidget(new QLabel("en fonction des..."), 3, 0);
    layout->addWidget(noms, 3, 1);
    layout->addWidget(libelles_, 3, 2);
    layout->addWidget(majuscules_, 4, 0, 1, 3);
    layout->addWidget(new QLabel("comparaison"), 5, 0);
    layout->addWidget(comparaison_, 5, 1, 1, 2);
    layout->addWidget(new QLabel("cible "), 6, 0);
    layout->addWidget(cible_, 6, 1, 1, 2);
    layout->addWidget(traiter, 7, 0);
    layout->addWidget(annuler, 7, 1, 1, 2);
    layout->addWidget(vider, 8, 0, 1, 3);
}

void GroupingPanel::lire_options() {
    GroupingOptions& options = etat_.options;
    // Only the "Libellés" button is read; when it is unchecked, the key is the names.
    options.cle = libelles_->isChecked() ? CleGroupement::libelles : CleGroupement::noms;
    options.majuscule_egale_minuscule = majuscules_->isChecked();
    options.comparaison = static_cast<Comparaison>(comparaison_->currentIndex());
    options.cible = static_cast<Cible>(cible_->currentIndex());
}

void GroupingPanel::traiter() {
    // The options are stored before the question, so they are kept even when the user cancels.
    lire_options();
    const char answer = message_dialogue(
        "Traiter ", "ON", msg(1119) + "\n\n" + msg(1120) + "\n\n" + msg(1121) + "\n");
    // 'E' cancels. Any other answer runs the grouping, with the flag true only for 'O'.
    if (answer == 'E') {
        return;
    }
    const GroupingResult result = etat_.traiter(table_, styles_, answer == 'O');
    emit table_changee();
    message_dialogue("Traiter ", "K", QString::fromStdString(texte_resultat(result)));
}

void GroupingPanel::annuler() {
    // With nothing to undo, the user is told so and nothing changes.
    if (!etat_.peut_annuler()) {
        message_dialogue(msg(1135), "K", msg(1134));
        return;
    }
    if (message_dialogue(msg(1135), "ONE", msg(1135) + " ?") != 'O') {
        return;
    }
    // The style table is passed as well, so legends can be restored too, hence the extra signal.
    etat_.annuler(table_, styles_);
    emit table_changee();
    emit legendes_changees();
}

void GroupingPanel::desaffecter_tout() {
    if (message_dialogue(msg(1136), "ONE", msg(1137) + "\n\n continuer ?", msg(287), msg(286)) !=
        'O') {
        return;
    }
    // Only the analysis table is touched; the styles stay as they are.
    etat_.desaffecter_tout(table_);
    emit table_changee();
}

} // namespace velaqua::gui
