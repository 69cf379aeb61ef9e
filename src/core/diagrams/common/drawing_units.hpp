#pragma once

// Diagram unit: thousandths of the drawing width, on both axes, y downwards. A diagram keeps
// every position, length and font height in these units and converts with the width of the
// target it draws on, so the same drawing fits the screen image and an export of any size.

#include <cstdint>

namespace velaqua {

struct DrawingUnits {
    int width = 0;  ///< W, device pixels
    int height = 0; ///< H, device pixels

    /// Diagram units to pixels: v × W div 1000, 0 when W is 0.
    [[nodiscard]] int dim(std::int64_t v) const;
    /// Pixels to diagram units: p × 1000 div W, 0 when W is 0.
    [[nodiscard]] int mid(std::int64_t p) const;
    /// Height of the drawing in diagram units (1000 for a square drawing).
    [[nodiscard]] int height_in_units() const { return mid(height); }
};

} // namespace velaqua
