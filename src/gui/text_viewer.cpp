#include "gui/text_viewer.hpp"

#include <QDesktopServices>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace velaqua::gui {

namespace {

std::function<bool(const QString&)>& lanceur() {
    static std::function<bool(const QString&)> launcher;
    return launcher;
}

bool lancer(const QString& path) {
    QString editor = qEnvironmentVariable("VISUAL");
    if (editor.isEmpty()) {
        editor = qEnvironmentVariable("EDITOR");
    }
    const QString terminal = QStandardPaths::findExecutable("x-terminal-emulator");
    if (!editor.isEmpty() && !terminal.isEmpty()) {
        QStringList arguments{"-e"};
        arguments << QProcess::splitCommand(editor) << path;
        if (QProcess::startDetached(terminal, arguments)) {
            return true;
        }
    }
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

} // namespace

bool ouvrir_document(const QString& path) {
    return lanceur() ? lanceur()(path) : lancer(path);
}

void set_lanceur_documents(std::function<bool(const QString&)> launcher) {
    lanceur() = std::move(launcher);
}

} // namespace velaqua::gui
