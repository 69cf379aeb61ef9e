#pragma once

#include "gui/zoom.hpp"

#include <QImage>
#include <QPoint>
#include <QWidget>
#include <memory>

class QLabel;
class QLineEdit;
class QScrollArea;
class QVBoxLayout;

namespace velaqua {
class Diagram;
}

namespace velaqua::gui {

/// The frame every diagram window shares: the drawing as a scrolled image, the zoom steps
/// and their limits, panning by dragging, the diagram's option fields, the export window,
/// "Tableau" to go back. The drawing itself is the diagram's `traite_canvas`.
class DiagramWindow : public QWidget {
    Q_OBJECT
public:
    DiagramWindow(std::unique_ptr<Diagram> diagram, QWidget* parent = nullptr);
    ~DiagramWindow() override;

    Diagram& diagramme() { return *diagram_; }
    /// The size every diagram window draws at (shared, as the windows show one size).
    static TailleDessin& taille();
    [[nodiscard]] const QImage& image() const { return image_; }
    QScrollArea* defilement() const { return scroll_; }

public slots:
    /// "Valider" / F4: reads the option fields and draws again.
    void valider();
    /// "+" and "-": false when the step is refused (limits 2500 and 150).
    bool zoomer(bool avant);
    /// "Presse papier": the drawing as PNG and SVG on the clipboard.
    void presse_papier();
    /// "Enregistrer l'image": the export window in file mode.
    void enregistrer_image();
    /// "Tableau" / Escape: back to the table.
    void tableau();

signals:
    /// The window was left; the main window takes over again.
    void retour_tableau();
    /// "Quitter" was chosen.
    void quitter();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    void dessiner();

    std::unique_ptr<Diagram> diagram_;
    QScrollArea* scroll_;
    QLabel* picture_;
    QVBoxLayout* options_;
    std::vector<std::pair<QString, QLineEdit*>> fields_;
    QImage image_;
    QPoint drag_start_;
    QPoint scroll_start_;
};

} // namespace velaqua::gui
