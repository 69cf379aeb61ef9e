#include "gui/diagram_window.hpp"

#include "base/diagnostics.hpp"
#include "diagrams/common/diagram.hpp"
#include "diagrams/common/diagram_pick.hpp"
#include "diagrams/common/diagram_pointer.hpp"
#include "diagrams/common/drawing_size.hpp"
#include "gui/export_window.hpp"
#include "gui/message_dialog.hpp"
#include "gui/screen_fit.hpp"
#include "io/settings.hpp"
#include "render/image_export.hpp"
#include "render/painter_canvas.hpp"

#include <QApplication>
#include <QBuffer>
#include <QButtonGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QColorDialog>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFontDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QSplitter>
#include <QSvgGenerator>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <algorithm>

namespace velaqua::gui {

namespace {

QPushButton* bouton(const QString& caption, const char* name) {
    auto* b = new QPushButton(caption);
    b->setObjectName(name);
    return b;
}

QString q(const std::string& text) {
    return QString::fromStdString(text);
}

Point point(QPointF p) {
    return {static_cast<int>(p.x()), static_cast<int>(p.y())};
}

// The drag modes: caption, hint, cursor and object name of each tool button.
struct ModeBouton {
    DiagramWindow::ModeSouris mode;
    const char* caption;
    const char* hint;
    Qt::CursorShape cursor;
    const char* name;
};
constexpr ModeBouton modes_boutons[] = {
    {DiagramWindow::ModeSouris::dessin, "Dessin", "Déplacement du dessin", Qt::ArrowCursor,
     "deplacement_dessin"},
    {DiagramWindow::ModeSouris::legende, "Légende", "Déplacement de la légende", Qt::SizeAllCursor,
     "deplacement_legende"},
    {DiagramWindow::ModeSouris::etiquettes, "Étiquettes", "Déplacement des étiquettes",
     Qt::DragMoveCursor, "deplacement_etiquettes"},
    {DiagramWindow::ModeSouris::lot, "Lot", "Affectation par lot", Qt::CrossCursor,
     "affectation_lot"},
};

constexpr int message_clipboard_done = 638;
constexpr int message_print = 344;
constexpr int message_options = 492;

char lettre_figure(char place) {
    return place == 'B' ? 'L' : place;
}

} // namespace

TailleDessin& DiagramWindow::taille() {
    static TailleDessin shared = [] {
        const QScreen* screen = QGuiApplication::primaryScreen();
        const int side = (screen ? screen->geometry().height() : 768) * 27 / 30;
        return TailleDessin{side, side};
    }();
    return shared;
}

DiagramWindow::DiagramWindow(std::unique_ptr<Diagram> diagram, QWidget* parent)
    : QWidget(parent, Qt::Window), diagram_(std::move(diagram)),
      souris_(dynamic_cast<DiagramMouse*>(diagram_.get())),
      evenements_(dynamic_cast<DiagramOptionEvents*>(diagram_.get())),
      pointeur_(dynamic_cast<DiagramPointer*>(diagram_.get())),
      panneau_(dynamic_cast<DiagramPanel*>(diagram_.get())), scroll_(new QScrollArea),
      picture_(new QLabel), information_(new QLabel(scroll_)), compte_rendu_(new QLabel),
      options_(new QVBoxLayout) {
    setObjectName(QString::fromStdString(std::string(diagram_->nom())));
    setWindowTitle(QString::fromStdString(std::string(diagram_->nom())));
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(186, 184, 135));
    setPalette(palette);

    picture_->setObjectName("image");
    picture_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    scroll_->setObjectName("defilement");
    scroll_->setWidget(picture_);
    scroll_->setWidgetResizable(false);
    picture_->installEventFilter(this);
    scroll_->installEventFilter(this);
    scroll_->viewport()->installEventFilter(this);
    information_->setObjectName("information");
    information_->setAutoFillBackground(true);
    information_->setFrameShape(QFrame::Box);
    information_->hide();

    auto* fields = new QFormLayout;
    for (const DiagramOption& option : diagram_->options()) {
        QWidget* control = construire_controle(option);
        if (option.type == OptionType::flag) {
            fields->addRow(control);
        } else {
            fields->addRow(q(option.nom), control);
        }
    }
    montrer_options();
    auto* fields_widget = new QWidget;
    fields_widget->setLayout(fields);
    auto* fields_scroll = new QScrollArea;
    fields_scroll->setWidget(fields_widget);
    fields_scroll->setWidgetResizable(true);

