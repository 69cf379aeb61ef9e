#include "gui/export_panel.hpp"

#include "base/external_process.hpp"
#include "base/paths.hpp"
#include "base/text_file.hpp"
#include "gui/frozen_table_view.hpp"
#include "gui/group_list.hpp"
#include "gui/main_window.hpp"
#include "gui/message_dialog.hpp"
#include "gui/text_viewer.hpp"
#include "io/checked_list.hpp"
#include "io/export_file.hpp"
#include "io/group_extract.hpp"
#include "io/r_launch.hpp"
#include "session/r_clusters.hpp"
#include "session/r_run.hpp"
#include "table/text_fields.hpp"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QSpinBox>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>
#include <atomic>

namespace velaqua::gui {

namespace {

constexpr int message_r_running = 2012;
constexpr int message_r_results = 2013;
constexpr int message_no_cluster_file = 2014;
constexpr int message_cancel = 2015;

QString q(const std::string& text) {
    return QString::fromStdString(text);
}

QString lines_text(const std::vector<std::string>& lines) {
    QString text;
    for (const auto& line : lines) {
        text += q(line) + "\n";
    }
    return text;
}

/// The clipboard folder of the settings ("repertoire_presse_papier").
std::filesystem::path clipboard_folder(const Session& session) {
    return repertoire_export(session.settings().repertoire_presse_papier);
}

/// The label of a path: its folder shortened to its first 3 and last 41 characters when
/// 51 characters or longer.
QString short_path(const std::filesystem::path& folder, std::string_view name) {
    std::string text = folder.string();
    while (text.size() > 1 && text.back() == '/') {
        text.pop_back();
    }
    if (text.size() >= 51) {
        text = text.substr(0, 3) + "..." + text.substr(text.size() - 41);
    }
    return q(text + "/" + std::string(name));
}

} // namespace

ExportPanel::ExportPanel(Session& session, QWidget* parent)
    : QWidget(parent, Qt::Window), session_(session) {
    setObjectName("panneau_presse_papier");
    setWindowTitle("Presse-papier , R, ACP...");
    auto* layout = new QHBoxLayout(this);

    auto* chooser = new QVBoxLayout;
    layout->addLayout(chooser);
    colonnes_ = new QListWidget;
    colonnes_->setObjectName("colonnes");
    colonnes_->setMaximumWidth(220);
    connect(colonnes_, &QListWidget::itemChanged, this, [this] {
        if (colonnes_->signalsBlocked()) {
            return;
        }
        lignes_->setCurrentIndex(static_cast<int>(ChoixLignes::cases_cochees));
    });
    chooser->addWidget(colonnes_, 1);
    const auto button = [this](QLayout* where, const QString& caption, const char* name,
                               auto slot) {
        auto* b = new QPushButton(caption);
        b->setObjectName(name);
        where->addWidget(b);
        connect(b, &QPushButton::clicked, this, slot);
        return b;
    };
    button(chooser, "tout décocher", "tout_decocher", &ExportPanel::tout_decocher);
    button(chooser, "Enregistrer", "enregistrer_liste", [this] { enregistrer_liste(false); });
    button(chooser, "Enregistrer  sous...", "enregistrer_liste_sous",
           [this] { enregistrer_liste(true); });
    button(chooser, "Lecture de listes enregistrées", "lire_liste", &ExportPanel::lire_liste);

    auto* centre = new QVBoxLayout;
    layout->addLayout(centre, 1);
    auto* choices = new QGridLayout;
    centre->addLayout(choices);
    choices->addWidget(new QLabel("valeurs"), 0, 0);
    valeurs_ = new QComboBox;
    valeurs_->setObjectName("choix_valeur");
    valeurs_->addItems({"mg/L                ou 1ère valeur", "meq/L              ou 2ème valeur ",
                        "coef d'activité  ou 3ème ....", "activité mmol/L", "FC", "mg/L et meq/L",
                        "mmol/L"});
    choices->addWidget(valeurs_, 0, 1);
    choices->addWidget(new QLabel("lignes et colonnes"), 1, 0);
    lignes_ = new QComboBox;
    lignes_->setObjectName("choix_lignes");
    lignes_->addItems(
        {"Cellules sélectionnées   (avec la souris)", "Cellules sélectionnées + <n°><Nom>",
         "Colonnes <pH>..<Ca>..<SiO2><dureté><Is..>    ", "Tableau entier",
         "Selon le choix suivant...(cases cochées)   (préférence pour R)",
         "pour le tableau modèle  \"Balance.xls\" avec Intitulé de colonnes HCO3 à SiO2",
         "pour le tableau modèle  \"Balance.xls\" SANS Intitulé de colonnes HCO3 à SiO2"});
    lignes_->setCurrentIndex(static_cast<int>(ChoixLignes::tableau_entier));
    connect(lignes_, &QComboBox::activated, this, [this](int item) {
        if (item == static_cast<int>(ChoixLignes::colonnes_usuelles)) {
            cocher(coches_colonnes_usuelles(session_.table()));
        }
    });
    choices->addWidget(lignes_, 1, 1);
    sans_intitule_ = new QCheckBox("Sans intitulé de colonnes");
    sans_intitule_->setObjectName("sans_intitule");
    choices->addWidget(sans_intitule_, 2, 1);
    auto* spreadsheet = new QHBoxLayout;
    centre->addLayout(spreadsheet);
    button(spreadsheet, "Fichier pour les tableurs", "fichier_tableurs", [this] { ecrire(false); });
    chemin_ = new QLabel;
    chemin_->setObjectName("chemin");
    spreadsheet->addWidget(chemin_, 1);

    auto* r_box = new QGroupBox("type de graphiques et format du fichier presse_papier.txt");
    centre->addWidget(r_box);
    auto* r = new QGridLayout(r_box);
    format_ = new QComboBox;
    format_->setObjectName("format_r");
    format_->addItems({"a- ACP, HCPC avec FactoMineR          (sans l'intitulé de la 1ère colonne "
                       "dont le contenu doit être unique =>)",
                       "b- ACP,HCPC avec Shiny en interacif   ( intitulés de colonnes et pas "
                       "d'unicité obligée)",
                       "c- Courbes de distribution avec Ridges ( intitulés de colonnes et pas "
                       "d'unicité obligée)"});
    format_->setMinimumContentsLength(40);
    format_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    r->addWidget(format_, 0, 0, 1, 4);
    r->addWidget(new QLabel("index UNIQUE"), 1, 0);
    index_ = new QComboBox;
    index_->setObjectName("index_unique");
    index_->addItems({"nom", "nom + date", "nom + libellé", "nom + n", "n + nom", "n", "libellé"});
    r->addWidget(index_, 1, 1);
    r->addWidget(new QLabel("jonction"), 1, 2);
    jonction_ = new QLineEdit("_");
    jonction_->setObjectName("jonction");
    jonction_->setMaximumWidth(40);
    r->addWidget(jonction_, 1, 3);
    r->addWidget(new QLabel("valeur manquante"), 2, 2);
    manquant_ = new QLineEdit("NA");
    manquant_->setObjectName("manquant");
    manquant_->setMaximumWidth(40);
    r->addWidget(manquant_, 2, 3);
    legendes_ = new QCheckBox("Légende des Groupes à la place des n° (-> Ridges)");
    legendes_->setObjectName("legendes_groupes");
    r->addWidget(legendes_, 2, 0, 1, 2);
    auto* r_buttons = new QHBoxLayout;
    r->addLayout(r_buttons, 3, 0, 1, 4);
    button(r_buttons, "Fichier pour R", "fichier_r", [this] { ecrire(true); });
    button(r_buttons, "run R", "run_r", [this] { lancer_r(); });
    clusters_ = button(r_buttons, "clusters -> Groupes", "clusters_groupes",
                       [this] { clusters_vers_groupes(); });
    button(r_buttons, "scripts R ", "scripts_r",
           [] { ouvrir_document(q(resource_path(std::string(script_r)).string())); });
    button(r_buttons, "Aide -> R, ACP...", "aide_r", [this] {
        if (memo_->isVisible() && memo_->property("aide").toBool()) {
            memo_->setVisible(false);
            return;
        }
        const auto help = read_text_file(resource_path(std::string(aide_r)));
        memo_->setPlainText(help ? q(help->text) : q(std::string(aide_r)));
        memo_->setProperty("aide", true);
        memo_->setVisible(true);
    });
    connect(format_, &QComboBox::currentIndexChanged, this, [this](int item) {
        // Ridges name the groups by their legends; the principal components by numbers.
        legendes_->setChecked(item == static_cast<int>(FormatR::c));
        clusters_->setEnabled(item == static_cast<int>(FormatR::a));
    });

    auto* extract_box = new QGroupBox("Extraire -> : une colonne par Groupe (extrait2.txt)");
    centre->addWidget(extract_box);
    auto* extract = new QHBoxLayout(extract_box);
    colonne_extrait_ = new QComboBox;
    colonne_extrait_->setObjectName("colonne_extrait");
    extract->addWidget(colonne_extrait_, 1);
    champ_extrait_ = new QComboBox;
    champ_extrait_->setObjectName("champ_extrait");
    champ_extrait_->addItems(
        {"1ère valeur", "2ème valeur", "3ème valeur", "4ème valeur", "5ème valeur"});
    extract->addWidget(champ_extrait_);
    precision_ = new QCheckBox("précision ->");
    precision_->setObjectName("precision");
    extract->addWidget(precision_);
    largeur_ = new QSpinBox;
    largeur_->setRange(1, 17);
    largeur_->setValue(5);
    extract->addWidget(largeur_);
    decimales_ = new QSpinBox;
    decimales_->setRange(0, 10);
    decimales_->setValue(2);
    extract->addWidget(decimales_);
    button(extract, "Extraire ->", "extraire", &ExportPanel::extraire);

    memo_ = new QPlainTextEdit;
    memo_->setObjectName("compte_rendu");
    memo_->setReadOnly(true);
    centre->addWidget(memo_, 1);
    resize(980, 640);
}

void ExportPanel::set_source_selection(std::function<PlageSelection()> selection) {
    selection_ = std::move(selection);
}

void ExportPanel::set_source_groupe_courant(std::function<int()> current) {
    groupe_courant_ = std::move(current);
}

void ExportPanel::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    recharger();
}

