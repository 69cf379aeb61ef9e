#include "diagrams/common/diagram.hpp"

#include <algorithm>
#include <cctype>

namespace velaqua {

namespace {

bool same_name(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) ==
               std::tolower(static_cast<unsigned char>(y));
    });
}

} // namespace

Diagram::Diagram(DiagramData data) : data_(data) {
    declarer_option("Couleur", "couleur", "couleur, n && b, gris ou transparent");
    declarer_option("Fonte", "ARIAL", "police des textes du dessin");
}

void Diagram::declarer_option(std::string nom, std::string defaut, std::string aide) {
    options_.push_back({std::move(nom), std::move(defaut), std::move(aide)});
}

bool Diagram::set_option(std::string_view nom, std::string valeur) {
    for (DiagramOption& option : options_) {
        if (same_name(option.nom, nom)) {
            option.valeur = std::move(valeur);
            return true;
        }
    }
    return false;
}

std::string_view Diagram::option(std::string_view nom) const {
    for (const DiagramOption& option : options_) {
        if (same_name(option.nom, nom)) {
            return option.valeur;
        }
    }
    return {};
}

ColourMode Diagram::colour_mode() const {
    return mode_couleur(option("Couleur"));
}

Font Diagram::police(int height_units, bool bold) const {
    std::string face(option("Fonte"));
    if (face.empty()) {
        face = "ARIAL";
    }
    return Font{std::move(face), units_.dim(height_units), bold};
}

void Diagram::traite_canvas(char mode, Canvas& canvas, int height, int width) {
    units_ = DrawingUnits{std::max(width, 0), std::max(height, 0)};
    debut_commun(mode, canvas);
    dessiner(mode, canvas);
}

void Diagram::debut_commun(char mode, Canvas& canvas) {
    canvas.set_brush(Brush::solid(blanc));
    if (colour_mode() != ColourMode::transparent) {
        canvas.fill_rectangle(Rect{0, 0, units_.width, units_.height}, blanc);
    }
    canvas.set_pen(Pen{noir, 1, PenStyle::solid, PenMode::mask});
    if (mode == mode_ecran) {
        // The outline only frames the drawing on screen; a white fill under mask mode would
        // change nothing, so the outline is drawn without a brush.
        canvas.set_brush(Brush::none());
        canvas.rectangle(Rect{0, 0, units_.dim(1000), units_.dim(units_.height_in_units())});
        canvas.set_brush(Brush::solid(blanc));
    }
}

} // namespace velaqua
