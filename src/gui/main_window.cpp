#include "gui/main_window.hpp"

#include "base/diagnostics.hpp"
#include "base/paths.hpp"
#include "chem/constants_database.hpp"
#include "diagrams/registry.hpp"
#include "gui/analysis_table_model.hpp"
#include "gui/cell_delegate.hpp"
#include "gui/constants_window.hpp"
#include "gui/desktop.hpp"
#include "gui/diagram_window.hpp"
#include "gui/diagram_windows.hpp"
#include "gui/exchange_menu.hpp"
#include "gui/export_panel.hpp"
#include "gui/frozen_table_view.hpp"
#include "gui/group_list.hpp"
#include "gui/help_area.hpp"
#include "gui/message_dialog.hpp"
#include "gui/phreeqc_menu.hpp"
#include "gui/screen_fit.hpp"
#include "gui/statistics_menu.hpp"
#include "gui/text_viewer.hpp"
#include "io/language.hpp"
#include "table/decimal_separator.hpp"
#include "table/editing/flags.hpp"
#include "table/editing/toggle.hpp"
#include "table/standard_columns.hpp"

#include <QActionGroup>
#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QDockWidget>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>

namespace velaqua::gui {

namespace {

constexpr int message_step_entry = 1812;
constexpr int message_xy_presets = 2266;
constexpr int message_constants_window = 2267;
constexpr int message_step_insertion = 1813;
constexpr int message_step_deletion = 1814;
constexpr int message_step_sort = 1815;
constexpr int message_title = 260;

const QString titre_version =
    QStringLiteral("   V  e  l  a  q  u  a     ( v " VELAQUA_VERSION " )    ");

QPushButton* bouton(const char* name) {
    auto* b = new QPushButton;
    b->setObjectName(name);
    b->setStyleSheet("QPushButton { background: rgb(243, 227, 195); padding: 3px 8px; }");
    return b;
}

QString q(std::string_view text) {
    return QString::fromStdString(std::string(text));
}

// Controls of a diagram are named after its export name in lower case ("piper").
std::string nom_objet(std::string_view nom) {
    std::string out(nom);
    for (char& c : out) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return out;
}

// Sets the visible text of whichever kind of control carries a caption.
void appliquer_legende(QObject* object, const QString& text) {
    if (auto* action = qobject_cast<QAction*>(object)) {
        action->setText(text);
    } else if (auto* menu = qobject_cast<QMenu*>(object)) {
        menu->setTitle(text);
    } else if (auto* button = qobject_cast<QAbstractButton*>(object)) {
        button->setText(text);
    } else if (auto* label = qobject_cast<QLabel*>(object)) {
        label->setText(text);
    } else if (auto* dock = qobject_cast<QDockWidget*>(object)) {
        dock->setWindowTitle(text);
    }
}

} // namespace

MainWindow::MainWindow(Parametres parametres, QWidget* parent)
    : QMainWindow(parent), session_(std::move(parametres)), parametres_(session_.settings()),
      workspace_(session_.workspace()), table_(session_.table()), especes_(session_.species()),
      constantes_(session_.constants()), styles_(session_.styles()),
      positions_(session_.positions()), schoeller_(session_.schoeller()), stiff_(session_.stiff()),
      masse_molaire_(
          [this](std::string_view header) { return especes_.valeur_espece('M', header); }),
      model_(new AnalysisTableModel(table_, masse_molaire_, this)),
      delegate_(new CellDelegate(table_, couleur_groupe(), this)), grid_(new FrozenTableView) {
    setObjectName("fenetre_principale");
    setWindowTitle(titre_version);

    grid_->setObjectName("tableau");
    grid_->setModel(model_);
    grid_->set_delegates(delegate_, new CellDelegate(table_, couleur_groupe(), this));
    grid_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    grid_->setStyleSheet("QTableView { background: rgb(184, 252, 240); }");
    grid_->verticalHeader()->setDefaultSectionSize(17);
    grid_->verticalHeader()->hide();
    grid_->horizontalHeader()->setDefaultSectionSize(52);
    const std::pair<const char*, int> widths[] = {{"n", 32},    {"Nom", 120},   {"Libellé", 120},
                                                  {"Date", 74}, {"Groupe", 48}, {"Schoeller", 60},
                                                  {"cCALC", 60}};
    for (const auto& [header, width] : widths) {
        if (const int c = table_.find_column(header); c >= 0) {
            grid_->setColumnWidth(c, width);
        }
    }
    grid_->installEventFilter(this);
    grid_->vue_figee()->installEventFilter(this);
    connect(grid_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &MainWindow::cellule_courante_changee);
    connect(grid_, &QTableView::doubleClicked, this, &MainWindow::double_clic);
    for (QTableView* view : {static_cast<QTableView*>(grid_), grid_->vue_figee()}) {
        view->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(view, &QWidget::customContextMenuRequested, this,
                [this, view](const QPoint& at) { clic_droit(view->indexAt(at)); });
    }
    connect(grid_->horizontalHeader(), &QHeaderView::sectionDoubleClicked, this,
            &MainWindow::double_clic_entete);
    connect(model_, &AnalysisTableModel::modifiee, this, [this](int row, int column) {
        Diagnostics diagnostics;
        {
            DiagnosticScope scope(diagnostics);
            recalculer_analyse(row, column);
        }
        session_.record_change(msg(message_step_entry).toStdString());
        af_nb_analyse();
        grid_->viewport()->update();
        signaler(diagnostics, "Calculer");
    });

    diagrammes_ = new DiagramWindows(
        DiagramContext{
            {&table_, &styles_, &positions_, &especes_, &constantes_}, &workspace_, &parametres_},
        registre_diagrammes(), this);
    connect(diagrammes_, &DiagramWindows::fenetre_creee, this,
            [this](DiagramWindow* window, const DiagramEntry& entry) {
                connecter_fenetre(window, entry);
            });
    connect(&signaux_, &SessionSignals::saving, diagrammes_, &DiagramWindows::enregistrer_reglages);
    // An edit of the style grid of a diagram: the table's "Groupe" cells and the group list
    // show the new colours, and the data is modified.
    connect(diagrammes_, &DiagramWindows::styles_modifies, this, [this] {
        session_.set_modified(true);
        liste_groupes_->rafraichir();
        grid_->viewport()->update();
    });
    connect(&signaux_, &SessionSignals::changed, this, [this](SessionPart part) {
        if (part == SessionPart::settings) {
            diagrammes_->restaurer_reglages();
            titre_->setText(q(workspace_.settings.piper.titre2));
        }
    });
    construire_menus();
    auto* central = new QWidget;
    central->setObjectName("centre");
    central->setAutoFillBackground(true);
    QPalette palette = central->palette();
    QLinearGradient gradient(0, 0, 0, 1);
    gradient.setCoordinateMode(QGradient::ObjectMode);
    gradient.setColorAt(0, QColor(133, 242, 248));
    gradient.setColorAt(1, QColor(21, 95, 185));
    palette.setBrush(QPalette::Window, gradient);
    central->setPalette(palette);
    central->setMouseTracking(true);
    central->installEventFilter(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(10, 6, 10, 6);
    commandes_ = construire_commandes();
    layout->addWidget(commandes_);
    layout->addWidget(grid_, 1);
    aide_ = new HelpArea(this);
    layout->addWidget(aide_);
    // Small screens scroll the whole window rather than squeezing the panels.
    defilement_ = new QScrollArea;
    defilement_->setObjectName("defilement");
    defilement_->setWidgetResizable(true);
    defilement_->setFrameShape(QFrame::NoFrame);
    defilement_->setWidget(central);
    setCentralWidget(defilement_);
    for (QWidget* view : {grid_->viewport(), grid_->vue_figee()->viewport()}) {
        view->setMouseTracking(true);
        view->installEventFilter(this);
    }
    construire_groupes();
    construire_menu_edition();
    suivre_largeurs();
    ajuster_largeurs();

    appliquer_mode(false);
    cocher_langue();
    appliquer_textes();
    appliquer_affichage(parametres_.options_minimum);
    set_aide_flottante(parametres_.aide_flottante);
    recents_ = charger_fichiers_recents();
    construire_recents();

    // Usable on a 1366 x 768 screen with its frame; at most 1920 x 1080 on a large one.
    ajuster_a_l_ecran(this, QSize(1920, 1080));
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        // On a very low screen the panels keep their height and the window scrolls instead.
        if (screen->geometry().height() <= 660) {
            defilement_->widget()->setMinimumHeight(660);
        }
    }
}

MainWindow::~MainWindow() {
    // The views read the table while they are torn down: remove them before the table goes.
    termine_ = true;
    delete takeCentralWidget();
    delete model_;
}

CouleurGroupe MainWindow::couleur_groupe() const {
    return [this](int groupe) { return styles_.slot(groupe).fond; };
}

void MainWindow::construire_menus() {
    QMenu* fichier = legende(menuBar()->addMenu(QString()), 4);
    legende(fichier->addAction(QString(), this, [this] { lire_fichier(true); }), 5);
    legende(fichier->addAction(QString(), this, [this] { lire_fichier(false); }), 6);
    legende(fichier->addAction(QString(), this, &MainWindow::enregistrer), 7);
    ouvrir_classeur_ =
        legende(fichier->addAction(QString(), this, &MainWindow::ouvrir_classeurs), 19);
    construire_menu_modeles(fichier);
    ajouter_commandes_echanges(*this, fichier);
    rouvrir_ = legende(fichier->addMenu(QString()), 8);
    fichier->addSeparator();
    QAction* quitter = legende(fichier->addAction(QString(), this, &MainWindow::sortie), 10);
    quitter->setShortcut(Qt::Key_F12);

    QMenu* options = legende(menuBar()->addMenu(QString()), 12);
    options->setObjectName("menu_options");
    QMenu* affichage = legende(options->addMenu(QString()), 13);
    auto* display = new QActionGroup(this);
    simplifie_ = legende(affichage->addAction(QString()), 14);
    simplifie_->setObjectName("affichage_simplifie");
    avance_ = legende(affichage->addAction(QString()), 15);
    avance_->setObjectName("affichage_avance");
    for (QAction* action : {simplifie_, avance_}) {
        action->setCheckable(true);
        display->addAction(action);
    }
    connect(simplifie_, &QAction::triggered, this, [this] { appliquer_affichage(true); });
    connect(avance_, &QAction::triggered, this, [this] { appliquer_affichage(false); });
    const auto toggle = [&](int n, const char* name, bool on, auto slot) {
        QAction* action = legende(options->addAction(QString()), n);
        action->setObjectName(name);
        action->setCheckable(true);
        action->setChecked(on);
        connect(action, &QAction::toggled, this, slot);
        return action;
    };
    grand_tableau_ = toggle(16, "grand_tableau", false, [this](bool on) { set_grand_tableau(on); });
    barres_ = toggle(33, "barres_defilement", true, [this](bool on) {
        const auto policy = on ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff;
        defilement_->setHorizontalScrollBarPolicy(policy);
        defilement_->setVerticalScrollBarPolicy(policy);
    });
    zoom_molette_ =
        toggle(34, "zoom_molette", false, [this](bool on) { diagrammes_->set_zoom_molette(on); });
    aide_flottante_ = toggle(28, "aide_flottante", parametres_.aide_flottante,
                             [this](bool on) { set_aide_flottante(on); });
    options->addSeparator();
    ne_pas_vider_groupe_ = toggle(29, "ne_pas_vider_groupe", parametres_.ne_pas_vider_groupe,
                                  [this](bool on) { parametres_.ne_pas_vider_groupe = on; });
    facteur_concentration_ =
        toggle(30, "facteur_concentration", parametres_.calcul_facteur_concentration,
               [this](bool on) { parametres_.calcul_facteur_concentration = on; });
    tds_sans_sio2_ = toggle(31, "tds_sans_sio2", parametres_.TDS_sans_SiO2,
                            [this](bool on) { parametres_.TDS_sans_SiO2 = on; });
    legende(options->addAction(QString(), this, &MainWindow::editer_parametres), 32);
    options->addSeparator();
    construire_menu_tableur(options);
    options->addSeparator();
    quitter_sans_confirmation_ = toggle(27, "quitter_sans_confirmation", parametres_.quit_direct,
                                        [this](bool on) { parametres_.quit_direct = on; });

    QMenu* langue = legende(menuBar()->addMenu(QString()), 43);
    langue->setObjectName("menu_langue");
    langues_ = new QActionGroup(this);
    const std::tuple<int, const char*, std::string_view> standard[] = {
        {44, "langue_fr", langue_francais},
        {45, "langue_en", langue_anglais},
        {46, "langue_de", langue_allemand},
        {49, "langue_es", langue_portugais}};
    for (const auto& [n, name, file] : standard) {
        QAction* action = legende(langue->addAction(QString()), n);
        action->setObjectName(name);
        action->setCheckable(true);
        action->setData(q(file));
        langues_->addAction(action);
        connect(action, &QAction::triggered, this,
                [this, file = q(file)] { choisir_langue(file); });
    }
    QAction* autres = legende(langue->addAction(QString()), 50);
    autres->setObjectName("langue_autres");
    autres->setCheckable(true);
    langues_->addAction(autres);
    connect(autres, &QAction::triggered, this, [this] {
        const QString chosen = QFileDialog::getOpenFileName(
            this, msg(684), QString::fromStdString(repertoire_programme().string()),
            "Velaqua_lng*.??.txt (Velaqua_lng*.??.txt);;Tous les fichiers (*.*) (*)");
        if (chosen.isEmpty()) {
            cocher_langue();
            return;
        }
        choisir_langue(QFileInfo(chosen).fileName());
    });
    langue->addSeparator();
    avec_numero_ = legende(langue->addAction(QString()), 51);
    avec_numero_->setObjectName("avec_numero");
    avec_numero_->setCheckable(true);
    connect(avec_numero_, &QAction::toggled, this,
            [this] { choisir_langue(QString::fromStdString(parametres_.langage)); });
    legende(langue->addAction(QString(), this,
                              [this] {
                                  Diagnostics diagnostics;
                                  std::filesystem::path copy;
                                  {
                                      DiagnosticScope scope(diagnostics);
                                      copy = copie_langue_utilisateur(parametres_.langage);
                                  }
                                  signaler(diagnostics, "Langue");
                                  if (!copy.empty()) {
                                      ouvrir_document(QString::fromStdString(copy.string()));
                                  }
                              }),
            52);

    QMenu* diagrammes = legende(menuBar()->addMenu(QString()), 262);
    diagrammes->setObjectName("menu_diagrammes");
    for (const DiagramEntry& entry : diagrammes_->registre().entries()) {
        if (entry.creer == nullptr || !entry.bureau) {
            continue;
        }
        QAction* action = diagrammes->addAction(q(entry.nom), this,
                                                [this, nom = entry.nom] { ouvrir_diagramme(nom); });
        action->setObjectName(q("menu_" + nom_objet(entry.nom)));
        if (entry.message_legende > 0) {
            legende(action, entry.message_legende);
        }
    }

    if (QMenu* xy = legende(diagrammes->addMenu(QString()), message_xy_presets); xy != nullptr) {
        xy->menuAction()->setObjectName("menu_xy_prereglages");
        for (const char* prereglage : {"Durov", "Chadah", "Gibbs Na/(Na+Ca)", "Gibbs Cl/(Cl+HCO3)",
                                       "18O / 2H", "18O / Cl", "Cl / 18O", "SO4 / 18O"}) {
            xy->addAction(QString::fromUtf8(prereglage), this,
                          [this, prereglage] { ouvrir_xy(prereglage); });
        }
    }

    ajouter_menu_statistiques(*this, menuBar());
    ajouter_menu_phreeqc(*this, menuBar());
    ajouter_menu_exports(*this, menuBar());

    QMenu* constantes = legende(menuBar()->addMenu(QString()), 78);
    legende(constantes->addAction(QString(), this, &MainWindow::constantes),
            message_constants_window);

    QMenu* aide = legende(menuBar()->addMenu(QString()), 264);
    legende(aide->addAction(QString(), this, &MainWindow::a_propos), 96);
}

QWidget* MainWindow::construire_commandes() {
    auto* panel = new QWidget;
    panel->setObjectName("commandes");
    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(4);

    // Editing mode and value boxes.
    mode_cellule_ = avance(legende(new QRadioButton, 68));
    mode_cellule_->setObjectName("mode_cellule");
    mode_globale_ = avance(legende(new QRadioButton, 69));
    mode_globale_->setObjectName("mode_globale");
    auto* modes = new QButtonGroup(panel);
    modes->addButton(mode_cellule_);
    modes->addButton(mode_globale_);
    connect(mode_globale_, &QRadioButton::toggled, this, &MainWindow::set_saisie_globale);
    connect(mode_cellule_, &QRadioButton::clicked, this, [this] { set_saisie_globale(false); });
    valeur_courante_ = avance(new QLineEdit);
    valeur_courante_->setObjectName("valeur_courante");
    valeur_courante_->setReadOnly(true);
    nouvelle_valeur_ = avance(new QLineEdit);
    nouvelle_valeur_->setObjectName("nouvelle_valeur");
    valeur_stockee_ = avance(new QLineEdit);
    valeur_stockee_->setObjectName("valeur_stockee");
    valeur_stockee_->setReadOnly(true);
    for (QLineEdit* box : {valeur_courante_, nouvelle_valeur_, valeur_stockee_}) {
        box->setStyleSheet("QLineEdit { background: rgb(184, 252, 240); }");
        box->setMaximumWidth(180);
    }
    connect(nouvelle_valeur_, &QLineEdit::returnPressed, this,
            &MainWindow::appliquer_nouvelle_valeur);
    // Either decimal key types the locale separator.
    connect(nouvelle_valeur_, &QLineEdit::textEdited, this, [this](const QString& text) {
        const QChar sep(separateur_decimal());
        QString fixed = text;
        fixed.replace('.', sep).replace(',', sep);
        if (fixed != text) {
            const int cursor = nouvelle_valeur_->cursorPosition();
            nouvelle_valeur_->setText(fixed);
            nouvelle_valeur_->setCursorPosition(cursor);
        }
    });

    auto* editing = new QHBoxLayout;
    editing->addWidget(mode_cellule_);
    editing->addWidget(mode_globale_);
    editing->addSpacing(12);
    editing->addWidget(avance(legende(new QLabel, 70)));
    editing->addWidget(valeur_courante_);
    editing->addWidget(avance(legende(new QLabel, 71)));
    editing->addWidget(nouvelle_valeur_);
    editing->addWidget(valeur_stockee_);
    editing->addSpacing(12);
    editing->addWidget(legende(new QLabel, 551));
    groupe_ = new QSpinBox;
    groupe_->setObjectName("groupe_selectionne");
    groupe_->setRange(1, 30);
    editing->addWidget(groupe_);
    // The rows of the calculation options are full at 1366 pixels.
    editing->addSpacing(12);
    construire_choix_speciation(editing);
    editing->addStretch(1);
    count_label_ = new QLabel;
    count_label_->setObjectName("nb_analyses");
    statusBar()->addPermanentWidget(count_label_);

    // Files and diagrams.
    auto* commands = new QHBoxLayout;
    auto* lire = legende(bouton("lire"), 1);
    connect(lire, &QPushButton::clicked, this, [this] { lire_fichier(true); });
    aide_sur(lire, {267});
    auto* lire_donnees = avance(legende(bouton("lire_donnees"), 2));
    connect(lire_donnees, &QPushButton::clicked, this, [this] { lire_fichier(false); });
    aide_sur(lire_donnees, {268});
    auto* enregistrer = legende(bouton("enregistrer"), 3);
    connect(enregistrer, &QPushButton::clicked, this, &MainWindow::enregistrer);
    aide_sur(enregistrer, {269});
    for (QPushButton* b : {lire, lire_donnees, enregistrer}) {
        b->setStyleSheet("QPushButton { background: rgb(253, 213, 208); padding: 3px 8px; }");
        commands->addWidget(b);
    }
    tableur_ = bouton("tableur");
    connect(tableur_, &QPushButton::clicked, this, &MainWindow::ouvrir_classeurs);
    commands->addWidget(tableur_);
    fichier_label_ = new QLabel;
    fichier_label_->setObjectName("fichier");
    fichier_label_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    commands->addWidget(fichier_label_, 1);
    commands->addSpacing(12);
    commands->addWidget(legende(new QLabel, message_title));
    titre_ = new QLineEdit;
    titre_->setObjectName("titre_principal");
    titre_->setMaximumWidth(260);
    commands->addWidget(titre_);
    // One button per diagram, in a row of their own: a tool bar, so the buttons that do not fit
    // a narrow screen go to its extension menu instead of widening the window.
    auto* diagram_buttons = new QToolBar;
    diagram_buttons->setObjectName("boutons_diagrammes");
    for (const DiagramEntry& entry : diagrammes_->registre().entries()) {
        if (entry.creer == nullptr || !entry.bureau) {
            continue;
        }
        const std::string name = nom_objet(entry.nom);
        auto* button = bouton(name.c_str());
        button->setText(q(entry.nom));
        if (entry.message_legende > 0) {
            legende(button, entry.message_legende);
        }
        connect(button, &QPushButton::clicked, this,
                [this, nom = entry.nom] { ouvrir_diagramme(nom); });
        aide_sur(button, entry.messages_aide);
        // Narrow margins: the launchers of every diagram share one tool bar.
        button->setStyleSheet("QPushButton { padding: 3px 3px; }");
        diagram_buttons->addWidget(button);
    }

    // Rows: insert, delete, sort, search.
    auto* rows = new QHBoxLayout;
    auto* inserer = avance(legende(bouton("inserer"), 59));
    connect(inserer, &QPushButton::clicked, this, &MainWindow::inserer_analyse);
    auto* bas = avance(legende(bouton("supprimer_bas"), 60));
    connect(bas, &QPushButton::clicked, this, [this] { effacer_analyse(true); });
    auto* haut = avance(legende(bouton("supprimer_haut"), 61));
    connect(haut, &QPushButton::clicked, this, [this] { effacer_analyse(false); });
    for (QPushButton* b : {inserer, bas, haut}) {
        rows->addWidget(b);
    }
    rows->addSpacing(12);
    const std::tuple<int, const char*, Tri> tris[] = {
        {62, "tri_ab_croissant", Tri::alpha_croissant},
        {63, "tri_ab_decroissant", Tri::alpha_decroissant},
        {64, "tri_nb_croissant", Tri::nombre_croissant},
        {63, "tri_nb_decroissant", Tri::nombre_decroissant}};
    for (const auto& [n, name, mode] : tris) {
        auto* b = avance(legende(bouton(name), n));
        connect(b, &QPushButton::clicked, this, [this, mode = mode] { trier(mode); });
        rows->addWidget(b);
    }
    // The XY window as the Durov and Chadha diagrams (the diagram row is full).
    rows->addSpacing(12);
    for (const char* prereglage : {"Durov", "Chadah"}) {
        auto* button = bouton(("xy_" + nom_objet(prereglage)).c_str());
        button->setText(prereglage);
        connect(button, &QPushButton::clicked, this, [this, prereglage] { ouvrir_xy(prereglage); });
        rows->addWidget(button);
    }
    rows->addStretch(1);

    // Navigation, search and quitting share the last row.
    QHBoxLayout* navigation = construire_navigation();
    navigation->addSpacing(12);
    navigation->addWidget(avance(legende(new QLabel, 65)));
    recherche_ = avance(new QLineEdit);
    recherche_->setObjectName("recherche");
    recherche_->setMaximumWidth(160);
    connect(recherche_, &QLineEdit::returnPressed, this, [this] { chercher(true); });
    navigation->addWidget(recherche_);
    auto* suivant = avance(legende(bouton("suivant"), 66));
    connect(suivant, &QPushButton::clicked, this, [this] { chercher(true); });
    auto* precedent = avance(legende(bouton("precedent"), 67));
    connect(precedent, &QPushButton::clicked, this, [this] { chercher(false); });
    navigation->addWidget(suivant);
    navigation->addWidget(precedent);
    navigation->addStretch(1);
    auto* quitter = legende(bouton("quitter"), 11);
    connect(quitter, &QPushButton::clicked, this, &MainWindow::sortie);
    aide_sur(quitter, {273});
    navigation->addWidget(quitter);

    grid->addLayout(commands, 0, 0);
    grid->addWidget(diagram_buttons, 1, 0);
    grid->addLayout(construire_options_calcul(), 2, 0);
    grid->addLayout(rows, 3, 0);
    grid->addLayout(editing, 4, 0);
    grid->addLayout(navigation, 5, 0);
    return panel;
}

void MainWindow::enregistrer_legende(QObject* object, int n) {
    legendes_.emplace_back(object, n);
    appliquer_legende(object, msg(n));
}

void MainWindow::appliquer_textes() {
    for (const auto& [object, n] : legendes_) {
        if (object) {
            appliquer_legende(object, msg(n));
        }
    }
    appliquer_tableur();
    appliquer_textes_choix();
    af_nb_analyse();
    if (liste_groupes_ != nullptr) {
        liste_groupes_->appliquer_textes();
    }
}

void MainWindow::af_nb_analyse() {
    count_label_->setText(q(velaqua::af_nb_analyse(table_)));
}

void MainWindow::cocher_langue() {
    const QString current = QString::fromStdString(parametres_.langage);
    QAction* autres = nullptr;
    for (QAction* action : langues_->actions()) {
        if (action->data().toString() == current) {
            action->setChecked(true);
            return;
        }
        if (action->data().isNull()) {
            autres = action;
        }
    }
    if (autres) {
        autres->setChecked(true);
    }
}

void MainWindow::choisir_langue(const QString& fichier) {
    parametres_.langage = fichier.toStdString();
    Diagnostics diagnostics;
    {
        DiagnosticScope scope(diagnostics);
        appliquer_langue(parametres_.langage, avec_numero_->isChecked());
    }
    signaler(diagnostics, "Langue");
    traduire_qt(parametres_.langage);
    cocher_langue();
    appliquer_textes();
    recents_ = charger_fichiers_recents();
    construire_recents();
}

void MainWindow::constantes() {
    if (!fenetre_constantes_) {
        fenetre_constantes_ = new ConstantsWindow(especes_, constantes_, this);
        connect(fenetre_constantes_, &ConstantsWindow::quitter, this, &MainWindow::sortie,
                Qt::QueuedConnection);
        // The two temperature boxes mirror each other.
        connect(fenetre_constantes_, &ConstantsWindow::temperature_changee, this,
                [this](const QString& text) { temperature_defaut_->setText(text); });
    }
    fenetre_constantes_->set_temperature(temperature_defaut_->text());
    montrer_comme(fenetre_constantes_, this);
    fenetre_constantes_->exec();
}

void MainWindow::signaler(Diagnostics& diagnostics, const std::string& operation) {
    diagnostics.flush(default_sink(), operation);
}

bool MainWindow::saisie_globale() const {
    return model_->saisie_globale();
}

int MainWindow::groupe_selectionne() const {
    return groupe_->value();
}

int MainWindow::ligne_courante() const {
    const QModelIndex current = grid_->currentIndex();
    return current.isValid() ? current.row() + 1 : 0;
}

int MainWindow::colonne_courante() const {
    return grid_->currentIndex().column();
}

void MainWindow::aller_a(int row, int column) {
    const QModelIndex at = model_->index(row - 1, std::max(column, 0));
    grid_->setCurrentIndex(at);
    grid_->scrollTo(at);
}

void MainWindow::rafraichir(bool structure) {
    const int row = ligne_courante();
    const int column = colonne_courante();
    model_->recharger();
    if (structure) {
        aller_a(std::clamp(row, 1, table_.row_count() - 1), column);
    }
    af_nb_analyse();
    grid_->viewport()->update();
    grid_->vue_figee()->viewport()->update();
}

void MainWindow::table_rechargee() {
    table_.refresh_cached_indices();
    rafraichir(true);
    ajuster_largeurs();
}

void MainWindow::set_saisie_globale(bool globale) {
    appliquer_mode(globale);
    if (table_.analysis_count() == 0) {
        table_.set_analysis_count(1);
        rafraichir(true);
    }
}

void MainWindow::appliquer_mode(bool globale) {
    // One of the two is always ticked, the per-cell one from the start.
    if (!mode_cellule_->isChecked() && !mode_globale_->isChecked()) {
        const QSignalBlocker blocker(mode_cellule_);
        mode_cellule_->setChecked(true);
    }
    if (mode_globale_->isChecked() != globale) {
        const QSignalBlocker blocker(mode_globale_);
        (globale ? mode_globale_ : mode_cellule_)->setChecked(true);
    }
    model_->set_saisie_globale(globale);
    const auto triggers = globale
                              ? QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed
                              : QAbstractItemView::AnyKeyPressed;
    grid_->setEditTriggers(triggers);
    grid_->vue_figee()->setEditTriggers(triggers);
    // The number and the name stay in sight while typing everywhere; the number column in
    // per-cell mode.
    grid_->set_colonnes_figees(globale ? 2 : 1);
    if (globale) {
        grid_->horizontalScrollBar()->setValue(0);
    }
}

void MainWindow::cellule_courante_changee() {
    const int row = ligne_courante();
    const int column = colonne_courante();
    valeur_courante_->setText(row > 0 ? q(valeur_courante(table_, row, column)) : QString());
    valeur_stockee_->clear();
    grid_->viewport()->update();
    grid_->vue_figee()->viewport()->update();
    marquer_dans_les_diagrammes(row);
}

void MainWindow::appliquer_nouvelle_valeur() {
    const int row = std::max(ligne_courante(), 1);
    const int column = colonne_courante();
    if (column < 0) {
        return;
    }
    Diagnostics diagnostics;
    std::string stored;
    const int before = table_.analysis_count();
    {
        DiagnosticScope scope(diagnostics);
        valeur_courante_->setText(q(valeur_courante(table_, row, column)));
        const Session::Change change(session_, msg(message_step_entry).toStdString());
        stored = saisir_cellule(table_, row, column, nouvelle_valeur_->text().toStdString(),
                                masse_molaire_);
        if (table_.analysis_count() == before) {
            recalculer_analyse(row, column);
        }
    }
    valeur_stockee_->setText(q(stored));
    if (table_.analysis_count() != before) {
        rafraichir(true);
    }
    signaler(diagnostics, "Nouvelle valeur");
}

QString MainWindow::paire_courante() const {
    const int row = std::max(ligne_courante(), 1);
    return "<" + q(table_.cell(row, table_.find_column("n"))) + ">  <" +
           q(table_.cell(row, table_.find_column("Nom"))) + ">";
}

void MainWindow::inserer_analyse() {
    const QString pair = paire_courante();
    const char answer = message_dialogue(
        msg(294), "ONE", msg(295) + "\r\r" + msg(296) + pair + "\r\r" + msg(297) + pair, msg(297),
        msg(296));
    if (answer == 'E') {
        return;
    }
    set_saisie_globale(true);
    int row = 0;
    {
        const Session::Change change(session_, msg(message_step_insertion).toStdString());
        row = velaqua::inserer_analyse(table_, std::max(ligne_courante(), 1), answer == 'O');
    }
    rafraichir(true);
    aller_a(row, std::max(colonne_courante(), 0));
}

void MainWindow::effacer_analyse(bool vers_le_bas) {
    if (table_.analysis_count() == 0) {
        message_dialogue(msg(293), "K", msg(293));
        return;
    }
    const int row = std::max(ligne_courante(), 1);
    const char answer = message_dialogue(
        msg(290), "ONE", msg(291) + "\r\r" + paire_courante() + "\r" + msg(vers_le_bas ? 835 : 858),
        msg(vers_le_bas ? 837 : 859), msg(836));
    Suppression mode = Suppression::courante;
    if (answer == 'E') {
        return;
    }
    if (answer == 'N') {
        if (message_dialogue(msg(290), "ON+", msg(vers_le_bas ? 838 : 860)) != 'O') {
            return;
        }
        mode = vers_le_bas ? Suppression::vers_le_bas : Suppression::vers_le_haut;
    }
    const Session::Change change(session_, msg(message_step_deletion).toStdString());
    if (velaqua::effacer_analyse(table_, row, mode)) {
        rafraichir(true);
    }
}

void MainWindow::trier(Tri mode) {
    const int column = colonne_courante();
    if (column < 0) {
        return;
    }
    Diagnostics diagnostics;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    bool sorted = false;
    {
        DiagnosticScope scope(diagnostics);
        const Session::Change change(session_, msg(message_step_sort).toStdString());
        sorted = velaqua::trier(table_, column, mode);
    }
    QApplication::restoreOverrideCursor();
    if (sorted) {
        rafraichir(false);
    }
    signaler(diagnostics, "Tri");
}

void MainWindow::chercher(bool vers_le_bas) {
    const auto found =
        rechercher(table_, recherche_->text().toStdString(), ligne_courante(), vers_le_bas);
    if (found) {
        aller_a(*found, table_.find_column("Libellé"));
    }
}

void MainWindow::double_clic(const QModelIndex& index) {
    if (!index.isValid()) {
        return;
    }
    const Session::Change change(session_, q(table_.header(index.column())).toStdString());
    if (inverse_groupe_ou_aff(table_, index.row() + 1, index.column(), groupe_selectionne(),
                              schoeller_, stiff_)) {
        rafraichir(false);
    }
}

void MainWindow::double_clic_entete(int column) {
    const int frozen = colonnes_figees_apres_double_clic(column, grid_->colonnes_figees());
    grid_->set_colonnes_figees(frozen);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (termine_ || sortie()) {
        event->accept();
    } else {
        event->ignore();
    }
}

void MainWindow::keyPressEvent(QKeyEvent* event) {
    // Escape stops a running calculation wherever the focus is.
    if (event->key() == Qt::Key_Escape && calcul_en_cours_) {
        if (confirmer_abandon()) {
            abandon_ = true;
        }
        return;
    }
    QMainWindow::keyPressEvent(event);
}

void MainWindow::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        grid_->set_colonnes_figees(2);
    }
    QMainWindow::changeEvent(event);
}

} // namespace velaqua::gui