void ExportPanel::recharger() {
    const std::vector<bool> kept = coches();
    const AnalysisTable& table = session_.table();
    const QString chosen = colonne_extrait_->currentText();
    colonnes_->blockSignals(true);
    colonnes_->clear();
    colonne_extrait_->clear();
    for (int c = 0; c < table.column_count(); ++c) {
        auto* item = new QListWidgetItem(q(ote_espaces(table.header(c))), colonnes_);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        const bool marked =
            static_cast<std::size_t>(c) < kept.size() && kept[static_cast<std::size_t>(c)];
        item->setCheckState(marked ? Qt::Checked : Qt::Unchecked);
        colonne_extrait_->addItem(item->text());
    }
    colonnes_->blockSignals(false);
    if (!chosen.isEmpty()) {
        colonne_extrait_->setCurrentText(chosen);
    }
    chemin_->setText(short_path(clipboard_folder(session_), fichier_presse_papier));
}

std::vector<bool> ExportPanel::coches() const {
    std::vector<bool> marks(static_cast<std::size_t>(colonnes_->count()), false);
    for (int i = 0; i < colonnes_->count(); ++i) {
        marks[static_cast<std::size_t>(i)] = colonnes_->item(i)->checkState() == Qt::Checked;
    }
    return marks;
}