    auto* buttons = new QGridLayout;
    const std::pair<QPushButton*, void (DiagramWindow::*)()> actions[] = {
        {bouton(msg(362), "valider"), &DiagramWindow::valider},
        {bouton(msg(337), "presse_papier"), &DiagramWindow::presse_papier},
        {bouton(msg(338), "enregistrer_image"), &DiagramWindow::enregistrer_image},
        {bouton(msg(message_print), "imprimer"), &DiagramWindow::imprimer},
        {bouton(msg(374), "tableau"), &DiagramWindow::tableau},
        {bouton(msg(336), "tableau_diagramme"), &DiagramWindow::tableau_et_diagramme}};
    auto* plus = bouton("+", "plus");
    auto* moins = bouton("-", "moins");
    connect(plus, &QPushButton::clicked, this, [this] { zoomer(true); });
    connect(moins, &QPushButton::clicked, this, [this] { zoomer(false); });
    auto* quitter = bouton(msg(11), "quitter");
    connect(quitter, &QPushButton::clicked, this, &DiagramWindow::quitter);
    buttons->addWidget(plus, 0, 0);
    buttons->addWidget(moins, 0, 1);
    int at = 2;
    for (const auto& [button, action] : actions) {
        connect(button, &QPushButton::clicked, this, action);
        buttons->addWidget(button, at / 4, at % 4);
        ++at;
    }
    buttons->addWidget(quitter, at / 4, at % 4);
    // The diagram's own commands ("Zoom tout").
    for (const std::string& action : diagram_->actions()) {
        ++at;
        auto* button = new QPushButton(q(action));
        button->setObjectName(q(action));
        connect(button, &QPushButton::clicked, this, [this, action] {
            const OptionChange change = diagram_->action(action);
            montrer_champs(change);
            if (!change.avertissement.empty()) {
                message_dialogue(windowTitle(), "K", q(change.avertissement));
            }
            if (change.redessiner) {
                dessiner();
            }
        });
        buttons->addWidget(button, at / 4, at % 4);
    }

    options_->addLayout(buttons);
    compte_rendu_->setObjectName("compte_rendu");
    compte_rendu_->setWordWrap(true);
    compte_rendu_->hide();
    options_->addWidget(compte_rendu_);
    if (souris_ != nullptr) {
        construire_modes(options_);
    }
    if (pointeur_ != nullptr) {
        // A plot reads its coordinates under the mouse as it moves.
        lecture_ = new QLabel;
        lecture_->setObjectName("lecture");
        lecture_->setWordWrap(true);
        lecture_->setFrameShape(QFrame::Panel);
        lecture_->setMinimumHeight(40);
        picture_->setMouseTracking(true);
        options_->addWidget(lecture_);
    }
    options_->addWidget(fields_scroll, 1);
    champs_ = fields_scroll;
    cote_ = new QWidget;
    cote_->setObjectName("panneau_options");
    cote_->setLayout(options_);
    cote_->setFixedWidth(500);

    // The drawing is centred in its box; a thin button beside it hides or shows the panel.
    scroll_->setAlignment(Qt::AlignCenter);
    auto* bascule = new QToolButton;
    bascule->setObjectName("bascule_options");
    bascule->setToolTip(msg(message_options));
    bascule->setArrowType(Qt::RightArrow);
    bascule->setAutoRaise(true);
    bascule->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    bascule->setFixedWidth(14);
    connect(bascule, &QToolButton::clicked, this, [this] { montrer_panneau(!panneau_visible()); });

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(2);
    layout->addWidget(scroll_, 1);
    layout->addWidget(bascule);
    layout->addWidget(cote_);
}

void DiagramWindow::ajouter_grille_groupes(QWidget* grille) {
    partage_ = new QSplitter(Qt::Vertical);
    partage_->setObjectName("partage_options");
    partage_->setChildrenCollapsible(false);
    delete options_->replaceWidget(champs_, partage_);
    partage_->addWidget(champs_);
    partage_->addWidget(grille);
    partage_->setStretchFactor(0, 1);
    partage_->setStretchFactor(1, 1);
}

void DiagramWindow::montrer_panneau(bool visible) {
    cote_->setVisible(visible);
    if (auto* bascule = findChild<QToolButton*>("bascule_options")) {
        bascule->setArrowType(visible ? Qt::RightArrow : Qt::LeftArrow);
    }
}

bool DiagramWindow::panneau_visible() const {
    return !cote_->isHidden();
}

DiagramWindow::~DiagramWindow() = default;

void DiagramWindow::ajouter_panneau_bas(QWidget* panneau, int stretch) {
    options_->addWidget(panneau, stretch);
}

