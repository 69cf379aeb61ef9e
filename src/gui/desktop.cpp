#include "gui/desktop.hpp"

#include "base/paths.hpp"
#include "io/language.hpp"
#include "io/settings.hpp"
#include "table/analysis_table.hpp"
#include "table/standard_columns.hpp"

#include <QApplication>
#include <QMainWindow>
#include <QTableWidget>

namespace velaqua::gui {

int run_desktop(int argc, char** argv, const std::optional<std::string>& file) {
    QApplication application(argc, argv);
    const auto settings = lire_parametres(chemin_parametres());
    appliquer_langue(settings.langage);
    (void)file;

    AnalysisTable table(
        lire_colonnes_supplementaires(data_path(std::string(fichier_colonnes_supplementaires))));
    QMainWindow window;
    auto* grid = new QTableWidget(table.row_count() - 1, table.column_count(), &window);
    for (int column = 0; column < table.column_count(); ++column) {
        grid->setHorizontalHeaderItem(column, new QTableWidgetItem(QString::fromStdString(
                                                  std::string(table.header(column)))));
    }
    window.setCentralWidget(grid);
    window.setWindowTitle("Velaqua");
    window.resize(1200, 700);
    window.show();
    return QApplication::exec();
}

} // namespace velaqua::gui
