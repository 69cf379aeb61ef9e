#pragma once

#include "diagrams/common/diagram.hpp"
#include "diagrams/common/group_assignment.hpp"

#include <QObject>
#include <QPointer>
#include <map>
#include <string>
#include <string_view>
#include <vector>

class QWidget;

namespace velaqua {
class DiagramRegistry;
struct DiagramEntry;
struct Parametres;
struct Workspace;
} // namespace velaqua

namespace velaqua::gui {

class DiagramWindow;
class GroupStyleGrid;

/// What the diagram windows work on, handed over in one piece: the data every diagram reads
/// (table, styles, positions, species and constants tables) and the workspace whose settings
/// they restore from and save into. Whoever owns those (the main window today) fills it.
struct DiagramContext {
    DiagramData donnees;
    Workspace* workspace = nullptr;
    /// The program's settings (the last image folder of the exports).
    Parametres* parametres = nullptr;
};

/// The diagram windows, one per registry entry, by export name: each is built from its entry
/// on first use with the entry's factory and the file's settings, and lives to the end.
class DiagramWindows : public QObject {
    Q_OBJECT
public:
    DiagramWindows(DiagramContext context, const DiagramRegistry& registry, QWidget* parent);

    [[nodiscard]] const DiagramRegistry& registre() const { return registry_; }
    /// The window of an export name, null until it was opened.
    [[nodiscard]] DiagramWindow* fenetre(std::string_view nom) const;
    /// The window of an export name, built on first use; null for an unknown name or a
    /// diagram not built yet (reported).
    DiagramWindow* ouvrir(std::string_view nom);

    /// After a data file was read: its settings go into the windows already built.
    void restaurer_reglages();
    /// Before a save or a backup: every built window's settings go into the workspace.
    void enregistrer_reglages();

    void set_zoom_molette(bool actif);
    /// Draws again the visible windows of a kind of symbol diagram (the group window changed
    /// groups).
    void redessiner(SymbolDiagram diagram);
    /// The group styles changed elsewhere (the group list, a file read): the style grids show
    /// them.
    void montrer_styles();

signals:
    /// A style grid changed the group styles: every open diagram has drawn again.
    void styles_modifies();
    /// A window was just built from its entry: the owner connects it.
    void fenetre_creee(velaqua::gui::DiagramWindow* window, const velaqua::DiagramEntry& entry);

private:
    DiagramContext context_;
    const DiagramRegistry& registry_;
    QWidget* parent_;
    bool zoom_molette_ = false;
    std::map<std::string, QPointer<DiagramWindow>, std::less<>> windows_;
    std::vector<QPointer<GroupStyleGrid>> grilles_;
};

} // namespace velaqua::gui