void DiagramWindow::construire_modes(QVBoxLayout* side) {
    auto* row = new QHBoxLayout;
    modes_ = new QButtonGroup(this);
    modes_->setExclusive(true);
    for (const ModeBouton& m : modes_boutons) {
        auto* b = new QToolButton;
        b->setObjectName(m.name);
        b->setText(QString::fromUtf8(m.caption));
        b->setToolTip(QString::fromUtf8(m.hint));
        b->setCheckable(true);
        b->setChecked(m.mode == ModeSouris::dessin);
        modes_->addButton(b, static_cast<int>(m.mode));
        row->addWidget(b);
    }
    connect(modes_, &QButtonGroup::idClicked, this,
            [this](int id) { set_mode_souris(static_cast<ModeSouris>(id)); });
    auto* effacer = new QToolButton;
    effacer->setObjectName("etiquettes_origine");
    effacer->setText("Étiquettes d'origine");
    effacer->setToolTip("Déplacement des étiquettes : toutes reviennent à leur symbole");
    connect(effacer, &QToolButton::clicked, this, &DiagramWindow::effacer_etiquettes);
    row->addWidget(effacer);
    side->addLayout(row);
}

void DiagramWindow::ajouter_panneau(QWidget* panneau) {
    options_->insertWidget(options_->indexOf(champs_), panneau);
}

void DiagramWindow::set_mode_souris(ModeSouris mode) {
    mode_ = mode;
    fin_glissement();
    for (const ModeBouton& m : modes_boutons) {
        if (m.mode == mode) {
            picture_->setCursor(m.cursor);
        }
    }
    if (modes_ != nullptr) {
        modes_->button(static_cast<int>(mode))->setChecked(true);
    }
}

void DiagramWindow::titrer(const std::string& nom_fichier) {
    const std::string titre = titre_fenetre(diagram_->nom(), nom_fichier);
    if (!titre.empty()) {
        setWindowTitle(q(titre));
    }
}

QWidget* DiagramWindow::construire_controle(const DiagramOption& option) {
    const QString name = q(option.nom);
    QWidget* control = nullptr;
    switch (option.type) {
    case OptionType::choice: {
        auto* box = new QComboBox;
        for (const std::string& item : option.choix) {
            // "n && b" is stored as the window of old wrote it; its doubled ampersand shows
            // as one.
            box->addItem(q(item).replace("&&", "&"));
        }
        // A long item (a formula) must not widen the panel past its captions; the open list
        // still shows it whole.
        box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        box->setMinimumContentsLength(16);
        connect(box, &QComboBox::activated, this, [this, name, option](int index) {
            controle_change(name, option.choix[static_cast<std::size_t>(index)], false);
        });
        control = box;
        break;
    }
    case OptionType::flag: {
        auto* box = new QCheckBox(name);
        connect(box, &QCheckBox::clicked, this,
                [this, name](bool on) { controle_change(name, on ? "x" : "", false); });
        control = box;
        break;
    }
    case OptionType::integer: {
        auto* box = new QSpinBox;
        box->setRange(static_cast<int>(option.minimum), static_cast<int>(option.maximum));
        connect(box, &QSpinBox::valueChanged, this,
                [this, name](int value) { controle_change(name, std::to_string(value), false); });
        // Enter in a size field redraws.
        connect(box->findChild<QLineEdit*>(), &QLineEdit::returnPressed, this,
                &DiagramWindow::valider);
        control = box;
        break;
    }
    case OptionType::number: {
        auto* box = new QDoubleSpinBox;
        // Small values (a logarithmic scale's bottom of 0.001 meq/L) need their decimals.
        box->setDecimals(option.minimum > 0 && option.minimum < 0.01 ? 6 : 2);
        box->setRange(option.minimum, option.maximum);
        connect(box, &QDoubleSpinBox::valueChanged, this, [this, name, option](double value) {
            controle_change(name, texte_option(option, value), false);
        });
        connect(box->findChild<QLineEdit*>(), &QLineEdit::returnPressed, this,
                &DiagramWindow::valider);
        control = box;
        break;
    }
    case OptionType::colour: {
        auto* button = new QPushButton;
        connect(button, &QPushButton::clicked, this, [this, name, button] {
            const auto current = lire_couleur(button->text().toStdString()).value_or(Rgb{});
            const QColor chosen =
                QColorDialog::getColor(QColor(current.r, current.g, current.b), this);
            if (chosen.isValid()) {
                controle_change(name,
                                texte_couleur(Rgb{static_cast<std::uint8_t>(chosen.red()),
                                                  static_cast<std::uint8_t>(chosen.green()),
                                                  static_cast<std::uint8_t>(chosen.blue())}),
                                false);
            }
        });
        control = button;
        break;
    }
    case OptionType::font:
        fonte_ = new QPushButton;
        fonte_->setObjectName("fonte");
        connect(fonte_, &QPushButton::clicked, this, &DiagramWindow::choisir_fonte);
        controles_.push_back({name, fonte_, option.type});
        fonte_->setToolTip(q(option.aide));
        return fonte_;
    case OptionType::text: {
        if (panneau_ != nullptr && !panneau_->choix_option(option.nom).empty()) {
            // A column chosen from the table's, or typed.
            auto* box = new QComboBox;
            box->setEditable(true);
            box->setMaxVisibleItems(30);
            box->setInsertPolicy(QComboBox::NoInsert);
            connect(box, &QComboBox::textActivated, this, [this, name](const QString& text) {
                controle_change(name, text.toStdString(), true);
            });
            control = box;
            break;
        }
        auto* edit = new QLineEdit;
        connect(edit, &QLineEdit::returnPressed, this,
                [this, name, edit] { controle_change(name, edit->text().toStdString(), true); });
        connect(edit, &QLineEdit::editingFinished, this, [this, name, edit] {
            if (edit->isModified()) {
                edit->setModified(false);
                controle_change(name, edit->text().toStdString(), false);
            }
        });
        control = edit;
        break;
    }
    }
    control->setObjectName(name);
    control->setToolTip(q(option.aide));
    controles_.push_back({name, control, option.type});
    return control;
}

