#pragma once

class QMenu;

namespace velaqua::gui {

class MainWindow;

/// The File menu's exchange commands: "PRN (Cations)" (analyser printouts) and the BD H+
/// export panel.
void ajouter_commandes_echanges(MainWindow& window, QMenu* fichier);

} // namespace velaqua::gui
