#include "gui/bdh_export_panel.hpp"

#include "base/paths.hpp"
#include "gui/main_window.hpp"
#include "gui/message_dialog.hpp"
#include "gui/text_viewer.hpp"
#include "io/outcome_text.hpp"

#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace velaqua::gui {

namespace {

constexpr int message_settings_missing = 2099;
constexpr int message_save_settings = 2100;
constexpr int message_workbook_missing = 2101;
constexpr int message_create_folder = 2103;
constexpr int message_cannot_create_folder = 2104;
constexpr int message_no_analyses = 2105;
constexpr int message_uniqueness = 2111;
constexpr int message_duplicates_present = 2116;
constexpr int message_index_ok = 2117;
constexpr int message_confirm = 2118;
constexpr int message_files_exist = 2119;
constexpr int message_no_flow = 2120;
constexpr int message_written = 2121;
constexpr int message_unknown_parameters = 2122;
constexpr int message_estimate = 2128;
constexpr int message_altitudes = 2129;
constexpr int message_field_captions = 2130; // 2130..2135: the six fields
constexpr int message_use_formatting = 2136;
constexpr int message_process = 2137;
constexpr int message_choose_workbook = 2138;
constexpr int message_edit = 2139;
constexpr int message_save_fields = 2140;
constexpr int message_save_again = 2141;
constexpr int message_folder_choice = 2142;
constexpr int message_select_formatting = 2143;
constexpr int message_source = 2144;
constexpr int message_folder = 2145;
constexpr int message_lines_written = 2149;
constexpr int message_all_files = 682;

QString q(const std::string& text) {
    return QString::fromStdString(text);
}

QString avec(QString text, const QStringList& values) {
    for (int i = 0; i < values.size(); ++i) {
        text.replace("%" + QString::number(i + 1), values[i]);
    }
    return text;
}

/// The file's text for the clipboard: its lines, as written.
QString texte_fichier(const BdhFichier& file) {
    QString text;
    for (const std::string& line : file.lignes) {
        text += q(line) + "\n";
    }
    return text;
}

} // namespace

std::string legende_bdh() {
    return "BD H+  (hplus.ore.fr)";
}

BdhExportPanel::BdhExportPanel(MainWindow& window) : QDialog(&window), window_(window) {
    setObjectName("panneau_bdh");
    setWindowTitle(q(legende_bdh()));
    auto* layout = new QVBoxLayout(this);

    auto* fields = new QGridLayout;
    for (int i = 0; i < 6; ++i) {
        auto* edit = new QLineEdit;
        edit->setObjectName(QString("champ_bdh_%1").arg(i + 1));
        champs_[static_cast<std::size_t>(i)] = edit;
        fields->addWidget(new QLabel(msg(message_field_captions + i)), i, 0);
        fields->addWidget(edit, i, 1);
        connect(edit, &QLineEdit::textEdited, this, &BdhExportPanel::champs_modifies);
    }
    champs_[0]->setReadOnly(true);
    auto* choose = new QPushButton(msg(message_choose_workbook));
    connect(choose, &QPushButton::clicked, this, &BdhExportPanel::choisir_classeur);
    auto* edit = new QPushButton(msg(message_edit));
    connect(edit, &QPushButton::clicked, this, [this] { ouvrir_document(q(classeur().string())); });
    auto* folder = new QPushButton("...");
    folder->setToolTip(msg(message_folder_choice));
    connect(folder, &QPushButton::clicked, this, &BdhExportPanel::choisir_repertoire);
    fields->addWidget(edit, 0, 2);
    fields->addWidget(choose, 0, 3);
    fields->addWidget(folder, 2, 2);
    layout->addLayout(fields);

    repertoire_label_ = new QLabel;
    source_ = new QLabel;
    noms_ = new QLabel;
    noms_->setObjectName("noms_bdh");
    for (QLabel* label : {repertoire_label_, source_, noms_}) {
        label->setWordWrap(true);
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        layout->addWidget(label);
    }

    auto* buttons = new QHBoxLayout;
    auto* save = new QPushButton(msg(message_save_fields));
    connect(save, &QPushButton::clicked, this, [this] { enregistrer_reglages(true); });
    reenregistrer_ = new QPushButton(msg(message_save_again));
    reenregistrer_->setStyleSheet("QPushButton { color: rgb(180, 0, 0); }");
    // Shown while the fields differ from the file, without moving the buttons beside it.
    QSizePolicy keep = reenregistrer_->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    reenregistrer_->setSizePolicy(keep);
    reenregistrer_->hide();
    connect(reenregistrer_, &QPushButton::clicked, this, [this] { enregistrer_reglages(true); });
    auto* use = new QPushButton(msg(message_use_formatting));
    use->setObjectName("utiliser_formatage");
    connect(use, &QPushButton::clicked, this, &BdhExportPanel::utiliser_formatage);
    auto* process = new QPushButton(msg(message_process));
    process->setObjectName("traiter_bdh");
    process->setStyleSheet("QPushButton { background: rgb(253, 213, 208); padding: 4px 12px; }");
    connect(process, &QPushButton::clicked, this, &BdhExportPanel::traiter);
    for (QPushButton* b : {save, reenregistrer_, use, process}) {
        buttons->addWidget(b);
    }
    layout->addLayout(buttons);

    estimation_ = new QLabel;
    altitudes_ = new QLabel;
    etat_ = new QLabel("-/-");
    etat_->setObjectName("etat_bdh");
    etat_->setWordWrap(true);
    for (QLabel* label : {estimation_, altitudes_, etat_}) {
        layout->addWidget(label);
    }
    grille_ = new QTableWidget(0, 7);
    grille_->setObjectName("grille_bdh");
    const int widths[] = {120, 120, 50, 50, 250, 100, 220};
    for (int c = 0; c < 7; ++c) {
        grille_->setColumnWidth(c, widths[c]);
    }
    grille_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    layout->addWidget(grille_, 1);
    resize(900, 640);
}

