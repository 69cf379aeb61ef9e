#pragma once

// A canvas that keeps every drawing operation in order, with the pen, brush and text style in
// force, so that the geometry of a diagram can be checked without drawing anything.

#include "diagrams/common/canvas.hpp"

#include <string>
#include <variant>
#include <vector>

namespace velaqua {

struct LineOp {
    Point from;
    Point to;
    Pen pen;
    friend bool operator==(const LineOp&, const LineOp&) = default;
};

struct PolylineOp {
    std::vector<Point> points;
    Pen pen;
    friend bool operator==(const PolylineOp&, const PolylineOp&) = default;
};

struct PolygonOp {
    std::vector<Point> points;
    Pen pen;
    Brush brush;
    friend bool operator==(const PolygonOp&, const PolygonOp&) = default;
};

struct EllipseOp {
    Rect box;
    Pen pen;
    Brush brush;
    friend bool operator==(const EllipseOp&, const EllipseOp&) = default;
};

struct RectangleOp {
    Rect box;
    Pen pen;
    Brush brush;
    friend bool operator==(const RectangleOp&, const RectangleOp&) = default;
};

struct FillOp {
    Rect box;
    Rgb colour;
    friend bool operator==(const FillOp&, const FillOp&) = default;
};

struct TextOp {
    Point at;
    std::string text;
    TextStyle style;
    friend bool operator==(const TextOp&, const TextOp&) = default;
};

using DrawOp = std::variant<LineOp, PolylineOp, PolygonOp, EllipseOp, RectangleOp, FillOp, TextOp>;

class RecordingCanvas final : public Canvas {
public:
    void line(Point from, Point to) override;
    void polyline(std::span<const Point> points) override;
    void polygon(std::span<const Point> points) override;
    void ellipse(const Rect& box) override;
    void rectangle(const Rect& box) override;
    void fill_rectangle(const Rect& box, Rgb colour) override;
    void text(Point at, std::string_view text, const TextStyle& style) override;

    /// Fixed model so that layouts are the same on every machine: each character (UTF-8 code
    /// point) is 6/10 of the font height wide, 7/10 when bold; the box is the font height high.
    TextSize text_extent(std::string_view text, const Font& font) const override;

    const std::vector<DrawOp>& operations() const { return operations_; }
    void clear() { operations_.clear(); }

    /// The recorded operations of one kind, in drawing order.
    template <typename Op> std::vector<Op> all() const {
        std::vector<Op> found;
        for (const DrawOp& op : operations_) {
            if (const Op* match = std::get_if<Op>(&op)) {
                found.push_back(*match);
            }
        }
        return found;
    }

private:
    std::vector<DrawOp> operations_;
};

} // namespace velaqua
