#include "gui/desktop.hpp"

#include "base/diagnostics.hpp"
#include "base/paths.hpp"
#include "gui/diagnostic_dialog.hpp"
#include "gui/main_window.hpp"
#include "gui/single_instance.hpp"
#include "io/language.hpp"
#include "io/settings.hpp"

#include <QApplication>
#include <QStyleFactory>

namespace velaqua::gui {

namespace {

/// The molar mass of a species column, until the species table is linked in: none, so the
/// mmol/L shortcut leaves the number as typed.
double masse_molaire_colonne(std::string_view) {
    return 0;
}

} // namespace

std::unique_ptr<MainWindow> demarrer(const std::optional<std::string>& file) {
    Diagnostics diagnostics;
    Parametres parametres;
    {
        DiagnosticScope scope(diagnostics);
        parametres = lire_parametres(chemin_parametres());
        appliquer_langue(parametres.langage);
    }
    auto window = std::make_unique<MainWindow>(parametres, masse_molaire_colonne);
    window->show();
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
    auto window = demarrer(file);
    sink.set_parent(window.get());
    QObject::connect(&instance, &SingleInstance::fichier_recu, window.get(),
                     [&window](const QString& argument) {
                         if (!argument.isEmpty()) {
                             window->ouvrir_fichier(argument.toStdString());
                         }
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
