#include "io/sheet.hpp"

#include <algorithm>

namespace velaqua {

GridSheet::GridSheet(std::vector<std::vector<std::string>> rows) {
    for (auto& row : rows) {
        add_row(std::move(row));
    }
}

void GridSheet::add_row(std::vector<std::string> cells) {
    columns_ = std::max(columns_, static_cast<int>(cells.size()));
    rows_.push_back(std::move(cells));
}

std::string GridSheet::cell(int row, int column) const {
    if (row < 1 || row > row_count()) {
        return {};
    }
    const auto& cells = rows_[static_cast<std::size_t>(row - 1)];
    if (column < 1 || column > static_cast<int>(cells.size())) {
        return {};
    }
    return cells[static_cast<std::size_t>(column - 1)];
}

} // namespace velaqua