void DiagramWindow::montrer_option(const Controle& controle) {
    const DiagramOption* option = diagram_->find_option(controle.name.toStdString());
    if (option == nullptr) {
        return;
    }
    const QSignalBlocker blocker(controle.widget);
    const OptionReading reading = lire_option(*option, option->valeur);
    switch (controle.type) {
    case OptionType::choice:
        static_cast<QComboBox*>(controle.widget)
            ->setCurrentIndex(reading.valeur ? std::get<int>(*reading.valeur) : -1);
        break;
    case OptionType::flag:
        static_cast<QCheckBox*>(controle.widget)->setChecked(coche(option->valeur));
        break;
    case OptionType::integer:
        if (reading.valeur) {
            static_cast<QSpinBox*>(controle.widget)->setValue(std::get<int>(*reading.valeur));
        }
        break;
    case OptionType::number:
        if (reading.valeur) {
            static_cast<QDoubleSpinBox*>(controle.widget)
                ->setValue(std::get<double>(*reading.valeur));
        }
        break;
    case OptionType::colour: {
        auto* button = static_cast<QPushButton*>(controle.widget);
        button->setText(q(option->valeur));
        const Rgb c = lire_couleur(option->valeur).value_or(Rgb{});
        button->setStyleSheet(QString("QPushButton { background: rgb(%1, %2, %3); color: %4; }")
                                  .arg(c.r)
                                  .arg(c.g)
                                  .arg(c.b)
                                  .arg(luminance(c) >= 130 ? "black" : "white"));
        break;
    }
    case OptionType::font:
        fonte_->setText(q(option->valeur));
        fonte_->setFont(QFont(q(option->valeur), 12));
        break;
    case OptionType::text:
        if (auto* box = qobject_cast<QComboBox*>(controle.widget)) {
            box->clear();
            for (const std::string& item : panneau_->choix_option(option->nom)) {
                box->addItem(q(item));
            }
            box->setCurrentText(q(option->valeur));
        } else {
            static_cast<QLineEdit*>(controle.widget)->setText(q(option->valeur));
        }
        break;
    }
}

void DiagramWindow::montrer_options() {
    for (const Controle& controle : controles_) {
        montrer_option(controle);
    }
}

void DiagramWindow::valider() {
    // A text being typed counts as entered.
    for (const Controle& controle : controles_) {
        if (auto* edit = qobject_cast<QLineEdit*>(controle.widget);
            controle.type == OptionType::text && edit != nullptr) {
            diagram_->set_option(controle.name.toStdString(), edit->text().toStdString());
        }
    }
    dessiner();
}

void DiagramWindow::choisir_option(const std::string& nom, const std::string& texte) {
    controle_change(q(nom), texte, true);
    for (const Controle& controle : controles_) {
        if (controle.name.toStdString() == nom) {
            montrer_option(controle);
        }
    }
}