void ExportPanel::cocher(const std::vector<bool>& marks) {
    colonnes_->blockSignals(true);
    for (int i = 0; i < colonnes_->count(); ++i) {
        const bool marked =
            static_cast<std::size_t>(i) < marks.size() && marks[static_cast<std::size_t>(i)];
        colonnes_->item(i)->setCheckState(marked ? Qt::Checked : Qt::Unchecked);
    }
    colonnes_->blockSignals(false);
}

void ExportPanel::tout_decocher() {
    cocher({});
}

CleLigne ExportPanel::cle() const {
    return {static_cast<IndexUnique>(index_->currentIndex()), jonction_->text().toStdString(),
            manquant_->text().trimmed().isEmpty() ? "NA" : manquant_->text().toStdString()};
}

OptionsExport ExportPanel::options() const {
    OptionsExport o;
    o.valeur = static_cast<ChoixValeur>(valeurs_->currentIndex());
    o.lignes = static_cast<ChoixLignes>(lignes_->currentIndex());
    o.coches = coches();
    o.sans_intitule = sans_intitule_->isChecked();
    if (selection_) {
        o.selection = selection_();
    }
    return o;
}

void ExportPanel::montrer(const QString& title, const QString& text) {
    dernier_message_ = text;
    message_dialogue(title, "K", text);
}

