#pragma once

// What a symbol diagram does with the mouse on its drawing: find the sample under a
// right-click, pick a label to drag and put it down, move the legend, mark a sample, and the
// texts of the window's information panel. Positions are pixels of the last drawing.

#include "diagrams/common/canvas.hpp"
#include "diagrams/common/drawing_units.hpp"
#include "diagrams/common/option_change.hpp"

#include <optional>
#include <string>

namespace velaqua {

class AnalysisTable;

/// A plotted sample found by the mouse: its table row, the place letter of the figure it was
/// found in, and its symbol centre in pixels.
struct SampleHit {
    int row = 0;
    char place = ' ';
    Point position;
};

class DiagramMouse {
public:
    virtual ~DiagramMouse() = default;

    /// The sample nearest to a right-click, if one lies within reach.
    [[nodiscard]] virtual std::optional<SampleHit> echantillon_proche(Point at) const = 0;
    /// The label nearest to a left press in the label-drag mode, if one lies within reach.
    [[nodiscard]] virtual std::optional<SampleHit> etiquette_proche(Point at) const = 0;
    /// Puts a picked label down at the release point; it stays there across redraws.
    virtual void deplacer_etiquette(const SampleHit& hit, Point release) = 0;
    /// Every dragged label goes back to its symbol; returns how many moved back.
    virtual int effacer_etiquettes() = 0;
    /// Moves the legend's top-left corner to the release point: the options it rewrote, and
    /// `redessiner` false when the point was refused.
    virtual OptionChange deplacer_legende(Point release) = 0;
    /// Marks a sample on the drawing; marking it again with the same canvas erases the mark.
    virtual void marquer(Canvas& canvas, int row) const = 0;
    /// Whether a sample lies in the zone painted on the screen image with the marker colour
    /// `zone` (`affecter_au_nouveau_groupe`).
    [[nodiscard]] virtual bool dans_zone(const Canvas& image, int row, Rgb zone) const = 0;
    /// Whether a right-click may pick a sample, or batch painting start, now.
    [[nodiscard]] virtual bool clic_droit_permis() const = 0;
    /// Whether the diagram writes no label at all ("Sigle d'affichage" is "rien").
    [[nodiscard]] virtual bool sans_etiquettes() const = 0;
    /// The information panel for a right-clicked sample (`texte_information`).
    [[nodiscard]] virtual std::string information(int row) const = 0;
    /// The panel that follows a dragged label (`texte_deplacement`).
    [[nodiscard]] virtual std::string information_deplacement(const SampleHit& hit) const = 0;
};

/// The legend position for a release point, in diagram units, when the point lies strictly
/// inside 0 … 1000 in both directions.
std::optional<Point> position_legende(const DrawingUnits& units, Point release);

/// The information panel for a right-clicked sample: its number, " : ", its name, a space and
/// its ionic balance cell. The number is the "n" cell, or the row when that cell is blank.
std::string texte_information(const AnalysisTable& table, int row);

/// The panel that follows a dragged label: the place letter, the sample number and its name.
std::string texte_deplacement(const AnalysisTable& table, int row, char place);

} // namespace velaqua