void DiagramWindow::controle_change(const QString& name, const std::string& texte, bool entree) {
    // The controls offer only what the option accepts; some options act as soon as they
    // change, Enter in a field redraws.
    if (!diagram_->set_option(name.toStdString(), texte)) {
        return;
    }
    OptionChange change;
    if (evenements_ != nullptr) {
        change = evenements_->option_changee(name.toStdString());
        montrer_champs(change);
        if (!change.avertissement.empty()) {
            message_dialogue(windowTitle(), "K", q(change.avertissement));
        }
    }
    for (const Controle& controle : controles_) {
        if (controle.name == name && controle.type == OptionType::colour) {
            montrer_option(controle);
        }
    }
    if (entree || change.redessiner) {
        valider();
    }
}

void DiagramWindow::montrer_champs(const OptionChange& change) {
    for (const auto& [champ, texte] : change.champs) {
        for (const Controle& controle : controles_) {
            if (controle.name.toStdString() == champ) {
                montrer_option(controle);
            }
        }
    }
}

TailleDessin DiagramWindow::taille_diagramme() const {
    TailleDessin t = taille();
    if (const auto [w0, h0] = diagram_->proportions(); w0 > 0 && h0 > 0) {
        t.largeur = t.hauteur * w0 / h0;
    }
    return t;
}

void DiagramWindow::dessiner() {
    const int h = scroll_->horizontalScrollBar()->value();
    const int v = scroll_->verticalScrollBar()->value();
    const TailleDessin t = taille_diagramme();
    image_ = render::dessiner_image(*diagram_, mode_ecran, t.largeur, t.hauteur, false);
    const std::vector<std::string> lignes = diagram_->compte_rendu();
    QStringList texte;
    for (const std::string& ligne : lignes) {
        texte << q(ligne);
    }
    compte_rendu_->setText(texte.join("\n"));
    compte_rendu_->setVisible(!lignes.empty());
    picture_->setPixmap(QPixmap::fromImage(image_));
    picture_->resize(image_.size());
    if (panneau_ != nullptr) {
        // The drawing may have fitted its scales to the data.
        montrer_options();
    }
    scroll_->horizontalScrollBar()->setValue(h);
    scroll_->verticalScrollBar()->setValue(v);
    emit dessine();
    // A new drawing has no painted zone; the marked sample stays marked.
    lot_ = false;
    if (ligne_marquee_ > 0) {
        const int row = ligne_marquee_;
        ligne_marquee_ = 0;
        marquer(row);
    }
}

void DiagramWindow::marquer(int row) {
    if (souris_ == nullptr || image_.isNull()) {
        return;
    }
    {
        QPainter painter(&image_);
        render::PainterCanvas canvas(painter, &image_);
        // The mark is drawn in XOR: drawing the previous one again erases it.
        if (ligne_marquee_ > 0) {
            souris_->marquer(canvas, ligne_marquee_);
        }
        souris_->marquer(canvas, row);
    }
    ligne_marquee_ = row;
    picture_->setPixmap(QPixmap::fromImage(image_));
}

bool DiagramWindow::zoomer(bool avant) {
    const auto next = avant ? zoom_avant(taille()) : zoom_arriere(taille());
    if (!next) {
        QApplication::beep();
        return false;
    }
    taille() = *next;
    dessiner();
    return true;
}

void DiagramWindow::presse_papier() {
    const TailleDessin t = taille_diagramme();
    auto* mime = new QMimeData;
    mime->setImageData(
        render::dessiner_image(*diagram_, mode_presse_papier, t.largeur, t.hauteur, false));
    // The vector forms: SVG drawn straight from the diagram, and the EMF file's bytes.
    QByteArray svg;
    QBuffer buffer(&svg);
    buffer.open(QIODevice::WriteOnly);
    {
        QSvgGenerator generator;
        generator.setOutputDevice(&buffer);
        generator.setSize(QSize(t.largeur, t.hauteur));
        generator.setViewBox(QRect(0, 0, t.largeur, t.hauteur));
        QPainter painter(&generator);
        render::PainterCanvas canvas(painter, nullptr);
        diagram_->traite_canvas(mode_presse_papier, canvas, t.hauteur, t.largeur);
    }
    mime->setData("image/svg+xml", svg);
    QTemporaryDir folder;
    const auto emf = std::filesystem::path(folder.path().toStdString()) / "presse_papier.emf";
    if (!render::exporter_dessin(*diagram_, mode_presse_papier, ImageFormat::emf, emf,
                                 taille_export(diagram_->nom(), 100, diagram_->proportions().first,
                                               diagram_->proportions().second))) {
        QFile file(QString::fromStdString(emf.string()));
        if (file.open(QIODevice::ReadOnly)) {
            mime->setData("image/x-emf", file.readAll());
        }
    }
    QApplication::clipboard()->setMimeData(mime);
    // The export drew at its own size: the screen drawing records the positions the mouse
    // finds again.
    dessiner();
    message_dialogue(windowTitle(), "K", msg(message_clipboard_done));
}

