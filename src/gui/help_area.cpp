/*
 * Shows three help lines in two places. HelpArea keeps them in white labels under the table and,
 * while floating help is on, passes every update to FloatingHelp, a pale yellow box placed below
 * the pointer inside the window. set_lignes is the only call that updates the text.
 * set_flottante(false) hides the box at once; turning it on shows nothing until the next
 * set_lignes.
 */
#include "gui/help_area.hpp"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>

namespace velaqua::gui {

namespace {

QString q(const std::string& text) {
    return QString::fromStdString(text);
}

bool vides(const LignesAide& lines) {
    return std::all_of(lines.begin(), lines.end(), [](const std::string& l) { return l.empty(); });
}

} // namespace

FloatingHelp::FloatingHelp(QWidget* window) : QFrame(window) {
    setObjectName("aide_flottante");
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);
    // The object-name selector keeps the rule off the child labels, which are QFrames as well.
    setStyleSheet("QFrame#aide_flottante { background: rgb(255, 255, 225); }");
    // The panel must never take the pointer's events from the widget it explains.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 2, 4, 2);
    layout->setSpacing(0);
    for (QLabel*& label : labels_) {
        label = new QLabel;
        layout->addWidget(label);
    }
    hide();
}

void FloatingHelp::montrer(const LignesAide& lines, const QPoint& global) {
    if (vides(lines)) {
        hide();
        return;
    }
    // Adds the label's left margin to the layout's left margin of 4. Example: text 120 pixels wide
    // gives 120 + 2 × 4 = 128, and the width never drops below 10.
    const int margin = labels_[0]->contentsMargins().left() + layout()->contentsMargins().left();
    int width = 10;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const QString text = q(lines[i]);
        labels_[i]->setText(text);
        // Empty lines are hidden, so the box shrinks to the lines that have text.
        labels_[i]->setVisible(!text.isEmpty());
        if (!text.isEmpty()) {
            width = std::max(width, labels_[i]->fontMetrics().horizontalAdvance(text) + 2 * margin);
        }
    }
    adjustSize();
    // adjustSize runs first so that the height from sizeHint counts only the visible labels; the
    // frame is added on both sides.
    resize(width + 2 * frameWidth(), sizeHint().height());
    QWidget* window = parentWidget();
    const QPoint origin = window->mapToGlobal(QPoint(0, 0));
    // move takes parent coordinates, so the window's screen origin is subtracted from the pointer.
    int left = global.x() - origin.x();
    // Just below the pointer, so the panel never hides what it explains.
    const int top = global.y() - origin.y() + 20;
    // Kept inside the screen: a panel crossing the right edge moves left.
    const QScreen* screen = window->screen();
    // Example: a screen whose right edge is 1919 gives 1920. A pointer at x 1800 with a 200-pixel
    // box reaches 2000, so the box starts at 1720 in screen terms.
    const int screen_width = screen ? screen->geometry().right() + 1 : window->width();
    if (global.x() + this->width() > screen_width) {
        left = screen_width - this->width() - origin.x();
    }
    move(left, top);
    raise();
    show();
}

HelpArea::HelpArea(QWidget* window) : floating_(new FloatingHelp(window)) {
    setObjectName("zone_aide");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (std::size_t i = 0; i < labels_.size(); ++i) {
        labels_[i] = new QLabel;
        // The labels are named aide_1 to aide_3.
        labels_[i]->setObjectName(QString("aide_%1").arg(i + 1));
        labels_[i]->setTextInteractionFlags(Qt::NoTextInteraction);
        // A long line must not widen the whole window.
        labels_[i]->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        labels_[i]->setStyleSheet("QLabel { color: white; }");
        layout->addWidget(labels_[i]);
    }
}

void HelpArea::set_lignes(const LignesAide& lines, const QPoint& global) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // The first comparison is against empty strings, so empty lines never touch a label.
        if (lines[i] != lines_[i]) {
            labels_[i]->setText(q(lines[i]));
        }
    }
    lines_ = lines;
    if (flottante_) {
        // The box gets every call, even when no line changed, so it follows the pointer.
        floating_->montrer(lines, global);
    }
}

void HelpArea::set_flottante(bool on) {
    flottante_ = on;
    if (!on) {
        floating_->hide();
    }
}

} // namespace velaqua::gui
