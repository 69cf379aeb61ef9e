#include "diagrams/common/plot_positions.hpp"

namespace velaqua {

namespace {

const PlotPosition empty_record{};

} // namespace

PlotPositionSets::PlotPositionSets() {
    reinitialiser();
}

void PlotPositionSets::reinitialiser() {
    for (auto& set : sets_) {
        set.assign(lignes_initiales, PlotPosition{});
    }
}

const PlotPosition& PlotPositionSets::at(PositionSet set, int row) const {
    const auto& records = sets_[static_cast<std::size_t>(set)];
    if (row < 0 || static_cast<std::size_t>(row) >= records.size()) {
        return empty_record;
    }
    return records[static_cast<std::size_t>(row)];
}

PlotPosition& PlotPositionSets::slot(PositionSet set, int row) {
    auto& records = sets_[static_cast<std::size_t>(set)];
    if (static_cast<std::size_t>(row) >= records.size()) {
        records.resize(static_cast<std::size_t>(row) + 1);
    }
    return records[static_cast<std::size_t>(row)];
}

void PlotPositionSets::enregistrer(PositionSet set, int row, int x, int y, char place) {
    if (row < 0) {
        return;
    }
    PlotPosition& record = slot(set, row);
    record.x = x;
    record.y = y;
    record.row = row;
    record.place = place;
    if (!record.label_moved) {
        record.label_x = x;
        record.label_y = y;
    }
}

void PlotPositionSets::deplacer_etiquette(PositionSet set, int row, int label_x, int label_y) {
    if (row < 0) {
        return;
    }
    PlotPosition& record = slot(set, row);
    record.label_x = label_x;
    record.label_y = label_y;
    record.label_moved = true;
}

void PlotPositionSets::restaurer_etiquette(PositionSet set, int row, int label_x, int label_y) {
    deplacer_etiquette(set, row, label_x, label_y);
    slot(set, row).row = row;
}

int PlotPositionSets::effacer_etiquettes(PositionSet set) {
    int count = 0;
    for (PlotPosition& record : sets_[static_cast<std::size_t>(set)]) {
        if (record.label_moved) {
            record.label_moved = false;
            record.label_x = record.x;
            record.label_y = record.y;
            ++count;
        }
    }
    return count;
}

void PlotPositionSets::effacer_positions(PositionSet set) {
    for (PlotPosition& record : sets_[static_cast<std::size_t>(set)]) {
        record.x = 0;
        record.y = 0;
    }
}

} // namespace velaqua
