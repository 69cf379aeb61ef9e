// The main window's display commands (simplified or advanced controls, the table alone,
// navigation), its calculation options row, the help lines and the about box.
#include "base/paths.hpp"
#include "gui/frozen_table_view.hpp"
#include "gui/help_area.hpp"
#include "gui/main_window.hpp"
#include "gui/message_dialog.hpp"
#include "gui/text_viewer.hpp"
#include "io/calculation_settings.hpp"
#include "io/settings.hpp"
#include "table/numbers.hpp"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QDialog>
#include <QDir>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QStatusBar>
#include <QVBoxLayout>

namespace velaqua::gui {

namespace {

const char* const propriete_aide = "velaqua_aide";

QPushButton* bouton_navigation(const char* name) {
    auto* b = new QPushButton;
    b->setObjectName(name);
    b->setStyleSheet("QPushButton { background: rgb(243, 227, 195); padding: 3px 6px; }");
    return b;
}

// The activity models and HCO3 choices, in the order of their enumerations.
constexpr const char* modeles[] = {"WATEQ Debye-Hückel", "Debye-Hückel simple", "Debye-Hückel",
                                   "Güntelberg", "Davies"};
// The HCO3 choices as message numbers, 0 for a formula that reads the same in every language.
constexpr int choix_hco3[] = {0, 2263, 2264, 0, 2265};
constexpr const char* formules_hco3[] = {"HCO3 = H+", "", "", "HCO3 = 0", ""};
constexpr int message_speciation = 2260;
constexpr int message_ions_libres = 2261;
constexpr int message_association_ions = 2262;
constexpr int message_aide_speciation = 2270;
constexpr int message_fermer = 2269;

/// Sets the items of a drop-down, keeping the current one.
void set_items(QComboBox* box, const QStringList& items) {
    for (int k = 0; k < items.size(); ++k) {
        if (k < box->count()) {
            box->setItemText(k, items[k]);
        } else {
            box->addItem(items[k]);
        }
    }
}

} // namespace

QLayout* MainWindow::construire_options_calcul() {
    auto* row = new QHBoxLayout;
    auto* recalcule = legende(new QPushButton, 53);
    recalcule->setObjectName("calculer");
    recalcule->setStyleSheet("QPushButton { background: rgb(243, 227, 195); padding: 3px 8px; }");
    connect(recalcule, &QPushButton::clicked, this, &MainWindow::calculer);
    aide_sur(recalcule, {270});
    row->addWidget(recalcule);
    avec_h_ = legende(new QCheckBox, 54);
    avec_h_->setObjectName("avec_h");
    avec_h_->setChecked(true);
    sans_h_ = legende(new QCheckBox, 55);
    sans_h_->setObjectName("sans_h");
    aide_sur(avec_h_, {271});
    aide_sur(sans_h_, {272});
    connect(avec_h_, &QCheckBox::clicked, this, [this] { choix_balance(true); });
    connect(sans_h_, &QCheckBox::clicked, this, [this] { choix_balance(false); });
    row->addWidget(avec_h_);
    row->addWidget(sans_h_);
    row->addSpacing(8);

    row->addWidget(avance(legende(new QLabel, 56)));
    approximation_ = avance(new QComboBox);
    approximation_->setObjectName("approximation");
    for (const char* model : modeles) {
        approximation_->addItem(model);
    }
    connect(approximation_, &QComboBox::currentIndexChanged, this, [this] {
        aide_->set_lignes(aide_approximation(), QCursor::pos());
        calculer();
    });
    row->addWidget(approximation_);

    row->addWidget(avance(legende(new QLabel, 57)));
    temperature_defaut_ = avance(new QLineEdit("25"));
    temperature_defaut_->setObjectName("temperature_defaut");
    temperature_defaut_->setMaximumWidth(50);
    connect(temperature_defaut_, &QLineEdit::returnPressed, this, &MainWindow::calculer);
    row->addWidget(temperature_defaut_);

    row->addWidget(avance(legende(new QLabel, 249)));
    hco3_ = avance(new QComboBox);
    hco3_->setObjectName("choix_hco3");
    appliquer_textes_choix();
    hco3_->setCurrentIndex(static_cast<int>(ChoixHco3::ne_pas_modifier));
    // The longest choice must not widen the window; the list shows it in full.
    hco3_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    hco3_->setMinimumContentsLength(16);
    connect(hco3_, &QComboBox::activated, this, &MainWindow::choix_hco3_change);
    row->addWidget(hco3_);
    row->addSpacing(8);
    row->addStretch(1);
    // The pass summary is long: it goes to the status bar, where it has the window's width.
    statut_calcul_ = new QLabel;
    statut_calcul_->setObjectName("statut_calcul");
    statut_calcul_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    statusBar()->addWidget(statut_calcul_, 1);
    return row;
}

QHBoxLayout* MainWindow::construire_navigation() {
    auto* row = new QHBoxLayout;
    row->addWidget(avance(legende(new QLabel, 253)));
    const std::tuple<const char*, int, Navigation> buttons[] = {
        {"nav_debut", 254, Navigation::debut},     {"nav_gauche", 0, Navigation::gauche},
        {"nav_cations", 256, Navigation::cations}, {"nav_anions", 257, Navigation::anions},
        {"nav_droite", 0, Navigation::droite},     {"nav_fin", 255, Navigation::fin}};
    for (const auto& [name, n, command] : buttons) {
        QPushButton* b = avance(bouton_navigation(name));
        if (n > 0) {
            legende(b, n);
        } else {
            b->setText(command == Navigation::gauche ? "<" : ">");
        }
        connect(b, &QPushButton::clicked, this, [this, command = command] { naviguer(command); });
        row->addWidget(b);
    }
    return row;
}

CalculationOptions MainWindow::options_calcul() const {
    CalculationOptions options = options_depuis_parametres(parametres_);
    options.mode_balance = sans_h_->isChecked() ? ModeBalance::sans_h : ModeBalance::avec_h;
    options.modele = static_cast<ModeleActivite>(approximation_->currentIndex());
    options.choix_hco3 = static_cast<ChoixHco3>(hco3_->currentIndex());
    const std::string temperature = temperature_defaut_->text().toStdString();
    options.temperature_defaut = est_nombre(temperature) ? lire_nombre(temperature) : 25.0;
    // Every pass of the desktop program draws fresh BCa noise.
    options.graine = static_cast<std::uint64_t>(QDateTime::currentMSecsSinceEpoch());
    return options;
}

void MainWindow::construire_choix_speciation(QBoxLayout* row) {
    // The items say what they choose; the caption goes to the tooltip, where the row has no
    // room left at 1366 pixels.
    speciation_ = avance(new QComboBox);
    speciation_->setObjectName("speciation");
    aide_sur(speciation_, {message_aide_speciation});
    appliquer_textes_choix();
    speciation_->setCurrentIndex(static_cast<int>(modele_speciation(parametres_.speciation)));
    connect(speciation_, &QComboBox::activated, this, [this](int index) {
        parametres_.speciation =
            std::string(index == 1 ? texte_association_ions : texte_ions_libres);
        calculer();
    });
    row->addWidget(speciation_);
}

void MainWindow::appliquer_textes_choix() {
    if (hco3_ != nullptr) {
        QStringList items;
        for (std::size_t k = 0; k < std::size(choix_hco3); ++k) {
            items << (choix_hco3[k] == 0 ? QString(formules_hco3[k]) : msg(choix_hco3[k]));
        }
        set_items(hco3_, items);
    }
    if (speciation_ != nullptr) {
        set_items(speciation_, {msg(message_ions_libres), msg(message_association_ions)});
        speciation_->setToolTip(msg(message_speciation));
    }
}

void MainWindow::choix_balance(bool avec_h) {
    avec_h_->setChecked(avec_h);
    sans_h_->setChecked(!avec_h);
    calculer();
}

void MainWindow::choix_hco3_change() {
    avec_h_->setChecked(true);
    sans_h_->setChecked(false);
    calculer();
}

void MainWindow::appliquer_affichage(bool simplifie) {
    parametres_.options_minimum = simplifie;
    (simplifie ? simplifie_ : avance_)->setChecked(true);
    for (const QPointer<QWidget>& widget : avances_) {
        if (widget) {
            widget->setVisible(!simplifie);
        }
    }
    if (simplifie) {
        ne_pas_vider_groupe_->setChecked(true);
    }
}

void MainWindow::set_grand_tableau(bool grand) {
    grand_tableau_->setChecked(grand);
    commandes_->setVisible(!grand);
}

void MainWindow::naviguer(Navigation commande) {
    const int first = grid_->premiere_colonne_defilante();
    const int column =
        colonne_apres_navigation(table_, commande, std::max(first, 0), grid_->colonnes_figees());
    // Moving the current cell scrolls it into view; the column is then put first.
    aller_a(std::max(ligne_courante(), 1), column);
    grid_->montrer_en_premier(column);
}

bool MainWindow::zoom_molette() const {
    return zoom_molette_->isChecked();
}

void MainWindow::set_aide_flottante(bool on) {
    parametres_.aide_flottante = on;
    aide_flottante_->setChecked(on);
    aide_->set_flottante(on);
}

void MainWindow::aide_sur(QWidget* widget, std::vector<int> messages) {
    widget->setProperty(propriete_aide,
                        QVariant::fromValue(QList<int>(messages.begin(), messages.end())));
    widget->installEventFilter(this);
}

ContexteAide MainWindow::contexte_aide() const {
    ContexteAide contexte;
    contexte.groupe_code = std::to_string(groupe_selectionne());
    contexte.groupe_legende = styles_.slot(groupe_selectionne()).legende;
    contexte.tds_sans_sio2 = parametres_.TDS_sans_SiO2;
    contexte.temperature_defaut = temperature_defaut_->text().toStdString();
    contexte.tritium_c0 = nombre_texte(parametres_.tritium_C0);
    contexte.log_k25 = [this](std::string_view name) { return texte_log_k25(constantes_, name); };
    return contexte;
}

void MainWindow::aide_sous_pointeur(QObject* object, QEvent* event) {
    if (event->type() != QEvent::MouseMove && event->type() != QEvent::Enter) {
        return;
    }
    const QPoint global = QCursor::pos();
    if (object == grid_->viewport() || object == grid_->vue_figee()->viewport()) {
        if (event->type() != QEvent::MouseMove) {
            return;
        }
        const auto* view = static_cast<QWidget*>(object)->parentWidget();
        const int column = static_cast<const QTableView*>(view)->columnAt(
            static_cast<QMouseEvent*>(event)->position().toPoint().x());
        aide_->set_lignes(aide_colonne(table_, column, contexte_aide()), global);
        return;
    }
    if (object == approximation_) {
        aide_->set_lignes(aide_approximation(), global);
        return;
    }
    if (auto* widget = qobject_cast<QWidget*>(object)) {
        const QVariant messages = widget->property(propriete_aide);
        if (messages.isValid()) {
            LignesAide lines;
            const auto numbers = messages.value<QList<int>>();
            for (qsizetype i = 0; i < numbers.size() && i < 3; ++i) {
                lines[static_cast<std::size_t>(i)] = msg(numbers[i]).toStdString();
            }
            aide_->set_lignes(lines, global);
            return;
        }
    }
    // The bare window clears the lines.
    if (object == defilement_->widget()) {
        aide_->set_lignes({}, global);
    }
}

void MainWindow::a_propos() {
    QDialog box(this);
    box.setObjectName("a_propos");
    box.setWindowTitle(msg(96));
    box.move(300, 50);
    box.setStyleSheet("QDialog { background: rgb(100, 206, 164); }");
    auto* layout = new QVBoxLayout(&box);
    layout->addWidget(
        new QLabel(QStringLiteral("   V  e  l  a  q  u  a     ( v " VELAQUA_VERSION " )    ")));
    auto* temporary = new QLabel("rep. tmp = " + QDir::tempPath());
    temporary->setObjectName("repertoire_temporaire");
    layout->addWidget(temporary);
    auto* data_folder = new QLabel(QString::fromStdString(repertoire_programme().string()));
    data_folder->setObjectName("repertoire_donnees");
    layout->addWidget(data_folder);
    auto* fermer = new QPushButton(msg(message_fermer));
    fermer->setObjectName("fermer");
    connect(fermer, &QPushButton::clicked, &box, &QDialog::accept);
    layout->addWidget(fermer);
    box.exec();
}

void MainWindow::editer_parametres() {
    const std::filesystem::path file = chemin_parametres();
    ouvrir_document(QString::fromStdString(file.string()));
    // Read again at once: what the editor saves takes effect at the next reading.
    const Parametres lus = lire_parametres(file);
    parametres_.coef_085_TDS_EC = lus.coef_085_TDS_EC;
    parametres_.limite_correction_TDS = lus.limite_correction_TDS;
    parametres_.balance_limite_correction = lus.balance_limite_correction;
    parametres_.floutage_gaussien = lus.floutage_gaussien;
    parametres_.floutage_balance = lus.floutage_balance;
    parametres_.tritium_C0 = lus.tritium_C0;
    parametres_.demi_vie_3H = lus.demi_vie_3H;
    parametres_.n_col_lointaine = lus.n_col_lointaine;
}

} // namespace velaqua::gui
