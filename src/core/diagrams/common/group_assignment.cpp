#include "diagrams/common/group_assignment.hpp"

#include "diagrams/common/label_flags.hpp"
#include "table/analysis_table.hpp"

#include <cstdlib>
#include <optional>
#include <string>

namespace velaqua {

Rgb colorer_zone_groupe(Canvas& image, const DrawingUnits& units, int x, int y, Rgb zone) {
    image.set_pen(Pen{zone, units.dim(20), PenStyle::solid, PenMode::copy});
    image.line({x, y}, {x, y});
    return image.pixel({x, y}).value_or(zone);
}

bool affecter_au_nouveau_groupe(const Canvas& image, const DrawingUnits& units,
                                const PlotPositionSets& positions, SymbolDiagram diagram, int row,
                                Rgb zone) {
    const auto matches = [&](Point p) { return image.pixel(p) == zone; };
    switch (diagram) {
    case SymbolDiagram::piper:
        for (const PositionSet set :
             {PositionSet::piper_anions, PositionSet::piper_cations, PositionSet::piper_losange}) {
            const PlotPosition& record = positions.at(set, row);
            if (matches({record.x, record.y})) {
                return true;
            }
        }
        return false;
    case SymbolDiagram::xy:
    case SymbolDiagram::riverside: {
        const PlotPosition& record = positions.at(
            diagram == SymbolDiagram::xy ? PositionSet::xy : PositionSet::riverside, row);
        return matches({units.dim(record.x), units.dim(record.y)});
    }
    }
    return false;
}

LotGroupe affecte_lot_groupe(AnalysisTable& table, const GroupStyleTable& styles,
                             const InZone& in_zone, std::string_view identifiant) {
    const int column = table.find_column("Groupe");
    LotGroupe lot;
    if (column < 0) {
        return lot;
    }
    for (int row = 1; row <= table.analysis_count(); ++row) {
        if (!styles.affiche(styles.groupe_de(table.cell(row, column))) || !in_zone(row)) {
            continue;
        }
        ++lot.dans_zone;
        if (styles.groupe_de(table.cell(row, column)) != styles.groupe_de(identifiant)) {
            ++lot.changes;
        }
        table.set_cell(row, column, std::string(identifiant));
    }
    return lot;
}

int affecte_lot_sigle(AnalysisTable& table, const InZone& in_zone, SymbolDiagram diagram,
                      char lettre, bool afficher) {
    if (diagram == SymbolDiagram::riverside) {
        return 0;
    }
    const int column = table.find_column(diagram == SymbolDiagram::piper ? "Piper" : "XY");
    if (column < 0) {
        return 0;
    }
    int count = 0;
    for (int row = 1; row <= table.analysis_count(); ++row) {
        if (!in_zone(row)) {
            continue;
        }
        ++count;
        if (diagram == SymbolDiagram::piper) {
            table.set_cell(row, column, sigle_par_lot(table.cell(row, column), lettre, afficher));
        } else {
            table.set_cell(row, column, afficher ? "oui" : "");
        }
    }
    return count;
}

void valider_groupe(AnalysisTable& table, int row, std::string_view identifiant) {
    const int column = table.find_column("Groupe");
    if (column >= 0 && row >= 1 && row <= table.analysis_count()) {
        table.set_cell(row, column, std::string(identifiant));
    }
}

void valider_sigle(AnalysisTable& table, int row, SymbolDiagram diagram, char lettre,
                   bool afficher) {
    if (diagram == SymbolDiagram::riverside || row < 1 || row > table.analysis_count()) {
        return;
    }
    const int column = table.find_column(diagram == SymbolDiagram::piper ? "Piper" : "XY");
    if (column < 0) {
        return;
    }
    if (diagram == SymbolDiagram::piper) {
        const std::string_view cell = table.cell(row, column);
        table.set_cell(row, column,
                       afficher ? ajouter_sigle(cell, lettre) : retirer_sigle(cell, lettre));
    } else {
        table.set_cell(row, column, afficher ? "oui" : "");
    }
}

void tous_les_sigles(AnalysisTable& table, SymbolDiagram diagram, bool afficher) {
    const bool piper = diagram == SymbolDiagram::piper;
    const int column = table.find_column(piper ? "Piper" : "XY");
    if (column < 0) {
        return;
    }
    for (int row = 1; row <= table.analysis_count(); ++row) {
        table.set_cell(row, column, afficher ? (piper ? "CAL" : "oui") : "");
    }
}

LigneGroupe ligne_groupe_initiale(SymbolDiagram diagram, std::string_view groupe_cell,
                                  int ligne_actuelle) {
    const std::optional<int> number = entier_cellule(groupe_cell);
    const auto in_grid = [](int n) { return n >= 1 && n <= GroupStyleTable::nombre_groupes; };
    if (diagram == SymbolDiagram::piper) {
        if (!number) {
            return {ligne_actuelle, true};
        }
        return {in_grid(*number) ? *number : ligne_actuelle, false};
    }
    const int n = number ? std::abs(*number) : 0;
    return {in_grid(n) ? n : 1, false};
}

} // namespace velaqua
