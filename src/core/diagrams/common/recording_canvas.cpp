#include "diagrams/common/recording_canvas.hpp"

#include <algorithm>

namespace velaqua {

namespace {

std::size_t code_points(std::string_view text) {
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

} // namespace

void RecordingCanvas::line(Point from, Point to) {
    operations_.emplace_back(LineOp{from, to, pen()});
}

void RecordingCanvas::polyline(std::span<const Point> points) {
    operations_.emplace_back(PolylineOp{{points.begin(), points.end()}, pen()});
}

void RecordingCanvas::polygon(std::span<const Point> points) {
    operations_.emplace_back(PolygonOp{{points.begin(), points.end()}, pen(), brush()});
}

void RecordingCanvas::ellipse(const Rect& box) {
    operations_.emplace_back(EllipseOp{box, pen(), brush()});
}

void RecordingCanvas::rectangle(const Rect& box) {
    operations_.emplace_back(RectangleOp{box, pen(), brush()});
}

void RecordingCanvas::fill_rectangle(const Rect& box, Rgb colour) {
    operations_.emplace_back(FillOp{box, colour});
}

void RecordingCanvas::text(Point at, std::string_view text, const TextStyle& style) {
    operations_.emplace_back(TextOp{at, std::string(text), style});
}

TextSize RecordingCanvas::text_extent(std::string_view text, const Font& font) const {
    const long long height = std::max(font.height, 0);
    const long long per_char = height * (font.bold ? 7 : 6);
    const long long width = static_cast<long long>(code_points(text)) * per_char / 10;
    return TextSize{static_cast<int>(std::min<long long>(width, 1'000'000'000)),
                    static_cast<int>(height)};
}

} // namespace velaqua