std::filesystem::path BdhExportPanel::chemin_reglages() const {
    return repertoire_programme() / std::string(fichier_reglages_bdh);
}

std::filesystem::path BdhExportPanel::classeur() const {
    return chemin_formatage(reglages(), repertoire_);
}

std::string BdhExportPanel::fichier_donnees() const {
    return window_.session().current_file().filename().string();
}

BdhReglages BdhExportPanel::reglages() const {
    const auto text = [this](std::size_t i) { return champs_[i]->text().trimmed().toStdString(); };
    return {text(0), text(1), text(2), text(3), text(4), text(5)};
}

bool BdhExportPanel::question(const QString& text) {
    return message_dialogue(q(legende_bdh()), "ON", text) == 'O';
}

bool BdhExportPanel::charger() {
    const std::filesystem::path path = chemin_reglages();
    std::error_code error;
    if (!std::filesystem::exists(path, error)) {
        // A first settings file and the formatting template come with the program.
        for (const std::string_view name : {fichier_reglages_bdh, fichier_modele_formatage_bdh}) {
            const std::string file(name);
            if (!std::filesystem::exists(repertoire_programme() / file, error)) {
                std::filesystem::copy_file(resource_directory() / file,
                                           repertoire_programme() / file, error);
            }
        }
    }
    const auto loaded = lire_reglages_bdh(path);
    if (!loaded) {
        message_dialogue(q(legende_bdh()), "O",
                         avec(msg(message_settings_missing), {q(repertoire_programme().string())}));
        return false;
    }
    remplissage_ = true;
    const std::string values[] = {loaded->fichier_description, loaded->nom_sortie,
                                  loaded->repertoire_sortie,   loaded->mail_contributeurs,
                                  loaded->mail_validateurs,    loaded->site};
    for (std::size_t i = 0; i < champs_.size(); ++i) {
        champs_[i]->setText(q(values[i]));
    }
    // Without an output folder the files go to the data directory rather than wherever the
    // program was started from.
    if (champs_[2]->text().trimmed().isEmpty()) {
        champs_[2]->setText(q(repertoire_programme().string()));
    }
    remplissage_ = false;
    repertoire_ = repertoire_programme();
    repertoire_label_->setText(msg(message_folder) + " : " + q(repertoire_.string()) + "/");
    source_->setText(msg(message_source) + " : " + q(fichier_donnees()));
    formatage_.reset();
    grille_->setRowCount(0);
    reenregistrer_->hide();
    afficher_noms();
    return true;
}

void BdhExportPanel::champs_modifies() {
    if (!remplissage_) {
        reenregistrer_->show();
        afficher_noms();
    }
}

