#include "gui/diagnostic_dialog.hpp"

#include <QMessageBox>
#include <QString>

namespace velaqua::gui {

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
    auto* box =
        new QMessageBox(error     ? QMessageBox::Critical
                        : warning ? QMessageBox::Warning
                                  : QMessageBox::Information,
                        QString::fromStdString(operation),
                        lines.size() == 1 ? lines.front() : QString::number(lines.size()) + " :",
                        QMessageBox::Ok, parent_);
    box->setObjectName("rapport");
    if (lines.size() > 1) {
        box->setDetailedText(lines.join('\n'));
    }
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::NonModal);
    box->show();
}

} // namespace velaqua::gui
