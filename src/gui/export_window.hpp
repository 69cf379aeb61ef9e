#pragma once

#include "diagrams/common/export_rules.hpp"

#include <QDialog>
#include <filesystem>
#include <optional>
#include <string>

class QComboBox;
class QLabel;
class QSpinBox;

namespace velaqua {
class Diagram;
}

namespace velaqua::gui {

/// "Taille du Dessin vectoriel": the size percent and the file type of an export, a preview,
/// and the export itself through the render library.
class ExportWindow : public QDialog {
    Q_OBJECT
public:
    ExportWindow(Diagram& diagram, QWidget* parent = nullptr);

    /// Writes the drawing at the chosen percent; the format is the one chosen in the window,
    /// the extension of `chosen` replaced by it. Returns the error, naming the path.
    std::optional<std::string> exporter_vers(const std::filesystem::path& chosen);

    void set_pourcentage(int percent);
    void set_format(ImageFormat format);
    /// The folder the save dialog starts in (the last image folder, "rep_image").
    void set_dossier(const std::string& dossier);
    /// The folder of the last file written, or the one it started with.
    [[nodiscard]] std::string dossier() const { return dossier_; }
    /// What the last export said: the file written, or the error.
    [[nodiscard]] QString compte_rendu() const;

private:
    void ok();
    void apercu();

    Diagram& diagram_;
    QSpinBox* percent_;
    QComboBox* format_;
    QLabel* preview_;
    QLabel* message_;
    std::string dossier_;
};

} // namespace velaqua::gui
