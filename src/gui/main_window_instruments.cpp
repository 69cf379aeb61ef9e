// The main window's side of the imports that fill the table themselves (analyser printouts):
// the table shown and the file remembered, without making the printout the file saved to.
#include "gui/analysis_table_model.hpp"
#include "gui/group_list.hpp"
#include "gui/main_window.hpp"

#include <QFileInfo>

namespace velaqua::gui {

void MainWindow::tableau_importe(const std::string& path) {
    // Shown and remembered as any file read, but saving must never write over the printout.
    finalise_lecture(path);
    session_.set_current_file({});
    parametres_.rep_vlq = QFileInfo(QString::fromStdString(path)).absolutePath().toStdString();
    rafraichir(true);
    if (liste_groupes_ != nullptr) {
        liste_groupes_->rafraichir();
    }
    af_nb_analyse();
}

} // namespace velaqua::gui