void BdhExportPanel::afficher_noms() {
    const BdhReglages r = reglages();
    const auto names = noms_fichiers_bdh(r.repertoire_sortie, r.nom_sortie);
    noms_->setText(msg(2146) + " : " + q(names[0].filename().string()) + "\n" + msg(2147) + " : " +
                   q(names[1].filename().string()) + "\n" + msg(2148) + " : " +
                   q(names[2].filename().string()));
}

bool BdhExportPanel::enregistrer_reglages(bool demander) {
    if (demander &&
        !question(avec(msg(message_save_settings), {q(repertoire_programme().string())}))) {
        return false;
    }
    if (const Outcome saved = ecrire_reglages_bdh(chemin_reglages(), reglages()); saved.failed()) {
        message_dialogue(q(legende_bdh()), "O", q(describe(saved)));
        return false;
    }
    reenregistrer_->hide();
    return true;
}

void BdhExportPanel::choisir_classeur() {
    const QString chosen = QFileDialog::getOpenFileName(
        this, msg(message_select_formatting), q(repertoire_.string()),
        "Classeurs (*.xlsx *.xls *.ods);;" + msg(message_all_files) + " (*)");
    if (chosen.isEmpty()) {
        return;
    }
    const std::filesystem::path path(chosen.toStdString());
    repertoire_ = path.parent_path();
    // A workbook outside the data directory is kept with its folder, so that it is read from
    // there next time too.
    const bool ailleurs = repertoire_ != repertoire_programme();
    champs_[0]->setText(q(ailleurs ? path.string() : path.filename().string()));
    repertoire_label_->setText(msg(message_folder) + " : " + q(repertoire_.string()) + "/");
    formatage_.reset();
    champs_modifies();
}

void BdhExportPanel::choisir_repertoire() {
    const QString chosen =
        QFileDialog::getExistingDirectory(this, msg(message_folder_choice), champs_[2]->text());
    if (!chosen.isEmpty()) {
        champs_[2]->setText(chosen);
        champs_modifies();
    }
}

