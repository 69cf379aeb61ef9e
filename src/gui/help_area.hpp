#pragma once

#include "table/editing/column_help.hpp"

#include <QFrame>
#include <array>

class QLabel;

namespace velaqua::gui {

/// The floating help: the three help lines in a small panel next to the pointer, inside the
/// window it belongs to.
class FloatingHelp : public QFrame {
    Q_OBJECT
public:
    explicit FloatingHelp(QWidget* window);
    /// Shows the lines next to the pointer at `global` (screen coordinates), or hides the
    /// panel when all three are empty.
    void montrer(const LignesAide& lines, const QPoint& global);

private:
    std::array<QLabel*, 3> labels_{};
};

/// The help area under the table: three lines, each rewritten only when its text changes,
/// mirrored by the floating panel while floating help is on.
class HelpArea : public QWidget {
    Q_OBJECT
public:
    explicit HelpArea(QWidget* window);
    void set_lignes(const LignesAide& lines, const QPoint& global);
    [[nodiscard]] const LignesAide& lignes() const { return lines_; }
    void set_flottante(bool on);
    [[nodiscard]] bool flottante() const { return flottante_; }
    [[nodiscard]] FloatingHelp* panneau() const { return floating_; }

private:
    LignesAide lines_;
    std::array<QLabel*, 3> labels_{};
    FloatingHelp* floating_;
    bool flottante_ = false;
};

} // namespace velaqua::gui