bool ExportPanel::ecrire(bool pour_r) {
    recharger();
    OptionsExport o = options();
    if (pour_r) {
        o.r =
            OptionsR{static_cast<FormatR>(format_->currentIndex()), cle(), legendes_->isChecked()};
        if (o.r->format == FormatR::a && forcer_coches_format_a(session_.table(), o.coches)) {
            cocher(o.coches);
            montrer("R", "Pour l'ACP, il faut décocher n, Libellé, Date et cocher Nom \n de "
                         "façon à choisir l'index UNIQUE ");
        }
    }
    const ExportTexte text =
        exporter_tableau(session_.table(), session_.species(), o, legendes_groupes(session_));
    const FichierExport written =
        ecrire_fichier_export(clipboard_folder(session_), fichier_presse_papier, text.lignes);
    for (const auto& line : written.messages) {
        montrer("presse_papier.txt", q(line));
    }
    if (written.chemin.empty()) {
        return false;
    }
    QApplication::clipboard()->clear();
    QApplication::clipboard()->setText(lines_text(text.lignes));
    chemin_->setText(short_path(written.chemin.parent_path(), fichier_presse_papier));
    memo_->setProperty("aide", false);
    memo_->setPlainText(lines_text(text.lignes).left(20000));
    ouvrir_document(q(written.chemin.string()));
    QApplication::beep();
    if (pour_r && text.doublons > 0) {
        montrer("R", " pca et hcpc.FactomineR ne supportent pas les doublons dans la première "
                     "colonne, " +
                         QString::number(text.doublons) +
                         " doublon(s) détecté , choisir un index unique (" +
                         q(text.premier_doublon) + ")");
    }
    return true;
}

bool ExportPanel::lancer_r(bool demander) {
    recharger();
    OptionsExport o = options();
    o.r = OptionsR{static_cast<FormatR>(format_->currentIndex()), cle(), legendes_->isChecked()};
    if (o.r->format == FormatR::a && forcer_coches_format_a(session_.table(), o.coches)) {
        cocher(o.coches);
    }
    const auto limit = duree_limite_r(chemin_parametres());
    const PreparationR prepared = preparer_r(session_, o, clipboard_folder(session_), limit);
    if (prepared.refus) {
        montrer(" Lancement de R ", q(*prepared.refus));
        return false;
    }
    const ExternalCommand& command = prepared.commande.commande;
    // The whole command is shown before R starts: it may come from a file the user edits.
    if (demander) {
        const char answer =
            message_dialogue(" Lancement de R ", "ONE",
                             "\r" + q(texte_commande(command)) +
                                 "  \n\r\rOu voulez-vous éditer le fichier de paramétrage ? \r\r",
                             "Lancer", "Editer");
        if (answer == 'O') {
            ouvrir_document(q(data_path(std::string(fichier_outil_r)).string()));
        }
        if (answer != 'N') {
            return false;
        }
    }
    std::atomic<bool> cancelled{false};
    ExternalResult result;
    QProgressDialog progress(msg(message_r_running), msg(message_cancel), 0, 0, this);
    progress.setObjectName("progression_r");
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(0);
    connect(&progress, &QProgressDialog::canceled, this, [&cancelled] { cancelled = true; });
    QThread* worker = QThread::create(
        [&] { result = run_external(command, [&cancelled](auto) { return !cancelled.load(); }); });
    QEventLoop loop;
    connect(worker, &QThread::finished, &loop, &QEventLoop::quit);
    QElapsedTimer clock;
    clock.start();
    QTimer tick;
    connect(&tick, &QTimer::timeout, this, [&] {
        progress.setLabelText(msg(message_r_running) + "  " +
                              QString::number(clock.elapsed() / 1000) + " s");
    });
    tick.start(500);
    worker->start();
    progress.show();
    loop.exec();
    worker->wait();
    delete worker;
    progress.close();
    memo_->setProperty("aide", false);
    memo_->setPlainText(q(result.standard_output + result.standard_error));
    if (const std::string failure = bilan_r(result, limit); !failure.empty()) {
        montrer(" Problème de lancement de R ", q(failure));
        return false;
    }
    montrer("R", msg(message_r_results) + " " + q(prepared.dossier.string()) +
                     "\n\nacp_res_graphiques.pdf\nacp_res_ridges.png\nacp_res_resume.txt" +
                     (o.r->format == FormatR::a ? "\n" + q(std::string(fichier_clusters_r)) : ""));
    return true;
}

