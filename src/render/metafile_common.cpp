#include "render/metafile_writers.hpp"

#include <algorithm>
#include <climits>
#include <cmath>
#include <numbers>
#include <uemf.h>

namespace velaqua::render {

unsigned gdi_pen_style(PenStyle style) {
    switch (style) {
    case PenStyle::dash:
        return U_PS_DASH;
    case PenStyle::dot:
        return U_PS_DOT;
    case PenStyle::dash_dot:
        return U_PS_DASHDOT;
    case PenStyle::dash_dot_dot:
        return U_PS_DASHDOTDOT;
    case PenStyle::solid:
        break;
    }
    return U_PS_SOLID;
}

unsigned gdi_rop2(PenMode mode) {
    switch (mode) {
    case PenMode::mask:
        return U_R2_MASKPEN;
    case PenMode::exclusive_or:
        return U_R2_XORPEN;
    case PenMode::copy:
        break;
    }
    return U_R2_COPYPEN;
}

unsigned gdi_text_align(const TextStyle& style, Point& at) {
    unsigned flags = 0;
    switch (style.horizontal) {
    case HorizontalAlign::left:
        flags |= U_TA_LEFT;
        break;
    case HorizontalAlign::centre:
        flags |= U_TA_CENTER;
        break;
    case HorizontalAlign::right:
        flags |= U_TA_RIGHT;
        break;
    }
    switch (style.vertical) {
    case VerticalAlign::top:
        flags |= U_TA_TOP;
        break;
    case VerticalAlign::baseline:
        flags |= U_TA_BASELINE;
        break;
    case VerticalAlign::bottom:
        flags |= U_TA_BOTTOM;
        break;
    case VerticalAlign::centre: {
        flags |= U_TA_TOP;
        // Move the reference point half a cell "up" in the rotated frame of the text.
        const double angle = style.angle * std::numbers::pi / 1800.0;
        const double half = style.font.height / 2.0;
        const auto moved = [](int from, double by) {
            return static_cast<int>(
                std::clamp<long long>(from - std::llround(by), INT_MIN, INT_MAX));
        };
        at.x = moved(at.x, half * std::sin(angle));
        at.y = moved(at.y, half * std::cos(angle));
        break;
    }
    }
    return flags;
}

} // namespace velaqua::render
