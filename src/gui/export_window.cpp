#include "gui/export_window.hpp"

#include "diagrams/common/diagram.hpp"
#include "gui/diagram_window.hpp"
#include "gui/message_dialog.hpp"
#include "render/image_export.hpp"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace velaqua::gui {

namespace {

constexpr int message_metafile_saved = 641;
constexpr int message_image_saved = 717;

constexpr ImageFormat formats[] = {ImageFormat::emf, ImageFormat::wmf, ImageFormat::jpg,
                                   ImageFormat::bmp, ImageFormat::png, ImageFormat::svg,
                                   ImageFormat::pdf};

} // namespace

ExportWindow::ExportWindow(Diagram& diagram, QWidget* parent)
    : QDialog(parent), diagram_(diagram), percent_(new QSpinBox), format_(new QComboBox),
      preview_(new QLabel), message_(new QLabel) {
    setObjectName("export");
    setWindowTitle("Taille du Dessin vectoriel");
    percent_->setObjectName("pourcentage");
    percent_->setRange(taille_export_min, taille_export_max);
    percent_->setValue(100);
    percent_->setSuffix(" %");
    format_->setObjectName("format");
    for (const ImageFormat format : formats) {
        format_->addItem(QString::fromStdString(std::string(extension_format(format))),
                         static_cast<int>(format));
    }
    preview_->setFixedSize(300, 300);
    message_->setObjectName("message");
    message_->setWordWrap(true);
    preview_->setAlignment(Qt::AlignCenter);
    auto* form = new QFormLayout;
    form->addRow("Taille", percent_);
    form->addRow("Type", format_);
    auto* buttons = new QDialogButtonBox;
    buttons->addButton("OK", QDialogButtonBox::AcceptRole);
    buttons->addButton("Retour", QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &ExportWindow::ok);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(msg(643)));
    layout->addLayout(form);
    layout->addWidget(preview_);
    layout->addWidget(message_);
    layout->addWidget(buttons);
    apercu();
}

void ExportWindow::set_pourcentage(int percent) {
    percent_->setValue(percent);
}

void ExportWindow::set_format(ImageFormat format) {
    format_->setCurrentIndex(format_->findData(static_cast<int>(format)));
}

void ExportWindow::apercu() {
    TailleDessin t = DiagramWindow::taille();
    if (const auto [w0, h0] = diagram_.proportions(); w0 > 0 && h0 > 0) {
        t.largeur = t.hauteur * w0 / h0;
    }
    const QImage image = render::dessiner_image(diagram_, mode_ecran, t.largeur, t.hauteur, false);
    preview_->setPixmap(QPixmap::fromImage(image).scaled(preview_->size(), Qt::KeepAspectRatio,
                                                         Qt::SmoothTransformation));
}

std::optional<std::string> ExportWindow::exporter_vers(const std::filesystem::path& chosen) {
    const auto format = static_cast<ImageFormat>(format_->currentData().toInt());
    const auto path = nom_avec_extension(chosen, format);
    const auto [w0, h0] = diagram_.proportions();
    const ExportSize size = taille_export(diagram_.nom(), percent_->value(), w0, h0);
    // Drawing at the export size must not change what the window shows afterwards.
    const TailleDessin saved = DiagramWindow::taille();
    auto error = render::exporter_dessin(diagram_, mode_fichier, format, path, size);
    DiagramWindow::taille() = saved;
    // Metafiles and vector files say "metafile saved", pictures "image saved".
    const bool image =
        format == ImageFormat::bmp || format == ImageFormat::jpg || format == ImageFormat::png;
    message_->setText(error ? QString::fromStdString(*error)
                            : msg(image ? message_image_saved : message_metafile_saved) + "\n" +
                                  QString::fromStdString(path.string()));
    if (!error) {
        dossier_ = path.parent_path().string();
    }
    return error;
}

void ExportWindow::set_dossier(const std::string& dossier) {
    dossier_ = dossier;
}

QString ExportWindow::compte_rendu() const {
    return message_->text();
}

void ExportWindow::ok() {
    const QString chosen = QFileDialog::getSaveFileName(
        this, msg(639) + " " + format_->currentText(), QString::fromStdString(dossier_),
        msg(640) + " (*.emf *.wmf *.bmp *.jpg *.png *.svg *.pdf);;" + msg(682) + " (*)");
    if (chosen.isEmpty()) {
        return;
    }
    if (!exporter_vers(chosen.toStdString())) {
        accept();
    }
}

} // namespace velaqua::gui
