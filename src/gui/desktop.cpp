#include "gui/desktop.hpp"

#include "base/diagnostics.hpp"
#include "base/paths.hpp"
#include "gui/diagnostic_dialog.hpp"
#include "gui/main_window.hpp"
#include "gui/program_picture.hpp"
#include "gui/single_instance.hpp"
#include "io/language.hpp"
#include "io/outcome_text.hpp"
#include "io/parameter_file.hpp"
#include "io/settings.hpp"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QSplashScreen>
#include <QStyleFactory>
#include <QTranslator>
#include <filesystem>

namespace velaqua::gui {

void traduire_qt(const std::string& langage) {
    // Qt's own texts (the standard dialogs' buttons, the file dialog) in the chosen language,
    // from the translations Debian ships in qt6-translations-l10n; English needs none.
    static QTranslator* traduction = nullptr;
    if (traduction != nullptr) {
        QCoreApplication::removeTranslator(traduction);
        delete traduction;
        traduction = nullptr;
    }
    const std::string_view code = langage == langue_francais    ? "fr"
                                  : langage == langue_allemand  ? "de"
                                  : langage == langue_portugais ? "es"
                                                                : "";
    if (code.empty()) {
        return;
    }
    auto* loaded = new QTranslator;
    if (loaded->load(QLocale(QString::fromLatin1(code.data(), static_cast<int>(code.size()))),
                     "qtbase", "_", QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(loaded);
        traduction = loaded;
    } else {
        delete loaded;
    }
}

std::unique_ptr<MainWindow> demarrer(const std::optional<std::string>& file) {
    Diagnostics diagnostics;
    Parametres parametres;
    {
        DiagnosticScope scope(diagnostics);
        std::error_code error;
        const bool premier_demarrage = !std::filesystem::exists(chemin_parametres(), error);
        parametres = lire_parametres(chemin_parametres());
        if (premier_demarrage) {
            // No choice saved yet: the desktop's language, kept from now on.
            parametres.langage =
                std::string(langue_de_locale(QLocale::system().name().toStdString()));
            if (const Outcome saved =
                    ecrire_parametre(chemin_parametres(), "langage", parametres.langage);
                saved.failed()) {
                diagnostics.warning(describe(saved));
            }
        }
        appliquer_langue(parametres.langage);
    }
    traduire_qt(parametres.langage);
    auto window = std::make_unique<MainWindow>(parametres);
    // The table fills the screen, as a spreadsheet does.
    window->showMaximized();
    diagnostics.flush(default_sink(), "Démarrage");
    window->traite_parametre(file.value_or(""));
    return window;
}

int run_desktop(int argc, char** argv, const std::optional<std::string>& file) {
    QApplication application(argc, argv);
    QApplication::setApplicationName("Hydrochimie velaqua");
    QApplication::setStyle(QStyleFactory::create("Fusion"));

    SingleInstance instance(repertoire_programme());
    if (!instance.acquerir()) {
        instance.transmettre(QString::fromStdString(file.value_or("")));
        return 0;
    }
    DialogSink sink;
    set_default_sink(&sink);
    // A small picture while the windows are built; it goes when the table shows.
    QSplashScreen splash(image_programme(QSize(420, 150), QStringLiteral("Velaqua"),
                                         QColor(213, 189, 117), QColor(40, 40, 90)));
    splash.show();
    QApplication::processEvents();
    auto window = demarrer(file);
    splash.finish(window.get());
    sink.set_parent(window.get());
    QObject::connect(&instance, &SingleInstance::fichier_recu, window.get(),
                     [&window](const QString& argument) {
                         if (!argument.isEmpty()) {
                             window->ouvrir_fichier(argument.toStdString());
                         }
                         // A minimised window comes back as it was (maximised or not).
                         window->setWindowState((window->windowState() & ~Qt::WindowMinimized) |
                                                Qt::WindowActive);
                         window->show();
                         window->raise();
                         window->activateWindow();
                     });
    QObject::connect(window.get(), &MainWindow::terminer, &application, &QApplication::quit,
                     Qt::QueuedConnection);
    const int status = QApplication::exec();
    window.reset();
    set_default_sink(nullptr);
    return status;
}

} // namespace velaqua::gui
