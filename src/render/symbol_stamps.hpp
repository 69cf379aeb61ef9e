#pragma once

#include <QImage>
#include <QPen>
#include <QPolygon>
#include <string>
#include <unordered_map>

class QPainter;

namespace velaqua::render {

/// Small outlined shapes drawn again and again (the sample symbols of a diagram) rendered once
/// per shape, pen and brush, then copied. On a raster image without antialiasing a shape drawn
/// at an integer offset gives the same pixels, so a copy is exact and far cheaper than stroking
/// a wide round-joined outline each time.
class SymbolStamps {
public:
    /// Draws the polygon with the painter's pen and brush if it is small enough to be stamped
    /// and the painter only translates by whole pixels; false when the caller must draw it
    /// itself. Ellipses are not stamped: their outline is not the same at every offset.
    bool draw(QPainter& painter, const QPolygon& shape);

private:
    std::unordered_map<std::string, QImage> stamps_;
};

} // namespace velaqua::render
