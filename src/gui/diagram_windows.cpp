/*
 * Keeps one DiagramWindow per registry entry, keyed by the entry's own name rather than the name
 * the caller passed. ouvrir builds a window from the entry's creer function, restores its settings
 * from the workspace and adds the panels its diagram calls for. It then records the window and
 * emits fenetre_creee. Every loop over the windows skips an entry whose window pointer tests
 * false. The wheel-zoom flag and the style grids are shared by all windows. restaurer_reglages and
 * enregistrer_reglages carry settings between the open diagrams and the workspace.
 */
#include "gui/diagram_windows.hpp"

#include "base/diagnostics.hpp"
#include "diagrams/registry.hpp"
#include "diagrams/schoeller/schoeller_diagram.hpp"
#include "gui/diagram_window.hpp"
#include "gui/group_style_grid.hpp"
#include "gui/korjinski_panel.hpp"
#include "gui/schoeller_styles_panel.hpp"
#include "io/workspace.hpp"

namespace velaqua::gui {

DiagramWindows::DiagramWindows(DiagramContext context, const DiagramRegistry& registry,
                               QWidget* parent)
    : QObject(parent), context_(context), registry_(registry), parent_(parent) {}

// The registry resolves nom first, so a name it maps to an entry finds that entry's window even
// when the text differs from the entry's nom.
DiagramWindow* DiagramWindows::fenetre(std::string_view nom) const {
    const DiagramEntry* entry = registry_.find(nom);
    if (entry == nullptr) {
        return nullptr;
    }
    const auto found = windows_.find(entry->nom);
    return found == windows_.end() ? nullptr : found->second.data();
}

// Returns the open window if one exists, so a diagram never gets two windows. It returns null for
// an unknown name, for an entry with no creer, or when creer yields nothing; only the first two
// report a diagnostic.
DiagramWindow* DiagramWindows::ouvrir(std::string_view nom) {
    if (DiagramWindow* window = fenetre(nom)) {
        return window;
    }
    const DiagramEntry* entry = registry_.find(nom);
    if (entry == nullptr) {
        report_diagnostic(Severity::error, message_fiche_inconnue(nom));
        return nullptr;
    }
    if (entry->creer == nullptr) {
        report_diagnostic(Severity::error,
                          "Le diagramme " + entry->nom + " n'est pas encore disponible.");
        return nullptr;
    }
    std::unique_ptr<Diagram> diagram = entry->creer(context_.donnees);
    if (!diagram) {
        return nullptr;
    }
    // The saved settings go into the diagram before the window is built around it.
    if (context_.workspace != nullptr && entry->reglages.restaurer != nullptr) {
        entry->reglages.restaurer(*diagram, context_.workspace->settings);
    }
    auto* window = new DiagramWindow(std::move(diagram), parent_);
    completer_fenetre(*window);
    // A new window takes the current flag, matching those that set_zoom_molette already updated.
    window->set_zoom_molette(zoom_molette_);
    if (auto* schoeller = dynamic_cast<schoeller::SchoellerDiagram*>(&window->diagramme())) {
        auto* panel = new SchoellerStylesPanel(*schoeller);
        window->ajouter_panneau(panel);
        // A style edit in the panel redraws the diagram, and each redraw refreshes the panel in
        // turn.
        connect(panel, &SchoellerStylesPanel::styles_modifies, window, &DiagramWindow::valider);
        connect(window, &DiagramWindow::dessine, panel, &SchoellerStylesPanel::montrer);
    }
    window->set_parametres(context_.parametres);
    if (entry->symboles && context_.donnees.styles != nullptr) {
        // Every symbol diagram shows the one style table; an edit in any grid shows in all
        // and every open diagram draws again.
        auto* grille = new GroupStyleGrid(*context_.donnees.styles);
        window->ajouter_grille_groupes(grille);
        // The grid is kept in grilles_ so that montrer_styles can refresh it along with every
        // other grid.
        grilles_.emplace_back(grille);
        connect(grille, &GroupStyleGrid::styles_modifies, this, [this] {
            montrer_styles();
            for (const auto& [nom_fenetre, fenetre_ouverte] : windows_) {
                if (fenetre_ouverte && fenetre_ouverte->isVisible()) {
                    fenetre_ouverte->valider();
                }
            }
            emit styles_modifies();
        });
    }
    // The window is recorded only once it is fully set up.
    windows_[entry->nom] = window;
    emit fenetre_creee(window, *entry);
    return window;
}

void DiagramWindows::restaurer_reglages() {
    if (context_.workspace == nullptr) {
        return;
    }
    for (const auto& [nom, window] : windows_) {
        const DiagramEntry* entry = registry_.find(nom);
        if (window && entry != nullptr && entry->reglages.restaurer != nullptr) {
            entry->reglages.restaurer(window->diagramme(), context_.workspace->settings);
            window->montrer_options();
        }
    }
}

void DiagramWindows::enregistrer_reglages() {
    if (context_.workspace == nullptr) {
        return;
    }
    for (const auto& [nom, window] : windows_) {
        const DiagramEntry* entry = registry_.find(nom);
        if (window && entry != nullptr && entry->reglages.enregistrer != nullptr) {
            entry->reglages.enregistrer(window->diagramme(), context_.workspace->settings);
        }
    }
}

// The flag is stored so that windows opened later start with it.
void DiagramWindows::set_zoom_molette(bool actif) {
    zoom_molette_ = actif;
    for (const auto& [nom, window] : windows_) {
        if (window) {
            window->set_zoom_molette(actif);
        }
    }
}

void DiagramWindows::montrer_styles() {
    for (const QPointer<GroupStyleGrid>& grille : grilles_) {
        if (grille) {
            grille->rafraichir();
        }
    }
}

// Only visible windows whose entry's symboles equals diagram draw again; hidden ones keep their
// old image.
void DiagramWindows::redessiner(SymbolDiagram diagram) {
    for (const auto& [nom, window] : windows_) {
        const DiagramEntry* entry = registry_.find(nom);
        if (window && window->isVisible() && entry != nullptr && entry->symboles == diagram) {
            window->valider();
        }
    }
}

} // namespace velaqua::gui
