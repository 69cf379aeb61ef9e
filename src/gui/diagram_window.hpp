#pragma once

#include "diagrams/common/diagram_mouse.hpp"
#include "diagrams/common/diagram_options.hpp"
#include "diagrams/common/diagram_panel.hpp"
#include "diagrams/common/group_assignment.hpp"
#include "diagrams/common/option_change.hpp"
#include "gui/zoom.hpp"

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QWidget>
#include <memory>
#include <optional>

class QButtonGroup;
class QLabel;
class QPrinter;
class QSplitter;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace velaqua {
class Diagram;
struct Parametres;
class DiagramPointer;
struct DiagramOption;
} // namespace velaqua

namespace velaqua::gui {

/// The frame every diagram window shares: the drawing as a scrolled image, the zoom steps
/// and their limits, the drag modes, the information panel, the diagram's option fields, the
/// export window, "Tableau" to go back. The drawing itself is the diagram's `traite_canvas`;
/// what the mouse finds and moves on it is the diagram's (`DiagramMouse`), when it has any.
class DiagramWindow : public QWidget {
    Q_OBJECT
public:
    /// What a left-button drag does on the drawing.
    enum class ModeSouris { dessin, legende, etiquettes, lot };

    DiagramWindow(std::unique_ptr<Diagram> diagram, QWidget* parent = nullptr);
    ~DiagramWindow() override;

    Diagram& diagramme() { return *diagram_; }
    /// The size every diagram window draws at (shared, as the windows show one size).
    static TailleDessin& taille();
    [[nodiscard]] const QImage& image() const { return image_; }
    QScrollArea* defilement() const { return scroll_; }
    /// The small panel that shows the right-clicked sample, or the label being dragged.
    QLabel* information() const { return information_; }
    QLabel* picture() const { return picture_; }
    [[nodiscard]] ModeSouris mode_souris() const { return mode_; }
    void set_mode_souris(ModeSouris mode);
    /// Batch mode: a zone is being painted on the drawing ("Affectation par lot", or Ctrl held).
    [[nodiscard]] bool lot() const { return lot_; }
    /// Whether a sample lies in the painted zone; the group window assigns those.
    [[nodiscard]] bool dans_zone(int row);
    /// Turning the mouse wheel zooms (down: in, up: out) instead of scrolling; the main
    /// window's "Zoom par molette" sets it.
    void set_zoom_molette(bool actif) { zoom_molette_ = actif; }
    /// Titles the window after the open data file (" P i p e r  (name)" and the others).
    void titrer(const std::string& nom_fichier);
    /// Every option control shows its option's text again (after settings were restored).
    void montrer_options();
    /// Adds a control panel of the diagram's own above the option fields.
    void ajouter_panneau(QWidget* panneau);
    /// Sets an option as its control would (a launcher's preset), with its immediate effects,
    /// and draws again.
    void choisir_option(const std::string& nom, const std::string& texte);
    /// The row the drawing marks (the last right-clicked sample), 0 when none.
    [[nodiscard]] int ligne_marquee() const { return ligne_marquee_; }
    /// The table's current analysis changed: its sample is marked in place of the previous
    /// one while the window is shown.
    void marquer_echantillon(int row);
    /// Adds a panel of the diagram's own (a table it edits) below the option fields.
    void ajouter_panneau_bas(QWidget* panneau, int stretch);
    /// The line that shows what the mouse reads on a plot's drawing.
    QLabel* lecture() const { return lecture_; }
    /// Adds the group style grid of a symbol diagram under the option fields, the two sharing
    /// the height of the panel.
    void ajouter_grille_groupes(QWidget* grille);
    /// The settings that keep the last image folder ("rep_image").
    void set_parametres(Parametres* parametres) { parametres_ = parametres; }
    /// Shows or hides the options panel beside the drawing (hidden, the drawing has the whole
    /// window, as beside the table).
    void montrer_panneau(bool visible);
    [[nodiscard]] bool panneau_visible() const;
    /// The drawing size that fills the drawing's box of the window, upright or square as the
    /// diagram wants it, within the zoom limits.
    [[nodiscard]] TailleDessin taille_ajustee() const;
    /// Draws the diagram on a printer's page, as large as the page allows.
    void imprimer_sur(QPrinter& printer);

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
    /// "Tableau + diagramme": the window takes the left two thirds of the screen and hands the
    /// right third to the table.
    void tableau_et_diagramme();
    /// The second "Déplacement des étiquettes" button: after confirmation every dragged label
    /// goes back to its symbol.
    void effacer_etiquettes();
    /// "Fonte": the font dialog, then a redraw.
    void choisir_fonte();
    /// "Imprimer": the print preview, from which the drawing is printed.
    void imprimer();
    /// The drawing made to fill the window's drawing box again (after a resize).
    void ajuster();

signals:
    /// The drawing was made again.
    void dessine();
    /// The window was left; the main window takes over again.
    void retour_tableau();
    /// "Quitter" was chosen.
    void quitter();
    /// A right-click picked this row: it becomes the table's current row.
    void ligne_choisie(int row);
    /// A right-click asks the group window for this row, with the figure letter where it was
    /// found ('C', 'A' or 'L').
    void groupe_demande(int row, char lettre);
    /// A right-click in batch mode asks the group window for the painted zone, with the figure
    /// letter of the point nearest to the click.
    void groupe_lot_demande(char lettre);
    /// Labels were dragged or put back: the workspace changed.
    void etiquettes_modifiees();
    /// "Tableau + diagramme": the table takes this part of the screen.
    void cote_a_cote(QRect zone);
    /// A click on a plot's drawing changed what the diagram holds.
    void dessin_clique();
    /// The window became the active one.
    void activee();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* object, QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void dessiner();
    void construire_modes(QVBoxLayout* side);
    /// One control per option, made from its declaration and named after it: a drop-down
    /// for a choice, a check box for a flag, spin boxes for numbers, colour and font buttons,
    /// a line for free text.
    struct Controle {
        QString name;
        QWidget* widget;
        OptionType type;
    };
    QWidget* construire_controle(const DiagramOption& option);
    void montrer_option(const Controle& controle);
    void montrer_champs(const OptionChange& change);
    void controle_change(const QString& name, const std::string& texte, bool entree);
    void appui(QMouseEvent* event);
    void glissement(QMouseEvent* event);
    void relachement(QMouseEvent* event);
    void clic_droit(Point at);
    void clic_trace(Point at, bool droit);
    void peindre(Point at);
    void marquer(int row);
    void montrer_information(const QString& text, QPoint at, bool deplacement);
    void fin_glissement();
    /// The drawing size for this diagram: the shared size, made upright for an A4 drawing.
    [[nodiscard]] TailleDessin taille_diagramme() const;