void DiagramWindow::enregistrer_image() {
    QString fait;
    {
        ExportWindow window(*diagram_, this);
        if (parametres_ != nullptr) {
            window.set_dossier(parametres_->rep_image);
        }
        if (window.exec() == QDialog::Accepted) {
            fait = window.compte_rendu();
            if (parametres_ != nullptr) {
                if (const Outcome kept =
                        noter_rep_image(chemin_parametres(), *parametres_, window.dossier());
                    kept.failed()) {
                    report_diagnostic(Severity::warning, kept.what());
                }
            }
        }
    }
    dessiner();
    // Said once the export window is gone, so that the message is seen.
    if (!fait.isEmpty()) {
        message_dialogue(windowTitle(), "K", fait);
    }
}

void DiagramWindow::imprimer() {
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(windowTitle().trimmed());
    QPrintPreviewDialog preview(&printer, this);
    connect(&preview, &QPrintPreviewDialog::paintRequested, this,
            [this](QPrinter* target) { imprimer_sur(*target); });
    preview.exec();
    // The page drew at its own size: the screen drawing records the positions again.
    dessiner();
}

void DiagramWindow::imprimer_sur(QPrinter& printer) {
    const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
    const TailleDessin t = taille_diagramme();
    if (t.largeur <= 0 || t.hauteur <= 0 || page.isEmpty()) {
        return;
    }
    // The largest drawing of the diagram's proportions that fits on the page, in printer
    // pixels.
    const double echelle = std::min(static_cast<double>(page.width()) / t.largeur,
                                    static_cast<double>(page.height()) / t.hauteur);
    const int largeur = static_cast<int>(t.largeur * echelle);
    const int hauteur = static_cast<int>(t.hauteur * echelle);
    QPainter painter(&printer);
    render::PainterCanvas canvas(painter, nullptr);
    diagram_->traite_canvas(mode_fichier, canvas, hauteur, largeur);
}

void DiagramWindow::tableau() {
    set_mode_souris(ModeSouris::dessin);
    hide();
    // Opened again, the window shows its options as usual.
    montrer_panneau(true);
    emit retour_tableau();
}

void DiagramWindow::tableau_et_diagramme() {
    const QScreen* ecran = screen();
    if (ecran == nullptr) {
        return;
    }
    const QRect zone = ecran->availableGeometry();
    // The drawing alone (its options a click away) as wide as it is high, the table beside it
    // with the rest, but never less than half of the screen.
    const QMargins cadre = marges_cadre(this);
    const int carre = zone.height() - cadre.top() - cadre.bottom() + cadre.left() + cadre.right();
    const int gauche = std::min(carre + 24, zone.width() / 2);
    montrer_panneau(false);
    // Both windows share the screen frames included.
    showNormal();
    setGeometry(interieur_du_cadre(QRect(zone.x(), zone.y(), gauche, zone.height()), this));
    emit cote_a_cote(QRect(zone.x() + gauche, zone.y(), zone.width() - gauche, zone.height()));
}

void DiagramWindow::effacer_etiquettes() {
    if (souris_ == nullptr || message_dialogue(windowTitle(), "ON", msg(752)) != 'O') {
        return;
    }
    souris_->effacer_etiquettes();
    emit etiquettes_modifiees();
    dessiner();
}

void DiagramWindow::choisir_fonte() {
    bool ok = false;
    const QFont font = QFontDialog::getFont(&ok, QFont(fonte_->text(), 12), this);
    if (!ok) {
        return;
    }
    controle_change("Fonte", font.family().toStdString(), true);
}