bool ExportPanel::clusters_vers_groupes(bool demander) {
    const auto folder = clipboard_folder(session_);
    const auto path = folder / fichier_clusters_r;
    if (!std::filesystem::exists(path)) {
        montrer("clusters -> Groupes", q(path.string()) + "\n\n" + msg(message_no_cluster_file));
        return false;
    }
    if (demander &&
        message_dialogue("Ré-affectation des Groupes en fonction des Clusters", "ONE",
                         " à partir du fichier     acp_res_clusters.txt sous R\r\r   dans   " +
                             q(folder.string()),
                         "Non", "Oui") != 'O') {
        return false;
    }
    const bool keep =
        demander &&
        message_dialogue("Ré-affectation des Groupes en fonction des Clusters", "ON",
                         "stocker le n° des Groupes existant dans la colonne Libellé ?\n\n Ceci "
                         "permet la comparaison des deux tris, Groupes<>Clusters\n\n (à ne faire "
                         "qu'une seule fois lors d'essais successifs) \n",
                         "Non", "Oui") == 'O';
    const ClustersLus clusters = lire_clusters(path, session_.table(), cle());
    if (clusters.refus) {
        montrer("clusters -> Groupes", q(*clusters.refus));
        return false;
    }
    const int from = groupe_courant_ ? groupe_courant_() : 1;
    const ReaffectationClusters done = reaffecter_clusters(session_, clusters, keep, from);
    session_.changed(SessionPart::styles);
    emit groupes_affectes();
    montrer("clusters -> Groupes", q(done.message));
    return true;
}

bool ExportPanel::extraire() {
    OptionsExtraitGroupes o;
    o.colonne = colonne_extrait_->currentText().toStdString();
    o.champ = champ_extrait_->currentIndex() + 1;
    if (precision_->isChecked()) {
        o.precision = std::pair{largeur_->value(), decimales_->value()};
    }
    const auto lines = extraire_par_groupe(session_.table(), o, legendes_groupes(session_));
    if (!lines) {
        montrer("Extraire", " Aucun résultat trouvé, car le Libellé des Groupes utilisés ne doit "
                            "pas être vide.");
        return false;
    }
    const FichierExport written = ecrire_fichier_export(
        repertoire_export(session_.settings().rep_vlq), fichier_extrait_groupes, *lines);
    for (const auto& line : written.messages) {
        montrer("extrait2.txt", q(line));
    }
    if (written.chemin.empty()) {
        return false;
    }
    QApplication::clipboard()->clear();
    QApplication::clipboard()->setText(lines_text(*lines));
    ouvrir_document(q(written.chemin.string()));
    montrer("Extraire",
            " Résultat dans le Presse papier et dans le fichier\r" + q(written.chemin.string()));
    return true;
}

