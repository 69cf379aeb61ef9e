#pragma once

#include <QString>
#include <functional>

namespace velaqua::gui {

/// Opens a text file or a document for the user as a separate program: the editor named by
/// $VISUAL or $EDITOR in a terminal when both are available, otherwise the desktop's default
/// application (xdg-open). The program does not wait for it. False when nothing could start.
bool ouvrir_document(const QString& path);

/// Replaces the launcher (tests record the paths instead of starting programs); an empty
/// function restores the real one.
void set_lanceur_documents(std::function<bool(const QString&)> launcher);

} // namespace velaqua::gui
