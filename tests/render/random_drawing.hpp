#pragma once

// A deterministic stream of drawing operations with extreme values, for robustness tests of
// the canvases: whatever a diagram computes from absurd option values must neither crash nor
// hang a canvas.

#include "diagrams/common/canvas.hpp"

#include <array>
#include <climits>
#include <random>
#include <string>
#include <vector>

namespace velaqua::test {

inline void random_drawing(Canvas& canvas, unsigned seed, int operations) {
    std::mt19937 random(seed);
    constexpr std::array<int, 10> values{INT_MIN, -1000000, -1,   0,       1,
                                         7,       150,      3000, 1000000, INT_MAX};
    const auto pick = [&] { return values[random() % values.size()]; };
    const auto point = [&] { return Point{pick(), pick()}; };
    const auto colour = [&] {
        return Rgb{static_cast<std::uint8_t>(random()), static_cast<std::uint8_t>(random()),
                   static_cast<std::uint8_t>(random())};
    };
    const std::array<std::string, 4> texts{"", "M", "Légende ° µ €", std::string(300, 'x')};
    for (int i = 0; i < operations; ++i) {
        canvas.set_pen(Pen{colour(), pick(), static_cast<PenStyle>(random() % 5),
                           static_cast<PenMode>(random() % 3)});
        canvas.set_brush(random() % 2 ? Brush::solid(colour()) : Brush::none());
        const Rect box{pick(), pick(), pick(), pick()};
        std::vector<Point> points(random() % 6);
        for (Point& p : points) {
            p = point();
        }
        switch (random() % 7) {
        case 0:
            canvas.line(point(), point());
            break;
        case 1:
            canvas.polyline(points);
            break;
        case 2:
            canvas.polygon(points);
            break;
        case 3:
            canvas.ellipse(box);
            break;
        case 4:
            canvas.rectangle(box);
            break;
        case 5:
            canvas.fill_rectangle(box, colour());
            break;
        default: {
            TextStyle style;
            style.font = Font{"ARIAL", pick() % 5000, random() % 2 == 0};
            style.angle = pick();
            style.opaque = random() % 2 == 0;
            style.horizontal = static_cast<HorizontalAlign>(random() % 3);
            style.vertical = static_cast<VerticalAlign>(random() % 4);
            canvas.text(point(), texts[random() % texts.size()], style);
            break;
        }
        }
    }
}

} // namespace velaqua::test
