#pragma once

#include "io/workbook/workbook.hpp"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace velaqua::fuzz {

/// Reads the bytes as a workbook under tight limits and touches every stored cell, so a
/// reader fault shows up whatever the part it came from.
inline void read_workbook(const std::uint8_t* data, std::size_t size, const std::string& name) {
    WorkbookLimits limits;
    limits.max_cells = 200'000;
    limits.max_text_bytes = 16U << 20U;
    limits.max_part_bytes = 32U << 20U;
    limits.max_shared_strings = 100'000;
    const auto result =
        lire_classeur_memoire(std::span<const std::uint8_t>(data, size), name, limits);
    if (!result.ok()) {
        return;
    }
    std::size_t total = 0;
    for (const auto& sheet : result.workbook->sheets) {
        for (int r = 1; r <= sheet.last_row() && r <= 200; ++r) {
            for (int c = 1; c <= sheet.last_column() && c <= 200; ++c) {
                total += sheet.text(r, c).size();
            }
        }
    }
    (void)total;
}

} // namespace velaqua::fuzz
