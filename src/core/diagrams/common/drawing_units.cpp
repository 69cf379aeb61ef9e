#include "diagrams/common/drawing_units.hpp"

#include <algorithm>

namespace velaqua {

namespace {

// Absurd sizes typed into option fields must not overflow; no device is anywhere near this.
constexpr std::int64_t limit = 1 << 28;

int clamp_to_int(std::int64_t value) {
    return static_cast<int>(std::clamp(value, -limit, limit));
}

} // namespace

int DrawingUnits::dim(std::int64_t v) const {
    if (width == 0) {
        return 0;
    }
    return clamp_to_int(std::clamp(v, -limit, limit) * width / 1000);
}

int DrawingUnits::mid(std::int64_t p) const {
    if (width == 0) {
        return 0;
    }
    return clamp_to_int(std::clamp(p, -limit, limit) * 1000 / width);
}

} // namespace velaqua
