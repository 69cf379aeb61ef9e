#include "gui/constants_window.hpp"

#include "base/diagnostics.hpp"
#include "base/paths.hpp"
#include "chem/constants_database.hpp"
#include "chem/constants_search.hpp"
#include "chem/constants_table.hpp"
#include "chem/species_table.hpp"
#include "gui/message_dialog.hpp"
#include "gui/text_grid_model.hpp"
#include "io/outcome_text.hpp"
#include "table/decimal_separator.hpp"
#include "table/numbers.hpp"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

namespace velaqua::gui {

namespace {

constexpr int message_next = 66;
constexpr int message_previous = 67;
constexpr int message_copy_question = 513;
constexpr int message_separator_comma = 516;
constexpr int message_separator_point = 517;
constexpr int message_separator_other = 518;
constexpr int message_clipboard = 2271;
constexpr int message_search = 2272;

QPushButton* bouton(const QString& caption, const char* name) {
    auto* b = new QPushButton(caption);
    b->setObjectName(name);
    // Enter belongs to the temperature box, not to a default button.
    b->setAutoDefault(false);
    return b;
}

} // namespace

ConstantsWindow::ConstantsWindow(SpeciesTable& especes, ConstantsTable& constantes, QWidget* parent)
    : QDialog(parent), especes_(especes), constantes_(constantes),
      species_model_(new TextGridModel(
          {[] { return SpeciesTable::nombre_especes + 1; },
           [] { return SpeciesTable::nombre_colonnes; },
           [this](int r, int c) {
               return r == 0 ? std::string(SpeciesTable::headers()[static_cast<std::size_t>(c)])
                             : especes_.cell(r, c);
           },
           [this](int r, int c, std::string text) { especes_.set_cell(r, c, std::move(text)); }},
          this)),
      constants_model_(new TextGridModel(
          {[this] { return constantes_.row_count(); },
           [this] { return constantes_.column_count(); },
           [this](int r, int c) { return constantes_.cell(r, c); },
           [this](int r, int c, std::string text) { constantes_.set_cell(r, c, std::move(text)); }},
          this)),
      species_view_(new QTableView), constants_view_(new QTableView),
      modifiable_(new QCheckBox("Modifiable")), temperature_(new QLineEdit("25")),
      statut_(new QLabel), recherche_(new QLineEdit("ca")), separateur_(new QLabel) {
    setObjectName("constantes");
    setWindowTitle("Constantes et équations");
    setModal(true);

    species_view_->setObjectName("especes");
    species_view_->setModel(species_model_);
    constants_view_->setObjectName("constantes_grille");
    constants_view_->setModel(constants_model_);
    constants_model_->set_modifiable(false);
    for (QTableView* view : {species_view_, constants_view_}) {
        view->horizontalHeader()->setDefaultSectionSize(80);
        view->verticalHeader()->setDefaultSectionSize(18);
        view->setWordWrap(false);
    }
    ajuster_colonnes();
    // An edited species is read into the records at once, so the next pass uses it.
    connect(species_model_, &TextGridModel::modifiee, this, [this] {
        especes_.lire_cond_specifique();
        statut_->setText("les modifications éventuelles sont prises en compte");
    });
    modifiable_->setObjectName("modifiable");
    connect(modifiable_, &QCheckBox::toggled, this, [this](bool on) {
        constants_model_->set_modifiable(on);
        constants_view_->setEditTriggers(on ? QAbstractItemView::AllEditTriggers
                                            : QAbstractItemView::NoEditTriggers);
    });
    constants_view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    temperature_->setObjectName("temperature");
    temperature_->setMaximumWidth(80);
    connect(temperature_, &QLineEdit::returnPressed, this, &ConstantsWindow::temperature_validee);
    recherche_->setObjectName("recherche");
    recherche_->setMaximumWidth(120);
    connect(recherche_, &QLineEdit::returnPressed, this, [this] { chercher(true); });
    auto* suivant = bouton(msg(message_next), "suivant");
    connect(suivant, &QPushButton::clicked, this, [this] { chercher(true); });
    auto* precedent = bouton(msg(message_previous), "precedent");
    connect(precedent, &QPushButton::clicked, this, [this] { chercher(false); });
    auto* copier = bouton(msg(message_clipboard), "presse_papier");
    connect(copier, &QPushButton::clicked, this, &ConstantsWindow::presse_papier);
    constants_view_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(constants_view_, &QWidget::customContextMenuRequested, this,
            &ConstantsWindow::presse_papier);
    separateur_->setObjectName("separateur");

    auto* enregistrer = bouton("Enregistrer", "enregistrer");
    connect(enregistrer, &QPushButton::clicked, this, &ConstantsWindow::enregistrer);
    auto* tableau = bouton("Tableau", "tableau");
    connect(tableau, &QPushButton::clicked, this, &QDialog::accept);
    auto* quitter = bouton("Quitter", "quitter");
    connect(quitter, &QPushButton::clicked, this, [this] {
        accept();
        emit this->quitter();
    });

    auto* search = new QHBoxLayout;
    search->addWidget(new QLabel(msg(message_search)));
    search->addWidget(recherche_);
    search->addWidget(suivant);
    search->addWidget(precedent);
    search->addWidget(copier);
    search->addStretch(1);
    search->addWidget(separateur_);
    auto* controls = new QHBoxLayout;
    controls->addWidget(modifiable_);
    controls->addWidget(new QLabel("T°C"));
    controls->addWidget(temperature_);
    controls->addWidget(enregistrer);
    controls->addWidget(statut_, 1);
    controls->addWidget(tableau);
    controls->addWidget(quitter);
    auto* splitter = new QSplitter(Qt::Vertical);
    splitter->addWidget(species_view_);
    splitter->addWidget(constants_view_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(controls);
    layout->addLayout(search);
    layout->addWidget(splitter, 1);
    statut_->setText(QString::fromStdString(constantes_.origine()));
}

void ConstantsWindow::temperature_validee() {
    statut_->setText(QString::fromStdString(
        constantes_.calcul_tous_les_KT(lire_nombre(temperature_->text().toStdString()))));
    constants_model_->recharger();
    ajuster_colonnes();
    emit temperature_changee(temperature_->text());
}

void ConstantsWindow::set_temperature(const QString& text) {
    if (text != temperature_->text()) {
        temperature_->setText(text);
        statut_->setText(QString::fromStdString(
            constantes_.calcul_tous_les_KT(lire_nombre(text.toStdString()))));
        constants_model_->recharger();
        ajuster_colonnes();
    }
}

void ConstantsWindow::ajuster_colonnes() {
    // Numbers and usual reactions are read in full; the few very long reactions of a complete
    // database are cut at a width that leaves the constants on screen, whole in their tooltip.
    constexpr int widest = 360; // pixels
    for (QTableView* view : {species_view_, constants_view_}) {
        view->resizeColumnsToContents();
        for (int c = 0; c < view->model()->columnCount(); ++c) {
            view->setColumnWidth(c, std::min(view->columnWidth(c), widest));
        }
    }
}

void ConstantsWindow::chercher(bool vers_le_bas) {
    const QModelIndex current = constants_view_->currentIndex();
    // The grid shows the table's rows from 1 (row 0 is the header).
    const int from = current.isValid() ? current.row() + 1 : 0;
    const auto found =
        rechercher_constante(constantes_, recherche_->text().toStdString(), from, vers_le_bas);
    if (!found) {
        QApplication::beep();
        return;
    }
    const QModelIndex target =
        constants_model_->index(*found - 1, constantes_.colonne("équilibre"));
    constants_view_->setCurrentIndex(target);
    constants_view_->scrollTo(target);
}

bool ConstantsWindow::presse_papier() {
    if (message_dialogue(msg(message_clipboard), "ON", msg(message_copy_question)) != 'O') {
        return false;
    }
    QList<int> rows;
    for (const QModelIndex& index : constants_view_->selectionModel()->selectedIndexes()) {
        if (!rows.contains(index.row() + 1)) {
            rows << index.row() + 1;
        }
    }
    std::sort(rows.begin(), rows.end());
    rows.prepend(0);
    QString text;
    for (const int row : rows) {
        for (int c = 0; c < constantes_.column_count(); ++c) {
            text += QString::fromStdString(constantes_.cell(row, c)) + '\t';
        }
        text += '\n';
    }
    QApplication::clipboard()->setText(text);
    return true;
}

void ConstantsWindow::showEvent(QShowEvent* event) {
    const char separator = separateur_decimal();
    separateur_->setText(separator == ',' ? msg(message_separator_comma)
                         : separator == '.'
                             ? msg(message_separator_point)
                             : msg(message_separator_other) + QChar(separator) + ">");
    QDialog::showEvent(event);
}

bool ConstantsWindow::enregistrer() {
    if (message_dialogue(msg(524), "ONE", msg(525) + "\r\r" + msg(526) + "\r\r" + msg(527)) !=
        'O') {
        return false;
    }
    const auto path = data_path(std::string(fichier_constantes_virgules));
    if (const Outcome saved = enregistrer_wateq4f_comma(constantes_, path); saved.failed()) {
        Diagnostics diagnostics;
        diagnostics.error(describe(saved));
        diagnostics.flush(default_sink(), "Constantes");
        return false;
    }
    statut_->setText(QString::fromStdString(path.string()));
    return true;
}

} // namespace velaqua::gui
