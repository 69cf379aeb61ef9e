#include "gui/diagnostic_dialog.hpp"

#include <QMessageBox>
#include <QString>

namespace velaqua::gui {

namespace {

/// A report of a few findings is read at once; a longer one shows its first findings and
/// keeps the whole list under "details".
constexpr qsizetype lignes_visibles = 6;

QString texte_rapport(const QStringList& lines) {
    if (lines.size() <= lignes_visibles) {
        return lines.join("\n\n");
    }
    return lines.mid(0, lignes_visibles).join("\n\n") + "\n\n… (" + QString::number(lines.size()) +
           ")";
}

} // namespace

void DialogSink::report(const std::string& operation, const std::vector<Diagnostic>& items) {
    if (items.empty()) {
        return;
    }
    QStringList lines;
    bool error = false;
    bool warning = false;
    for (const auto& item : items) {
        lines << QString::fromStdString(item.text);
        error = error || item.severity == Severity::error;
        warning = warning || item.severity == Severity::warning;
    }
    auto* box = new QMessageBox(error     ? QMessageBox::Critical
                                : warning ? QMessageBox::Warning
                                          : QMessageBox::Information,
                                QString::fromStdString(operation), texte_rapport(lines),
                                QMessageBox::Ok, parent_);
    box->setObjectName("rapport");
    if (lines.size() > lignes_visibles) {
        box->setDetailedText(lines.join('\n'));
    }
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::NonModal);
    box->show();
}

} // namespace velaqua::gui
