#pragma once

#include "base/diagnostics.hpp"

class QWidget;

namespace velaqua::gui {

/// Shows each report of the core in one window listing every item, so that a pass over a
/// thousand cells gives one window instead of a thousand. The window is not modal: long work
/// goes on and the user reads the list when it is done.
class DialogSink final : public DiagnosticSink {
public:
    explicit DialogSink(QWidget* parent = nullptr) : parent_(parent) {}
    void set_parent(QWidget* parent) { parent_ = parent; }
    void report(const std::string& operation, const std::vector<Diagnostic>& items) override;

private:
    QWidget* parent_;
};

} // namespace velaqua::gui
