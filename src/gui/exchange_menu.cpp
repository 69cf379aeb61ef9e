#include "gui/exchange_menu.hpp"

#include "gui/bdh_export_panel.hpp"
#include "gui/main_window.hpp"
#include "gui/message_dialog.hpp"
#include "gui/prn_import_panel.hpp"

#include <QMenu>

namespace velaqua::gui {

namespace {
constexpr int message_prn = 2080;
} // namespace

void ajouter_commandes_echanges(MainWindow& window, QMenu* fichier) {
    fichier->addSeparator();
    QAction* prn =
        fichier->addAction(msg(message_prn), &window, [&window] { montrer_panneau_prn(window); });
    prn->setObjectName("menu_prn");
    QAction* bdh = fichier->addAction(QString::fromStdString(legende_bdh()), &window,
                                      [&window] { montrer_panneau_bdh(window); });
    bdh->setObjectName("menu_bdh");
}

} // namespace velaqua::gui
