#include "diagrams/common/diagram_mouse.hpp"

#include "diagrams/common/drawing_size.hpp"
#include "table/analysis_table.hpp"
#include "table/text_fields.hpp"

namespace velaqua {
namespace {

std::string_view cellule(const AnalysisTable& table, int row, std::string_view header) {
    const int column = table.find_column(header);
    return column < 0 ? std::string_view{} : table.cell(row, column);
}

std::string numero(const AnalysisTable& table, int row) {
    std::string n = ote_espaces(cellule(table, row, "n"));
    return n.empty() ? std::to_string(row) : n;
}

} // namespace

std::optional<Point> position_legende(const DrawingUnits& units, Point release) {
    const Point at{units.mid(release.x), units.mid(release.y)};
    if (!position_legende_valide(at.x, at.y)) {
        return std::nullopt;
    }
    return at;
}

std::string texte_information(const AnalysisTable& table, int row) {
    return numero(table, row) + " : " + std::string(cellule(table, row, "Nom")) + " " +
           std::string(cellule(table, row, "Balance"));
}

std::string texte_deplacement(const AnalysisTable& table, int row, char place) {
    return std::string(1, place) + " " + numero(table, row) + " " +
           std::string(cellule(table, row, "Nom"));
}

} // namespace velaqua
