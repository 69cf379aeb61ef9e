#include "gui_test_support.hpp"

#include "base/paths.hpp"
#include "gui/main_window.hpp"
#include "gui/message_dialog.hpp"
#include "io/language.hpp"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace velaqua::test {

std::unique_ptr<gui::MainWindow> french_main_window(const std::string& file) {
    set_resource_directory(VELAQUA_SHARE);
    appliquer_langue(std::string(langue_francais));
    auto w = std::make_unique<gui::MainWindow>(Parametres{});
    w->resize(1366, 740);
    w->show();
    if (!QTest::qWaitForWindowExposed(w.get())) {
        qWarning("window not exposed");
    }
    if (!file.empty() && !w->ouvrir_fichier(file)) {
        qWarning("%s not opened", file.c_str());
    }
    return w;
}

void capture(QWidget& widget, const QString& name) {
    const QString folder = qEnvironmentVariable("VELAQUA_SCREENSHOTS");
    if (folder.isEmpty() || !QDir().mkpath(folder)) {
        return;
    }
    QVERIFY(widget.grab().save(QDir(folder).filePath(name)));
}

std::string langue(const std::map<int, std::string>& texts) {
    std::string file;
    for (int n = 1; n <= 1137; ++n) {
        const auto found = texts.find(n);
        file += std::to_string(n) + " " +
                (found != texts.end() ? found->second : "m" + std::to_string(n)) + "\n";
    }
    return file;
}

GuiScratch::GuiScratch() {
    set_repertoire_programme(data_.path().toStdString());
    set_resource_directory(resources_.path().toStdString());
    messages() = MessageTable();
}

GuiScratch::~GuiScratch() {
    messages() = MessageTable();
}

void GuiScratch::write(const QString& name, const std::string& bytes) const {
    QFile file(path(name));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

RecordingSink::RecordingSink() {
    set_default_sink(this);
}
RecordingSink::~RecordingSink() {
    set_default_sink(nullptr);
}

void RecordingSink::report(const std::string&, const std::vector<Diagnostic>& items) {
    for (const auto& item : items) {
        lines.push_back(item.text);
    }
}

DialogAnswers::DialogAnswers(std::vector<Action> actions)
    : state_(std::make_shared<State>(State{std::move(actions), {}, 0, false})) {
    poll(state_);
}

DialogAnswers::~DialogAnswers() {
    state_->stop = true;
}

void DialogAnswers::poll(const std::shared_ptr<State>& state) {
    // Polls from the event loop: the dialog runs its own loop while it is shown.
    QTimer::singleShot(10, [state] {
        if (state->stop || state->next >= state->actions.size()) {
            return;
        }
        auto& dialog = gui::dialogue();
        if (dialog.isVisible()) {
            DialogSeen seen;
            seen.title = dialog.findChild<QLabel*>("titre")->text();
            seen.message = dialog.findChild<QLabel*>("message")->text();
            for (const char letter : {'O', 'N', 'E', 'K'}) {
                if (QPushButton* b = dialog.bouton(letter); !b->isHidden()) {
                    seen.buttons << b->text();
                }
            }
            state->seen.push_back(seen);
            state->actions[state->next++](dialog);
        }
        poll(state);
    });
}

DialogAnswers::Action press(char letter) {
    return [letter](gui::MessageDialog& dialog) {
        QTest::mousePress(dialog.bouton(letter), Qt::LeftButton);
    };
}

DialogAnswers::Action key(int qt_key, const QString& text) {
    return [qt_key, text](gui::MessageDialog& dialog) {
        QKeyEvent event(QEvent::KeyPress, qt_key, Qt::NoModifier, text);
        QApplication::sendEvent(&dialog, &event);
    };
}

} // namespace velaqua::test

namespace velaqua::test {

void answer_file_dialog(const QString& path) {
    QTimer::singleShot(20, [path] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* dialog = qobject_cast<QFileDialog*>(widget); dialog && dialog->isVisible()) {
                if (path.isEmpty()) {
                    dialog->reject();
                } else {
                    // Typed like a user would: selectFile() waits for the folder listing.
                    if (auto* name = dialog->findChild<QLineEdit*>("fileNameEdit")) {
                        name->setText(path);
                    } else {
                        dialog->selectFile(path);
                    }
                    QMetaObject::invokeMethod(dialog, "accept");
                }
                return;
            }
        }
        answer_file_dialog(path);
    });
}

} // namespace velaqua::test
