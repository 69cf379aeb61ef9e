// The sample of the table's current analysis, marked on a shown diagram.
#include "gui/diagram_window.hpp"

namespace velaqua::gui {

void DiagramWindow::marquer_echantillon(int row) {
    if (isVisible() && row > 0 && row != ligne_marquee_) {
        marquer(row);
    }
}

} // namespace velaqua::gui
