#pragma once

class QMenuBar;

namespace velaqua::gui {

class MainWindow;

/// The "Phreeqc" menu of the main window: "envoi vers Phreeq" (the interactive program or
/// the Phreeq panel), the two list files, and the choice of the console program and of the
/// thermodynamic database.
void ajouter_menu_phreeqc(MainWindow& window, QMenuBar* bar);

/// The "Phreeq" command: asks for the interactive or the console program and goes on with it.
void envoi_vers_phreeq(MainWindow& window);

/// The interactive mode ("WinPhreeq"): writes the input file for the marked analyses and
/// opens it with the program the tool-location file names, or with the desktop's default.
void lancer_winphreeq(MainWindow& window);

} // namespace velaqua::gui