void DiagramWindow::keyPressEvent(QKeyEvent* event) {
    if (event->modifiers() & Qt::AltModifier) {
        QScrollBar* h = scroll_->horizontalScrollBar();
        QScrollBar* v = scroll_->verticalScrollBar();
        switch (event->key()) {
        case Qt::Key_Left:
            h->setValue(h->value() - 10);
            return;
        case Qt::Key_Right:
            h->setValue(h->value() + 10);
            return;
        case Qt::Key_Up:
            v->setValue(v->value() - 10);
            return;
        case Qt::Key_Down:
            v->setValue(v->value() + 10);
            return;
        default:
            break;
        }
    }
    switch (event->key()) {
    case Qt::Key_Escape:
        tableau();
        return;
    case Qt::Key_F4:
        valider();
        return;
    case Qt::Key_PageDown:
        zoomer(true);
        return;
    case Qt::Key_PageUp:
        zoomer(false);
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

void DiagramWindow::closeEvent(QCloseEvent* event) {
    emit retour_tableau();
    event->accept();
}

void DiagramWindow::changeEvent(QEvent* event) {
    // Coming back to the window starts with no drag under way.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        fin_glissement();
        lot_ = false;
        emit activee();
    }
    QWidget::changeEvent(event);
}

TailleDessin DiagramWindow::taille_ajustee() const {
    // The scroll box less its frame and a margin, so that no scroll bar is needed.
    const QRect boite = scroll_->contentsRect().adjusted(0, 0, -4, -4);
    int hauteur = boite.height();
    if (const auto [w0, h0] = diagram_->proportions(); w0 > 0 && h0 > 0) {
        hauteur = std::min(hauteur, boite.width() * h0 / w0);
    } else {
        hauteur = std::min(hauteur, boite.width());
    }
    hauteur = std::clamp(hauteur, zoom_minimum, zoom_maximum);
    return {hauteur, hauteur};
}

void DiagramWindow::ajuster() {
    boite_ajustee_ = scroll_->size();
    const TailleDessin t = taille_ajustee();
    if (t == taille() && !image_.isNull()) {
        return;
    }
    taille() = t;
    if (!image_.isNull()) {
        dessiner();
    }
}

void DiagramWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Shown again in a box of another size (the shared size may come from another window):
    // fitted once the layout has placed the box.
    QTimer::singleShot(0, this, [this] {
        if (isVisible() && scroll_->size() != boite_ajustee_) {
            ajuster();
        }
    });
}

bool DiagramWindow::eventFilter(QObject* object, QEvent* event) {
    if (object == scroll_->viewport() && event->type() == QEvent::Wheel && zoom_molette_) {
        const int turn = static_cast<QWheelEvent*>(event)->angleDelta().y();
        if (turn != 0) {
            zoomer(turn < 0);
        }
        return true;
    }
    if (object == scroll_ && event->type() == QEvent::Resize && isVisible()) {
        // The drawing's box changed (the window, or the options panel shown or hidden): the
        // drawing follows it both ways; the zoom keys and the wheel change it until the next
        // change.
        ajuster();
    }
    if (object == picture_) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            appui(static_cast<QMouseEvent*>(event));
            break;
        case QEvent::MouseMove:
            glissement(static_cast<QMouseEvent*>(event));
            break;
        case QEvent::MouseButtonRelease:
            relachement(static_cast<QMouseEvent*>(event));
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(object, event);
}

void DiagramWindow::appui(QMouseEvent* event) {
    const Point at = point(event->position());
    if (pointeur_ != nullptr && souris_ == nullptr && event->button() == Qt::RightButton) {
        clic_trace(at, true);
        return;
    }
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    const bool gauche = event->button() == Qt::LeftButton;
    if ((ctrl && (gauche || event->button() == Qt::RightButton)) ||
        (gauche && mode_ == ModeSouris::lot)) {
        peindre(at);
        return;
    }
    if (event->button() == Qt::RightButton) {
        clic_droit(at);
        return;
    }
    if (!gauche) {
        return;
    }
    if (auto* choix = dynamic_cast<DiagramPick*>(diagram_.get());
        choix != nullptr && mode_ == ModeSouris::dessin && !image_.isNull()) {
        // The previous mark goes, the new one comes (XOR).
        std::string texte;
        {
            QPainter painter(&image_);
            render::PainterCanvas canvas(painter, &image_);
            choix->marquer_choix(canvas);
            texte = choix->choisir(at);
            choix->marquer_choix(canvas);
        }
        picture_->setPixmap(QPixmap::fromImage(image_));
        if (texte.empty()) {
            information_->hide();
        } else {
            montrer_information(q(texte), {}, false);
        }
    }
    glisse_ = true;
    dernier_ = event->globalPosition().toPoint();
    appui_ = at;
    if (mode_ == ModeSouris::etiquettes && souris_ != nullptr) {
        etiquette_ = souris_->etiquette_proche(at);
        if (etiquette_) {
            montrer_information(q(souris_->information_deplacement(*etiquette_)),
                                event->position().toPoint(), true);
        }
    }
}