bool BdhExportPanel::utiliser_formatage() {
    if (reenregistrer_->isVisible() && !enregistrer_reglages(false)) {
        return false;
    }
    const std::filesystem::path path = classeur();
    std::error_code error;
    if (!std::filesystem::exists(path, error)) {
        grille_->setRowCount(0);
        message_dialogue(q(legende_bdh()), "O",
                         avec(msg(message_workbook_missing),
                              {q(path.filename().string()), q(path.parent_path().string())}));
        choisir_classeur();
        return false;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    BdhFormatageLu read = lire_formatage_bdh(path);
    QApplication::restoreOverrideCursor();
    if (read.outcome.failed()) {
        formatage_.reset();
        grille_->setRowCount(0);
        etat_->setText(q(describe(read.outcome)));
        message_dialogue(q(legende_bdh()), "O", q(describe(read.outcome)));
        return false;
    }
    formatage_ = std::move(read.formatage);
    const auto& titles = formatage_->titres;
    grille_->setColumnCount(std::max<int>(7, static_cast<int>(titles.size())));
    QStringList headers;
    for (const std::string& title : titles) {
        headers << q(title);
    }
    grille_->setHorizontalHeaderLabels(headers);
    grille_->setRowCount(static_cast<int>(formatage_->parametres.size()));
    for (int r = 0; r < grille_->rowCount(); ++r) {
        const BdhParametre& p = formatage_->parametres[static_cast<std::size_t>(r)];
        grille_->setItem(r, 0, new QTableWidgetItem(q(p.colonne)));
        for (std::size_t c = 0; c < p.textes.size() && c + 1 < 7; ++c) {
            grille_->setItem(r, static_cast<int>(c) + 1, new QTableWidgetItem(q(p.textes[c])));
        }
    }
    const int n = window_.table().analysis_count();
    const auto m = static_cast<int>(formatage_->parametres.size());
    const auto columns =
        std::count(formatage_->entete_mesures.begin(), formatage_->entete_mesures.end(), ';') + 1;
    estimation_->setText(
        avec(msg(message_estimate),
             {QString::number(n), QString::number(m),
              QLocale().toString(static_cast<qlonglong>(n) * m), QString::number(columns)}));
    altitudes_->setText(
        avec(msg(message_altitudes), {QString::number(formatage_->altitudes.size())}));
    etat_->setText("-/-");
    return true;
}

bool BdhExportPanel::traiter() {
    if (!formatage_ && !utiliser_formatage()) {
        return false;
    }
    BdhReglages r = reglages();
    const std::filesystem::path folder(r.repertoire_sortie);
    std::error_code error;
    if (!folder.empty() && !std::filesystem::is_directory(folder, error)) {
        if (!question(avec(msg(message_create_folder), {q(folder.string())}))) {
            return false;
        }
        if (!std::filesystem::create_directory(folder, error)) {
            message_dialogue(q(legende_bdh()), "O",
                             avec(msg(message_cannot_create_folder), {q(folder.string())}));
            return false;
        }
    }
    const int n = window_.table().analysis_count();
    if (n == 0) {
        message_dialogue(q(legende_bdh()), "O", msg(message_no_analyses));
        return false;
    }
    etat_->setText(msg(message_uniqueness));
    const BdhExport bdh = preparer_export_bdh(window_.table(), *formatage_, r, fichier_donnees());
    if (!bdh.parametres_inconnus.empty()) {
        QString names;
        for (const std::string& name : bdh.parametres_inconnus) {
            names += (names.isEmpty() ? "" : ", ") + q(name);
        }
        if (!question(avec(msg(message_unknown_parameters), {names}))) {
            return false;
        }
    }
    QString status = msg(message_index_ok);
    for (const BdhAvertissement& warning : bdh.avertissements) {
        if (warning.sorte != BdhAvertissement::Sorte::doublons) {
            if (!question(q(warning.texte))) {
                return false;
            }
            continue;
        }
        if (const Outcome listed = ecrire_liste_doublons(bdh); listed.ok()) {
            ouvrir_document(q(bdh.liste_doublons.chemin.string()));
        }
        QApplication::clipboard()->setText(texte_fichier(bdh.liste_doublons));
        // Yes: the duplicates are to be corrected first.
        if (question(q(warning.texte))) {
            return false;
        }
        status = avec(msg(message_duplicates_present), {QString::number(bdh.doublons)});
    }
    const auto m = static_cast<long long>(formatage_->parametres.size());
    if (!question(status + avec(msg(message_confirm),
                                {QString::number(n), QString::number(n * (m + 2) + 5)}))) {
        return false;
    }
    if (const auto existing = fichiers_existants(bdh); !existing.empty()) {
        QString names;
        for (const auto& path : existing) {
            names += q(path.filename().string()) + "\n";
        }
        if (!question(avec(msg(message_files_exist),
                           {q(r.nom_sortie), names.trimmed(), q(folder.string())}))) {
            return false;
        }
    }
    if (const Outcome written = ecrire_export_bdh(bdh); written.failed()) {
        etat_->setText(q(describe(written)));
        message_dialogue(q(legende_bdh()), "O", q(describe(written)));
        return false;
    }
    QApplication::clipboard()->setText(texte_fichier(bdh.debits));
    const auto lines = bdh.mesures.lignes.size() + bdh.echantillons.lignes.size() + 3U +
                       static_cast<std::size_t>(n);
    etat_->setText("100%   " + msg(message_lines_written) + " : " +
                   QLocale().toString(static_cast<qulonglong>(lines)));
    if (bdh.lignes_debit == 0) {
        message_dialogue(q(legende_bdh()), "O",
                         avec(msg(message_no_flow),
                              {q(bdh.debits.chemin.filename().string()), q(fichier_donnees())}));
    }
    message_dialogue(
        q(legende_bdh()), "O",
        avec(msg(message_written), {q(folder.string()), q(bdh.mesures.chemin.filename().string()),
                                    q(bdh.echantillons.chemin.filename().string()),
                                    q(bdh.debits.chemin.filename().string())}));
    for (const BdhFichier* file : bdh.fichiers()) {
        ouvrir_document(q(file->chemin.string()));
    }
    return true;
}

BdhExportPanel* montrer_panneau_bdh(MainWindow& window) {
    auto* panel = window.findChild<BdhExportPanel*>("panneau_bdh");
    if (panel == nullptr) {
        panel = new BdhExportPanel(window);
    }
    if (!panel->charger()) {
        panel->hide();
        return nullptr;
    }
    panel->show();
    panel->raise();
    panel->activateWindow();
    return panel;
}

} // namespace velaqua::gui
