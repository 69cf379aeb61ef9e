#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace velaqua {

/// A read-only grid of text cells as the column recognition sees it: a spreadsheet, or the
/// lines of a text file cut into fields. Rows and columns count from 1; a cell outside the
/// sheet reads as empty.
class Sheet {
public:
    virtual ~Sheet() = default;
    [[nodiscard]] virtual int row_count() const = 0;
    [[nodiscard]] virtual int column_count() const = 0;
    [[nodiscard]] virtual std::string cell(int row, int column) const = 0;
};

/// A sheet held in memory, row by row.
class GridSheet final : public Sheet {
public:
    GridSheet() = default;
    explicit GridSheet(std::vector<std::vector<std::string>> rows);

    void add_row(std::vector<std::string> cells);
    [[nodiscard]] int row_count() const override { return static_cast<int>(rows_.size()); }
    [[nodiscard]] int column_count() const override { return columns_; }
    [[nodiscard]] std::string cell(int row, int column) const override;

private:
    std::vector<std::vector<std::string>> rows_;
    int columns_ = 0;
};

} // namespace velaqua
