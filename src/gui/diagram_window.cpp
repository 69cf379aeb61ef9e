#include "gui/diagram_window.hpp"

#include "diagrams/common/diagram.hpp"
#include "gui/export_window.hpp"
#include "render/image_export.hpp"
#include "render/painter_canvas.hpp"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QCloseEvent>
#include <QFile>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSvgGenerator>
#include <QTemporaryDir>
#include <QVBoxLayout>

namespace velaqua::gui {

namespace {

QPushButton* bouton(const QString& caption, const char* name) {
    auto* b = new QPushButton(caption);
    b->setObjectName(name);
    return b;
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
    : QWidget(parent, Qt::Window), diagram_(std::move(diagram)), scroll_(new QScrollArea),
      picture_(new QLabel), options_(new QVBoxLayout) {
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
    picture_->setCursor(Qt::OpenHandCursor);

    auto* fields = new QFormLayout;
    for (const auto& option : diagram_->options()) {
        auto* edit = new QLineEdit(QString::fromStdString(option.valeur));
        edit->setObjectName(QString::fromStdString(option.nom));
        edit->setToolTip(QString::fromStdString(option.aide));
        fields->addRow(QString::fromStdString(option.nom), edit);
        fields_.emplace_back(QString::fromStdString(option.nom), edit);
    }
    auto* fields_widget = new QWidget;
    fields_widget->setLayout(fields);
    auto* fields_scroll = new QScrollArea;
    fields_scroll->setWidget(fields_widget);
    fields_scroll->setWidgetResizable(true);

    auto* buttons = new QGridLayout;
    const std::pair<QPushButton*, void (DiagramWindow::*)()> actions[] = {
        {bouton("Valider", "valider"), &DiagramWindow::valider},
        {bouton("Presse papier", "presse_papier"), &DiagramWindow::presse_papier},
        {bouton("Enregistrer l'image", "enregistrer_image"), &DiagramWindow::enregistrer_image},
        {bouton("Tableau", "tableau"), &DiagramWindow::tableau}};
    auto* plus = bouton("+", "plus");
    auto* moins = bouton("-", "moins");
    connect(plus, &QPushButton::clicked, this, [this] { zoomer(true); });
    connect(moins, &QPushButton::clicked, this, [this] { zoomer(false); });
    auto* quitter = bouton("Quitter", "quitter");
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

    options_->addLayout(buttons);
    options_->addWidget(fields_scroll, 1);
    auto* side = new QWidget;
    side->setLayout(options_);
    side->setFixedWidth(480);

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(scroll_, 1);
    layout->addWidget(side);
}

DiagramWindow::~DiagramWindow() = default;

void DiagramWindow::valider() {
    for (const auto& [name, edit] : fields_) {
        diagram_->set_option(name.toStdString(), edit->text().toStdString());
    }
    dessiner();
}

void DiagramWindow::dessiner() {
    const int h = scroll_->horizontalScrollBar()->value();
    const int v = scroll_->verticalScrollBar()->value();
    const TailleDessin t = taille();
    image_ = render::dessiner_image(*diagram_, mode_ecran, t.largeur, t.hauteur, false);
    picture_->setPixmap(QPixmap::fromImage(image_));
    picture_->resize(image_.size());
    scroll_->horizontalScrollBar()->setValue(h);
    scroll_->verticalScrollBar()->setValue(v);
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
    const TailleDessin t = taille();
    auto* data = new QMimeData;
    data->setImageData(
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
    data->setData("image/svg+xml", svg);
    QTemporaryDir folder;
    const auto emf = std::filesystem::path(folder.path().toStdString()) / "presse_papier.emf";
    if (!render::exporter_dessin(*diagram_, mode_presse_papier, ImageFormat::emf, emf,
                                 taille_export(diagram_->nom(), 100))) {
        QFile file(QString::fromStdString(emf.string()));
        if (file.open(QIODevice::ReadOnly)) {
            data->setData("image/x-emf", file.readAll());
        }
    }
    taille() = t;
    QApplication::clipboard()->setMimeData(data);
}

void DiagramWindow::enregistrer_image() {
    ExportWindow window(*diagram_, this);
    window.exec();
}

void DiagramWindow::tableau() {
    hide();
    emit retour_tableau();
}

void DiagramWindow::keyPressEvent(QKeyEvent* event) {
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

bool DiagramWindow::eventFilter(QObject* object, QEvent* event) {
    // Dragging the picture pans it.
    if (object == picture_) {
        if (event->type() == QEvent::MouseButtonPress) {
            drag_start_ = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
            scroll_start_ = {scroll_->horizontalScrollBar()->value(),
                             scroll_->verticalScrollBar()->value()};
            picture_->setCursor(Qt::ClosedHandCursor);
        } else if (event->type() == QEvent::MouseMove &&
                   (static_cast<QMouseEvent*>(event)->buttons() & Qt::LeftButton)) {
            const QPoint delta =
                static_cast<QMouseEvent*>(event)->globalPosition().toPoint() - drag_start_;
            scroll_->horizontalScrollBar()->setValue(scroll_start_.x() - delta.x());
            scroll_->verticalScrollBar()->setValue(scroll_start_.y() - delta.y());
        } else if (event->type() == QEvent::MouseButtonRelease) {
            picture_->setCursor(Qt::OpenHandCursor);
        }
    }
    return QWidget::eventFilter(object, event);
}

} // namespace velaqua::gui
