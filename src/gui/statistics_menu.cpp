#include "gui/statistics_menu.hpp"

#include "diagrams/common/diagram.hpp"
#include "gui/clustering_window.hpp"
#include "gui/correlation_window.hpp"
#include "gui/diagram_window.hpp"
#include "gui/group_list.hpp"
#include "gui/main_window.hpp"
#include "gui/message_dialog.hpp"
#include "gui/summary_dialog.hpp"

#include <QMenu>
#include <QMenuBar>
#include <QPointer>

namespace velaqua::gui {

namespace {

constexpr int message_statistics_menu = 1515;
constexpr int message_statistics_action = 2268;
constexpr int message_summary = 1516;

/// Brings a window of the menu to the front, making it the first time.
template <class Window> Window* montrer(QPointer<Window>& window, MainWindow& main) {
    if (!window) {
        window = new Window(main.session(), &main);
    }
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}

} // namespace

void ajouter_menu_statistiques(MainWindow& window, QMenuBar* bar) {
    QMenu* menu = bar->addMenu(msg(message_statistics_menu));
    menu->setObjectName("menu_statistiques");
    auto correlation = std::make_shared<QPointer<CorrelationWindow>>();
    auto clustering = std::make_shared<QPointer<ClusteringWindow>>();
    QAction* statistique =
        menu->addAction(msg(message_statistics_action), &window, [&window, correlation] {
            const bool first = !*correlation;
            CorrelationWindow* shown = montrer(*correlation, window);
            if (first) {
                QObject::connect(shown, &CorrelationWindow::ouvrir_xy, &window,
                                 [&window](const QString& x, const QString& y) {
                                     window.ouvrir_diagramme("XY");
                                     if (DiagramWindow* xy = window.fenetre_diagramme("XY")) {
                                         xy->diagramme().set_option("X", x.toStdString());
                                         xy->diagramme().set_option("Y", y.toStdString());
                                         xy->valider();
                                     }
                                 });
                shown->calculer();
            }
        });
    statistique->setObjectName("menu_correlation");
    QAction* chd = menu->addAction("Class.Hiérar.Desc.", &window, [&window, clustering] {
        const bool first = !*clustering;
        ClusteringWindow* shown = montrer(*clustering, window);
        if (first) {
            QObject::connect(shown, &ClusteringWindow::groupes_affectes, &window, [&window] {
                window.table_rechargee();
                window.liste_groupes()->rafraichir();
            });
        }
    });
    chd->setObjectName("menu_classification");
    QAction* extract = menu->addAction(msg(message_summary), &window, [&window] {
        SummaryDialog dialog(window.session(), &window);
        dialog.exec();
    });
    extract->setObjectName("menu_extrait");
}

} // namespace velaqua::gui
