#pragma once

// The canvas on a QPainter: the screen image of the diagram windows, raster files (PNG, JPEG,
// BMP), SVG and PDF.
//
// Pen modes: on a raster image without alpha, mask and XOR are the true bitwise raster
// operations (as on the screen of the original program), with antialiasing off so that pixels
// compare exactly. Vector devices and images with alpha have no raster operations; there mask
// is drawn as multiply blending (which gives the same colour as a bitwise AND wherever one of
// the two colours is black, white or a pure primary) and XOR as difference blending. SVG keeps
// no blending at all, so there both are plain copy.

#include "diagrams/common/canvas.hpp"
#include "render/symbol_stamps.hpp"

#include <QFont>

class QImage;
class QPainter;

namespace velaqua::render {

/// The Qt font of a diagram font: same face, bold, pixel size such that ascent + descent is the
/// requested height (Arial's cell is 1.117 em).
QFont qt_font(const Font& font);

class PainterCanvas final : public Canvas {
public:
    /// `raster` is the image the painter paints on, for pixel read-back and raster operations;
    /// null for vector devices.
    PainterCanvas(QPainter& painter, QImage* raster);

    void line(Point from, Point to) override;
    void polyline(std::span<const Point> points) override;
    void polygon(std::span<const Point> points) override;
    void ellipse(const Rect& box) override;
    void rectangle(const Rect& box) override;
    void fill_rectangle(const Rect& box, Rgb colour) override;
    void text(Point at, std::string_view text, const TextStyle& style) override;
    TextSize text_extent(std::string_view text, const Font& font) const override;
    std::optional<Rgb> pixel(Point p) const override;

private:
    void prepare_shape(bool with_brush);

    QPainter& painter_;
    QImage* raster_;
    bool raster_ops_;
    SymbolStamps stamps_;
};

} // namespace velaqua::render
