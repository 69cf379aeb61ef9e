#include "gui/prn_import_panel.hpp"

#include "base/diagnostics.hpp"
#include "gui/main_window.hpp"
#include "gui/message_dialog.hpp"
#include "gui/start_folder.hpp"
#include "gui/text_viewer.hpp"
#include "io/clipboard_export.hpp"
#include "io/export_file.hpp"
#include "io/outcome_text.hpp"
#include "session/prn_import.hpp"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace velaqua::gui {

namespace {

constexpr int message_choose_file = 2079;
constexpr int message_title = 2080;
constexpr int message_companion_note = 2081;
constexpr int message_choose_caption = 2082;
constexpr int message_marker = 2083;
constexpr int message_global_factor = 2084;
constexpr int message_samples_only = 2085;
constexpr int message_with_standards = 2086;
constexpr int message_with_dilution = 2087;
constexpr int message_precision = 2088;
constexpr int message_mechanical = 2089;
constexpr int message_end_dilutions = 2090;
constexpr int message_absorbance = 2091;
constexpr int message_notepad = 2092;
constexpr int message_process = 2093;
constexpr int message_dialog_title = 2094;
constexpr int message_read = 2095;
constexpr int message_calculation = 2096;
constexpr int message_read_count = 2098;
constexpr int message_data_files = 176;
constexpr int message_clipboard_file = 2273;
constexpr int message_all_files = 682;

QString avec(QString text, const QString& a, const QString& b = {}) {
    return text.replace("%1", a).replace("%2", b);
}

} // namespace

PrnImportPanel::PrnImportPanel(MainWindow& window) : QDialog(&window), window_(window) {
    setObjectName("panneau_prn");
    setWindowTitle(msg(message_title));
    auto* layout = new QVBoxLayout(this);

    auto* choose = new QPushButton(msg(message_choose_caption));
    choose->setObjectName("choisir_prn");
    connect(choose, &QPushButton::clicked, this, &PrnImportPanel::parcourir);
    chemin_ = new QLabel("fichier PRN");
    chemin_->setObjectName("chemin_prn");
    chemin_->setWordWrap(true);
    layout->addWidget(choose);
    layout->addWidget(chemin_);

    auto* options = new QGridLayout;
    marqueur_ = new QLineEdit(" x");
    marqueur_->setObjectName("marqueur");
    marqueur_->setMaximumWidth(80);
    facteur_ = new QSpinBox;
    facteur_->setObjectName("facteur_global");
    facteur_->setRange(1, 1000000);
    facteur_->setValue(1);
    options->addWidget(new QLabel(msg(message_marker)), 0, 0);
    options->addWidget(marqueur_, 0, 1);
    options->addWidget(new QLabel(msg(message_global_factor)), 1, 0);
    options->addWidget(facteur_, 1, 1);
    layout->addLayout(options);

    auto* read = new QGroupBox(msg(message_read));
    auto* read_layout = new QVBoxLayout(read);
    seuls_ = new QRadioButton(msg(message_samples_only));
    seuls_->setObjectName("echantillons_seuls");
    etalons_ = new QRadioButton(msg(message_with_standards));
    etalons_->setObjectName("avec_etalons");
    seuls_->setChecked(true);
    read_layout->addWidget(seuls_);
    read_layout->addWidget(etalons_);
    layout->addWidget(read);

    auto* calculation = new QGroupBox(msg(message_calculation));
    auto* calculation_layout = new QVBoxLayout(calculation);
    calcul_ = new QButtonGroup(this);
    const std::pair<int, PrnCalcul> choices[] = {
        {message_with_dilution, PrnCalcul::dilution},
        {message_precision, PrnCalcul::precision},
        {message_mechanical, PrnCalcul::dilution_mecanique}};
    for (const auto& [caption, mode] : choices) {
        auto* button = new QRadioButton(msg(caption));
        calcul_->addButton(button, static_cast<int>(mode));
        calculation_layout->addWidget(button);
    }
    calcul_->button(static_cast<int>(PrnCalcul::dilution))->setChecked(true);
    auto* note = new QLabel(msg(message_companion_note));
    note->setObjectName("note_colonnes");
    note->setWordWrap(true);
    note->setStyleSheet("QLabel { color: rgb(0, 70, 140); }");
    calculation_layout->addWidget(note);
    layout->addWidget(calculation);

    dilutions_fin_ = new QCheckBox(msg(message_end_dilutions));
    dilutions_fin_->setObjectName("dilutions_fin");
    absorbance_ = new QCheckBox(msg(message_absorbance));
    absorbance_->setObjectName("absorbance");
    // Absorbances serve calibration: the standards come along.
    connect(absorbance_, &QCheckBox::toggled, this, [this](bool on) {
        if (on) {
            etalons_->setChecked(true);
        }
    });
    blocnote_ = new QCheckBox(msg(message_notepad));
    presse_papier_ = new QCheckBox(msg(message_clipboard_file));
    presse_papier_->setObjectName("presse_papier");
    for (QCheckBox* box : {dilutions_fin_, absorbance_, blocnote_, presse_papier_}) {
        layout->addWidget(box);
    }

    auto* process = new QPushButton(msg(message_process));
    process->setObjectName("traiter_prn");
    process->setStyleSheet("QPushButton { background: rgb(253, 213, 208); padding: 4px 12px; }");
    connect(process, &QPushButton::clicked, this, &PrnImportPanel::traiter);
    layout->addWidget(process);
    resultat_ = new QLabel;
    resultat_->setObjectName("resultat_prn");
    resultat_->setWordWrap(true);
    layout->addWidget(resultat_);
    layout->addStretch(1);
    setMinimumWidth(520);
}