void DiagramWindow::glissement(QMouseEvent* event) {
    if (pointeur_ != nullptr && event->buttons() == Qt::NoButton) {
        lecture_->setText(q(pointeur_->survol(point(event->position()))));
        return;
    }
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    if (lot_ && ((mode_ == ModeSouris::lot && (event->buttons() & Qt::LeftButton)) ||
                 (ctrl && (event->buttons() & (Qt::LeftButton | Qt::RightButton))))) {
        peindre(point(event->position()));
        return;
    }
    if (!glisse_ || !(event->buttons() & Qt::LeftButton)) {
        return;
    }
    const QPoint global = event->globalPosition().toPoint();
    const QPoint delta = global - dernier_;
    dernier_ = global;
    const Scroll scroll =
        defilement_glisser({taille().largeur, taille().hauteur}, delta.x(), delta.y());
    QScrollBar* h = scroll_->horizontalScrollBar();
    QScrollBar* v = scroll_->verticalScrollBar();
    h->setValue(h->value() + scroll.dx);
    v->setValue(v->value() + scroll.dy);
    if (etiquette_) {
        montrer_information(information_->text(), event->position().toPoint(), true);
    }
}

void DiagramWindow::relachement(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !glisse_) {
        return;
    }
    const Point at = point(event->position());
    const std::optional<SampleHit> etiquette = etiquette_;
    fin_glissement();
    if (pointeur_ != nullptr && souris_ == nullptr && at == appui_) {
        // A left click that did not move the drawing is the plot's own.
        clic_trace(at, false);
        return;
    }
    if (souris_ == nullptr) {
        return;
    }
    if (mode_ == ModeSouris::etiquettes && etiquette && !(at == appui_)) {
        souris_->deplacer_etiquette(*etiquette, at);
        emit etiquettes_modifiees();
        dessiner();
    } else if (mode_ == ModeSouris::legende) {
        const OptionChange change = souris_->deplacer_legende(at);
        montrer_champs(change);
        if (change.redessiner) {
            dessiner();
        }
    }
}

void DiagramWindow::clic_trace(Point at, bool droit) {
    const ReponseClic reponse = pointeur_->clic(at, droit);
    if (!reponse.texte.empty()) {
        lecture_->setText(q(reponse.texte));
    }
    if (reponse.redessiner) {
        montrer_options();
        dessiner();
        emit dessin_clique();
    }
}

void DiagramWindow::peindre(Point at) {
    if (souris_ == nullptr || image_.isNull() || !souris_->clic_droit_permis()) {
        return;
    }
    lot_ = true;
    {
        QPainter painter(&image_);
        render::PainterCanvas canvas(painter, &image_);
        zone_ = colorer_zone_groupe(canvas, diagram_->units(), at.x, at.y, zone_);
    }
    picture_->setPixmap(QPixmap::fromImage(image_));
}

bool DiagramWindow::dans_zone(int row) {
    if (souris_ == nullptr || image_.isNull()) {
        return false;
    }
    QPainter painter(&image_);
    const render::PainterCanvas canvas(painter, &image_);
    return souris_->dans_zone(canvas, row, zone_);
}

void DiagramWindow::clic_droit(Point at) {
    if (souris_ == nullptr || !souris_->clic_droit_permis()) {
        return;
    }
    if (lot_) {
        if (const std::optional<SampleHit> hit = souris_->echantillon_proche(at)) {
            emit groupe_lot_demande(lettre_figure(hit->place));
        }
        return;
    }
    if (souris_->sans_etiquettes()) {
        message_dialogue(windowTitle(), "K", msg(354));
    }
    const std::optional<SampleHit> hit = souris_->echantillon_proche(at);
    if (!hit) {
        return;
    }
    emit ligne_choisie(hit->row);
    montrer_information(q(souris_->information(hit->row)), {}, false);
    marquer(hit->row);
    emit groupe_demande(hit->row, lettre_figure(hit->place));
}

void DiagramWindow::montrer_information(const QString& text, QPoint at, bool deplacement) {
    information_->setText(text);
    QPalette palette = information_->palette();
    palette.setColor(QPalette::Window, deplacement ? QColor(Qt::yellow) : QColor(Qt::white));
    information_->setPalette(palette);
    const QSize hint = information_->sizeHint();
    information_->resize(std::max(220, hint.width()), std::max(15, hint.height()));
    // The sample's panel sits at the bottom right of the drawing's box; a dragged label's
    // panel follows the mouse, 20 pixels below it.
    const QPoint place = deplacement ? picture_->mapTo(scroll_, at) + QPoint(0, 20)
                                     : QPoint(scroll_->width() - 300, scroll_->height() - 40);
    information_->move(place);
    information_->show();
    information_->raise();
}

void DiagramWindow::fin_glissement() {
    glisse_ = false;
    if (etiquette_) {
        etiquette_.reset();
        information_->hide();
    }
}

} // namespace velaqua::gui
