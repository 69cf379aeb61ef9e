#pragma once

#include "base/diagnostics.hpp"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QWidget>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace velaqua::gui {
class MainWindow;
class MessageDialog;
} // namespace velaqua::gui

namespace velaqua::test {

/// A main window in French on the shipped resources (language files, thermodynamic database),
/// at the size a 1366 × 768 screen leaves it, shown; with `file`, that file opened in it.
std::unique_ptr<gui::MainWindow> french_main_window(const std::string& file = {});

/// A fresh data directory and an empty resource directory for one test, with an empty
/// message table; both are pointed back at nothing when it ends.
class GuiScratch {
public:
    GuiScratch();
    ~GuiScratch();
    [[nodiscard]] QString path(const QString& name) const { return data_.filePath(name); }
    void write(const QString& name, const std::string& bytes) const;

private:
    QTemporaryDir data_;
    QTemporaryDir resources_;
};

/// Records the reports the core makes instead of showing them.
class RecordingSink final : public DiagnosticSink {
public:
    RecordingSink();
    ~RecordingSink() override;
    void report(const std::string& operation, const std::vector<Diagnostic>& items) override;
    std::vector<std::string> lines;
};

/// What the message dialog showed when it was answered.
struct DialogSeen {
    QString title;
    QString message;
    QStringList buttons;
};

/// Answers the next message dialogs, in order, by running one action on each as soon as it
/// is shown (press a key, press a button). Checks at the end that all were used.
class DialogAnswers {
public:
    using Action = std::function<void(velaqua::gui::MessageDialog&)>;
    explicit DialogAnswers(std::vector<Action> actions);
    ~DialogAnswers();
    [[nodiscard]] const std::vector<DialogSeen>& seen() const { return state_->seen; }
    [[nodiscard]] bool all_used() const { return state_->next == state_->actions.size(); }

private:
    struct State {
        std::vector<Action> actions;
        std::vector<DialogSeen> seen;
        std::size_t next = 0;
        bool stop = false;
    };
    static void poll(const std::shared_ptr<State>& state);
    std::shared_ptr<State> state_;
};

/// Saves a picture of the widget into the folder named by VELAQUA_SCREENSHOTS, when set (the
/// pictures of docs/screenshots are made this way).
void capture(QWidget& widget, const QString& name);

/// A standard language file whose message n reads "m<n>", except the texts given.
std::string langue(const std::map<int, std::string>& texts = {});

/// Presses the button of that code letter ('O', 'N', 'E', 'K').
DialogAnswers::Action press(char letter);
/// Types a key in the dialog.
DialogAnswers::Action key(int qt_key, const QString& text = {});

} // namespace velaqua::test

namespace velaqua::test {

/// Answers the next file dialog: chooses `path`, or cancels when it is empty.
void answer_file_dialog(const QString& path);

} // namespace velaqua::test