void PrnImportPanel::choisir(const QString& path) {
    fichier_ = path;
    chemin_->setText(path);
    resultat_->clear();
}

void PrnImportPanel::parcourir() {
    const QString filter =
        msg(message_data_files) + " (*.prn *.PRN);;" + msg(message_all_files) + " (*)";
    const QString chosen = QFileDialog::getOpenFileName(
        this, msg(message_dialog_title), dossier_de_depart(window_.parametres().rep_vlq), filter);
    if (!chosen.isEmpty()) {
        choisir(chosen);
    }
}

QString PrnImportPanel::ecrire_presse_papier() {
    Session& session = window_.session();
    const ExportTexte text = exporter_tableau(session.table(), session.species(), OptionsExport{});
    const FichierExport written =
        ecrire_fichier_export(repertoire_export(session.settings().repertoire_presse_papier),
                              fichier_presse_papier, text.lignes);
    QString report;
    for (const std::string& line : written.messages) {
        report += QString::fromStdString(line) + "\n";
    }
    if (!written.chemin.empty()) {
        report += QString::fromStdString(written.chemin.string()) + "\n";
    }
    return report;
}

bool PrnImportPanel::traiter() {
    if (fichier_.isEmpty()) {
        message_dialogue(msg(message_title), "O", msg(message_choose_file));
        return false;
    }
    // The table about to be replaced is offered for saving first, as every open does.
    if (!window_.remplacement_accepte()) {
        return false;
    }
    PrnOptions options;
    options.marqueur = marqueur_->text().toStdString();
    options.facteur_global = facteur_->value();
    options.avec_etalons = etalons_->isChecked();
    options.calcul = static_cast<PrnCalcul>(calcul_->checkedId());
    options.dilutions_fin = dilutions_fin_->isChecked();
    options.absorbance = absorbance_->isChecked();
    if (blocnote_->isChecked()) {
        ouvrir_document(fichier_);
    }
    OpenRequest request;
    request.calculation = window_.options_calcul();
    Diagnostics diagnostics;
    PrnImport imported;
    {
        DiagnosticScope scope(diagnostics);
        QApplication::setOverrideCursor(Qt::WaitCursor);
        imported = importer_prn(window_.session(), fichier_.toStdString(), options, request);
        QApplication::restoreOverrideCursor();
    }
    if (imported.lecture.outcome.failed()) {
        const QString why = QString::fromStdString(describe(imported.lecture.outcome));
        resultat_->setText(why);
        adjustSize();
        message_dialogue(msg(message_title), "O", why);
        return false;
    }
    window_.tableau_importe(fichier_.toStdString());
    QString remarks;
    for (const std::string& remark : imported.lecture.remarques) {
        remarks += QString::fromStdString(remark) + "\n";
    }
    if (presse_papier_->isChecked()) {
        remarks += ecrire_presse_papier();
    }
    resultat_->setText(remarks + avec(msg(message_read_count),
                                      QString::number(window_.table().analysis_count()),
                                      QString::fromStdString(imported.lecture.dernier_element)));
    adjustSize();
    return true;
}

PrnImportPanel* montrer_panneau_prn(MainWindow& window, const QString& path) {
    auto* panel = window.findChild<PrnImportPanel*>("panneau_prn");
    if (panel == nullptr) {
        panel = new PrnImportPanel(window);
    }
    if (!path.isEmpty()) {
        panel->choisir(path);
    }
    panel->show();
    panel->raise();
    panel->activateWindow();
    return panel;
}

} // namespace velaqua::gui
