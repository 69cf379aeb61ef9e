/*
 * Prepares Phreeqc input from the analysis table and runs the console program from a dialog panel.
 * entree_phreeqc picks the rows to send and builds the input that both the panel and the
 * interactive command use. traiter checks the program and database, runs Phreeqc on a worker
 * thread while a progress dialog keeps events flowing, and then afficher stores the result in
 * result_, fills the grid and reports problems. ajouter_au_tableau and copier work from that
 * stored result, so their buttons are enabled only after a run that produced saturation indices.
 */
#include "gui/phreeqc_panel.hpp"

#include "base/paths.hpp"
#include "gui/main_window.hpp"
#include "gui/message_dialog.hpp"
#include "gui/text_viewer.hpp"
#include "io/phreeqc_columns.hpp"
#include "io/phreeqc_lists.hpp"
#include "io/phreeqc_settings.hpp"
#include "io/settings.hpp"
#include "table/numbers.hpp"

#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <atomic>
#include <chrono>
#include <future>

namespace velaqua::gui {

namespace {

// Indices into the language table, read with msg.
constexpr int message_nothing_title = 116;
constexpr int message_nothing_marked = 117;
constexpr int message_how_to_mark = 118;
constexpr int message_empty_title = 119;
constexpr int message_empty_table = 120;
constexpr int message_missing_title = 121;
constexpr int message_not_started = 124;
constexpr int message_phreeqc_missing = 1910;
constexpr int message_phreeqc_where = 1911;
constexpr int message_time_limit = 1912;
constexpr int message_cancelled = 1913;
constexpr int message_errors = 1914;
constexpr int message_no_index = 1915;
constexpr int message_input_file = 1916;
constexpr int message_output_file = 1917;
constexpr int message_summary_file = 1918;
constexpr int message_indices_file = 1919;
constexpr int message_add_to_table = 1920;
constexpr int message_running = 1921;
constexpr int message_cancel = 1922;
constexpr int message_columns_added = 1925;
constexpr int message_database = 1932;
constexpr int message_database_missing = 1927;
constexpr int message_copy = 1928;
constexpr int message_results = 1930;

QString text(const std::string& s) {
    return QString::fromStdString(s);
}

QString path_text(const std::filesystem::path& path) {
    return QString::fromStdString(path.string());
}

} // namespace

// With console true, an empty table or no rows to send ends with a message and nullopt; with
// console false both checks are skipped and the input is built from whatever rows_to_send returns.
std::optional<PhreeqcInput> entree_phreeqc(MainWindow& window, bool console) {
    AnalysisTable& table = window.table();
    if (console && table.analysis_count() == 0) {
        message_dialogue(msg(message_empty_title), "N", msg(message_empty_table), "Ok");
        return std::nullopt;
    }
    const std::vector<int> rows = rows_to_send(table, 1, table.analysis_count());
    if (console && rows.empty()) {
        message_dialogue(msg(message_nothing_title), "N",
                         msg(message_nothing_marked) + "\n\n" + msg(message_how_to_mark), "Ok");
        return std::nullopt;
    }
    PhreeqcInputOptions options;
    options.extra_elements = read_phreeqc_list(data_path(std::string(fichier_phreeqc_elements)));
    // The field is found in the main window by object name; a missing field or a non-numeric text
    // keeps the default temperature already in the options.
    if (const auto* field = window.findChild<QLineEdit*>("temperature_defaut")) {
        const std::string temperature = field->text().trimmed().toStdString();
        if (est_nombre(temperature)) {
            options.default_temperature = temperature;
        }
    }
    PhreeqcInput input = build_phreeqc_input(table, rows, options);
    // Warnings are shown, but the input is still returned and used.
    if (!input.warnings.empty()) {
        QStringList lines;
        for (const std::string& warning : input.warnings) {
            lines << text(warning);
        }
        QMessageBox::information(&window, msg(message_results), lines.join('\n'));
    }
    return input;
}

// Parented to the main window, so Qt deletes it with the window. The grid is read-only, and the
// add and copy buttons stay disabled until afficher finds indices.
PhreeqcPanel::PhreeqcPanel(MainWindow& window) : QDialog(&window), window_(window) {
    setObjectName("panneau_phreeqc");
    setWindowTitle("Phreeq");
    auto* layout = new QVBoxLayout(this);
    auto* captions = new QLabel("Création de trois fichiers texte\n"
                                "1-fichier de sortie de Phreeqc\n"
                                "2-fichier résumé\n"
                                "3-fichier des indices de saturation copié dans le prresse-papier");
    layout->addWidget(captions);
    outils_ = new QLabel;
    outils_->setObjectName("outils_phreeqc");
    outils_->setWordWrap(true);
    outils_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(outils_);
    presse_papier_ = new QRadioButton("Indices de saturation directement copiés dans le "
                                      "presse-papier");
    trois_fichiers_ = new QRadioButton("Ouverture des trois fichiers");
    // Copying to the clipboard is the starting mode; the three-files mode also lets traiter pick a
    // database.
    presse_papier_->setChecked(true);
    layout->addWidget(presse_papier_);
    layout->addWidget(trois_fichiers_);

    auto* buttons = new QHBoxLayout;
    auto* traiter_bouton = new QPushButton("Traiter ");
    traiter_bouton->setObjectName("traiter");
    ajouter_ = new QPushButton(msg(message_add_to_table));
    ajouter_->setObjectName("ajouter_au_tableau");
    copier_ = new QPushButton(msg(message_copy));
    copier_->setObjectName("copier");
    ajouter_->setEnabled(false);
    copier_->setEnabled(false);
    buttons->addWidget(traiter_bouton);
    buttons->addWidget(ajouter_);
    buttons->addWidget(copier_);
    buttons->addStretch();
    layout->addLayout(buttons);

    etat_ = new QLabel;
    etat_->setWordWrap(true);
    etat_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(etat_);
    grid_ = new QTableWidget;
    grid_->setObjectName("grille_indices");
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->verticalHeader()->setVisible(false);
    layout->addWidget(grid_, 1);

    connect(traiter_bouton, &QPushButton::clicked, this, &PhreeqcPanel::traiter);
    connect(ajouter_, &QPushButton::clicked, this, &PhreeqcPanel::ajouter_au_tableau);
    connect(copier_, &QPushButton::clicked, this, &PhreeqcPanel::copier);
    resize(760, 420);
}

void PhreeqcPanel::showEvent(QShowEvent* event) {
    // The settings are read again on each show, so a program or database chosen from the menu
    // appears the next time the panel opens.
    montrer_outils();
    QDialog::showEvent(event);
}

void PhreeqcPanel::montrer_outils() {
    const PhreeqcSettings settings = read_phreeqc_settings(chemin_parametres());
    const auto program = locate_phreeqc({}, settings);
    outils_->setText("Phreeqc : " + (program ? path_text(*program) : msg(message_phreeqc_missing)) +
                     "\n" + msg(message_database) + " " +
                     path_text(phreeqc_database({}, settings)));
}

bool PhreeqcPanel::ouverture_fichiers() const {
    return trois_fichiers_->isChecked();
}

void PhreeqcPanel::set_ouverture_fichiers(bool open) {
    (open ? trois_fichiers_ : presse_papier_)->setChecked(true);
}

void PhreeqcPanel::traiter() {
    const auto input = entree_phreeqc(window_, true);
    if (!input) {
        return;
    }
    const PhreeqcSettings settings = read_phreeqc_settings(chemin_parametres());
    const auto program = locate_phreeqc({}, settings);
    if (!program) {
        message_dialogue(msg(message_missing_title), "N",
                         msg(message_phreeqc_missing) + "\n\n" + msg(message_phreeqc_where), "Ok");
        return;
    }
    std::filesystem::path database = phreeqc_database({}, settings);
    // In the three-files mode the user may pick another database for this run only; it is not
    // saved, and a cancel keeps the configured one.
    if (ouverture_fichiers()) {
        const QString chosen =
            QFileDialog::getOpenFileName(this, "Choix de la base de données thermodynamiques",
                                         path_text(database), "Thermodynamique(*.dat)");
        if (!chosen.isEmpty()) {
            database = chosen.toStdString();
        }
    }
    // Checked after the optional choice, so both a missing configured file and a picked path that
    // is not a regular file stop the run.
    if (!std::filesystem::is_regular_file(database)) {
        QMessageBox::warning(this, msg(message_results),
                             msg(message_database_missing) + " " + path_text(database));
        return;
    }
    const MineralChoice minerals =
        choose_minerals(data_path(std::string(fichier_phreeqc_indices)), database);
    PhreeqcRunRequest request{*program, database, minerals.minerals, minerals.name_header,
                              phreeqc_time_limit(settings, static_cast<int>(input->rows.size()))};
    const PhreeqcFiles files = phreeqc_files(repertoire_programme());
    time_limit_ = request.time_limit;
    afficher(lancer(*input, request, files));
    // When afficher produced no report, the state label lists the four file paths instead.
    if (etat_->text().isEmpty()) {
        etat_->setText(msg(message_input_file) + " " + path_text(files.input) + "\n" +
                       msg(message_output_file) + " " + path_text(files.output) + "\n" +
                       msg(message_summary_file) + " " + path_text(files.summary) + "\n" +
                       msg(message_indices_file) + " " + path_text(files.indices));
    }
    // Only a finished run without errors opens the files and hides the panel, or confirms the
    // copy; afficher has already copied the indices whenever there were any.
    if (result_.status == PhreeqcRunStatus::done && result_.errors.empty()) {
        if (ouverture_fichiers()) {
            for (const auto& file : {files.output, files.summary, files.indices}) {
                ouvrir_document(path_text(file));
            }
            hide();
        } else {
            QMessageBox::information(this, msg(message_results),
                                     "Les indices ont été copiés dans le presse-papier");
        }
    }
}

PhreeqcRunResult PhreeqcPanel::lancer(const PhreeqcInput& input, const PhreeqcRunRequest& request,
                                      const PhreeqcFiles& files) {
    // cancel and elapsed_ms live on this stack frame and are captured by reference by the worker.
    // They outlive it because the loop and get() below wait for the future before the function
    // returns.
    std::atomic<bool> cancel{false};
    std::atomic<long long> elapsed_ms{0};
    auto running = std::async(std::launch::async, [&] {
        // The callback publishes the elapsed time and returns false once cancel is set, which is
        // how the progress dialog's Cancel reaches run_phreeqc.
        return run_phreeqc(input, request, files, [&](std::chrono::milliseconds elapsed) {
            elapsed_ms = elapsed.count();
            return !cancel.load();
        });
    });
    // A 0..0 range makes the bar a busy indicator; it appears only when the run lasts more than
    // 400 ms.
    QProgressDialog progress(msg(message_running), msg(message_cancel), 0, 0, this);
    progress.setObjectName("progression_phreeqc");
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(400);
    const long long limit_s = request.time_limit.count() / 1000;
    // Every 50 ms the label shows elapsed time and limit in whole seconds (12 500 ms of a 120 000
    // ms limit reads "12 s / 120 s"), and pending events run for up to 50 ms so Cancel and the
    // window keep responding.
    while (running.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready) {
        progress.setLabelText(msg(message_running) +
                              QString("  %1 s / %2 s").arg(elapsed_ms.load() / 1000).arg(limit_s));
        QApplication::processEvents(QEventLoop::AllEvents, 50);
        if (progress.wasCanceled()) {
            cancel = true;
        }
    }
    // get() returns the worker's result, or rethrows an exception the worker threw.
    return running.get();
}

void PhreeqcPanel::afficher(const PhreeqcRunResult& result) {
    result_ = result;
    // Row 0 of the grid holds the headers and the rest fill the table, so a header plus three rows
    // gives three table rows.
    const auto grid = saturation_index_grid(result.indices);
    grid_->clear();
    grid_->setColumnCount(static_cast<int>(grid.front().size()));
    grid_->setRowCount(static_cast<int>(grid.size()) - 1);
    for (std::size_t column = 0; column < grid.front().size(); ++column) {
        grid_->setHorizontalHeaderItem(static_cast<int>(column),
                                       new QTableWidgetItem(text(grid.front()[column])));
    }
    for (std::size_t row = 1; row < grid.size(); ++row) {
        for (std::size_t column = 0; column < grid[row].size(); ++column) {
            auto* item = new QTableWidgetItem(text(grid[row][column]));
            // Column 0 keeps the default alignment; value columns are right-aligned.
            if (column > 0) {
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            }
            grid_->setItem(static_cast<int>(row) - 1, static_cast<int>(column), item);
        }
    }
    grid_->resizeColumnsToContents();
    const bool indices = !result.indices.rows.empty();
    ajouter_->setEnabled(indices);
    copier_->setEnabled(indices);
    // A run with indices copies them to the clipboard at once, in either mode.
    if (indices) {
        copier();
    }

    QString report;
    // done and failed set no text here; a failed run gets its report below only when it has no
    // errors.
    switch (result.status) {
    case PhreeqcRunStatus::done:
    case PhreeqcRunStatus::failed:
        break;
    case PhreeqcRunStatus::not_written:
        report = text(result.failure);
        break;
    case PhreeqcRunStatus::not_started:
        report = msg(message_not_started) + " " + text(result.failure);
        break;
    case PhreeqcRunStatus::timed_out:
        // The limit is shown in minutes: 90 000 ms passes 1.5 to nombre_texte.
        report = msg(message_time_limit) + " " +
                 text(nombre_texte(static_cast<double>(time_limit_.count()) / 60'000));
        break;
    case PhreeqcRunStatus::cancelled:
        report = msg(message_cancelled);
        break;
    }
    // Phreeqc errors replace any status text, so a time-out with errors reports only the errors.
    if (!result.errors.empty()) {
        report = msg(message_errors);
        for (const std::string& error : result.errors) {
            report += "\n" + text(error);
        }
    } else if (result.status == PhreeqcRunStatus::failed) {
        report = msg(message_no_index) + " " + QString::number(result.exit_code);
    }
    etat_->setText(report);
    // Red marks a problem; an empty report also clears the colour left by an earlier run.
    etat_->setStyleSheet(report.isEmpty() ? QString() : QString("color: #b00000"));
    if (!report.isEmpty()) {
        QMessageBox::warning(this, msg(message_results), report);
    }
}

void PhreeqcPanel::ajouter_au_tableau() {
    int written = 0;
    {
        // The inner block ends the Session::Change before the window reloads the table; the change
        // is labelled with the add button's text.
        const Session::Change change(window_.session(), msg(message_add_to_table).toStdString());
        written = add_saturation_index_columns(window_.session().table(), result_);
    }
    window_.table_rechargee();
    etat_->setStyleSheet({});
    etat_->setText(msg(message_columns_added) + " " + QString::number(written));
}

void PhreeqcPanel::copier() const {
    QString clipboard;
    // Each line ends with CR LF. The clipboard is cleared and then set, replacing what it held;
    // afficher calls this too, so it reads only result_.
    for (const std::string& line : saturation_index_lines(result_.indices)) {
        clipboard += text(line) + "\r\n";
    }
    QApplication::clipboard()->clear();
    QApplication::clipboard()->setText(clipboard);
}

} // namespace velaqua::gui