    std::unique_ptr<Diagram> diagram_;
    DiagramMouse* souris_;
    DiagramOptionEvents* evenements_;
    DiagramPointer* pointeur_;
    DiagramPanel* panneau_;
    QScrollArea* scroll_;
    QLabel* picture_;
    QLabel* information_;
    QLabel* compte_rendu_;
    QVBoxLayout* options_;
    QScrollArea* champs_ = nullptr;
    QWidget* cote_ = nullptr;      ///< the options panel
    QSplitter* partage_ = nullptr; ///< option fields above, group styles below
    Parametres* parametres_ = nullptr;
    QSize boite_ajustee_; ///< the drawing box the size was last fitted to
    QLabel* lecture_ = nullptr;
    QButtonGroup* modes_ = nullptr;
    QPushButton* fonte_ = nullptr;
    std::vector<Controle> controles_;
    QImage image_;
    ModeSouris mode_ = ModeSouris::dessin;
    bool glisse_ = false;
    QPoint dernier_;                     ///< last mouse position of a drag, screen pixels
    Point appui_;                        ///< where the drag started, drawing pixels
    std::optional<SampleHit> etiquette_; ///< the label being dragged
    int ligne_marquee_ = 0;
    bool lot_ = false;
    bool zoom_molette_ = false;
    Rgb zone_ = couleur_zone_initiale;
};

} // namespace velaqua::gui