void ExportPanel::enregistrer_liste(bool choisir_nom) {
    recharger();
    CheckedList list;
    list.headers.reserve(static_cast<std::size_t>(colonnes_->count()));
    for (int i = 0; i < colonnes_->count(); ++i) {
        list.headers.push_back(colonnes_->item(i)->text().toStdString());
    }
    list.checked = coches();
    list.valeur = valeurs_->currentIndex();
    std::filesystem::path path = data_path(std::string(fichier_liste_classification));
    if (choisir_nom) {
        const std::string proposed = session_.current_file().filename().string().substr(
            0, session_.current_file().filename().string().find('.'));
        QString name =
            QFileDialog::getSaveFileName(this, "ENREGISTRER la liste des cases cochées",
                                         q((repertoire_programme() / proposed).string()),
                                         "Fichiers Listes  (*.dls);;" + msg(682) + " (*)");
        if (name.isEmpty()) {
            return;
        }
        if (!name.toUpper().contains(".DLS")) {
            name += ".dls";
        }
        path = name.toStdString();
    }
    const auto text = texte_liste_cochee(list);
    if (const auto error = write_text_file_atomic(path, {text.substr(0, text.size() - 2)})) {
        montrer("Enregistrer", q(*error));
        return;
    }
    const auto marks = std::ranges::count(list.checked, true);
    montrer("Enregistrer", q(path.string()) + " a été enregistrée \n\n" + QString::number(marks) +
                               " paramètres\n\n" + QString::number(list.headers.size()) +
                               " colonnes et 2 lignes...");
}

void ExportPanel::lire_liste() {
    const QString title = "LIRE la liste des cases cochées";
    const QString name =
        QFileDialog::getOpenFileName(this, title, q(repertoire_programme().string()),
                                     "Fichiers Listes  (*.dls);;" + msg(682) + " (*)");
    if (name.isEmpty()) {
        return;
    }
    if (!name.toUpper().contains(".DLS")) {
        montrer(title, title + "  impossible, mauvaise extension de fichier *.dls");
        return;
    }
    const auto list = lire_liste_cochee(name.toStdString());
    if (!list) {
        montrer(title, name);
        return;
    }
    recharger();
    std::vector<bool> marks(static_cast<std::size_t>(colonnes_->count()), false);
    int count = 0;
    for (const auto& header : list->choisis()) {
        const int c = session_.table().find_column(header);
        if (c >= 0 && !marks[static_cast<std::size_t>(c)]) {
            marks[static_cast<std::size_t>(c)] = true;
            ++count;
        }
    }
    cocher(marks);
    valeurs_->setCurrentIndex(std::clamp(list->valeur, 0, nombre_choix_valeur - 1));
    lignes_->setCurrentIndex(static_cast<int>(ChoixLignes::cases_cochees));
    montrer(title, QString::number(count) + " cellules cochées  (x)...");
}

void ajouter_menu_exports(MainWindow& window, QMenuBar* bar) {
    QMenu* menu = bar->addMenu("Presse-papier , R, ACP...");
    menu->setObjectName("menu_presse_papier");
    auto panel = std::make_shared<QPointer<ExportPanel>>();
    const auto open = [&window, panel]() -> ExportPanel* {
        if (!*panel) {
            *panel = new ExportPanel(window.session(), &window);
            (*panel)->set_source_selection([&window] {
                PlageSelection range{1, 0, 0, -1};
                const auto* model = window.grille()->selectionModel();
                if (model == nullptr || model->selection().isEmpty()) {
                    return range;
                }
                const QItemSelectionRange first = model->selection().first();
                // The view's rows are the analyses: grid row = view row + 1.
                return PlageSelection{first.top() + 1, first.left(), first.bottom() + 1,
                                      first.right()};
            });
            (*panel)->set_source_groupe_courant(
                [&window] { return window.liste_groupes()->ligne_courante(); });
            QObject::connect(*panel, &ExportPanel::groupes_affectes, &window, [&window] {
                window.table_rechargee();
                window.liste_groupes()->rafraichir();
            });
        }
        (*panel)->show();
        (*panel)->raise();
        (*panel)->activateWindow();
        return *panel;
    };
    menu->addAction("&Copier vers le presse-papier", &window, [open] { open(); })
        ->setObjectName("menu_copier_presse_papier");
    menu->addAction("E&xtraire des données", &window,
                    [open] { open()->colonne_extrait()->setFocus(); })
        ->setObjectName("menu_extraire_donnees");
}

} // namespace velaqua::gui
