#include "render/painter_canvas.hpp"

#include "diagrams/common/font_metrics.hpp"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPolygon>
#include <algorithm>
#include <cmath>

namespace velaqua::render {

namespace {

// Far beyond any drawing; keeps absurd option values from reaching the rasteriser.
constexpr int coordinate_limit = 1 << 20;

int clamp_coordinate(int v) {
    return std::clamp(v, -coordinate_limit, coordinate_limit);
}

QPoint to_qt(Point p) {
    return {clamp_coordinate(p.x), clamp_coordinate(p.y)};
}

QColor to_qt(Rgb c) {
    return QColor(c.r, c.g, c.b);
}

// The box of a GDI shape (right and bottom excluded) as Qt draws outlines: one pixel more.
QRect outline_box(const Rect& r) {
    const int left = clamp_coordinate(r.left);
    const int top = clamp_coordinate(r.top);
    return QRect(left, top, clamp_coordinate(r.right) - left - 1,
                 clamp_coordinate(r.bottom) - top - 1);
}

Qt::PenStyle to_qt(PenStyle style) {
    switch (style) {
    case PenStyle::dash:
        return Qt::DashLine;
    case PenStyle::dot:
        return Qt::DotLine;
    case PenStyle::dash_dot:
        return Qt::DashDotLine;
    case PenStyle::dash_dot_dot:
        return Qt::DashDotDotLine;
    case PenStyle::solid:
        break;
    }
    return Qt::SolidLine;
}

QPolygon to_qt(std::span<const Point> points) {
    QPolygon polygon;
    polygon.reserve(static_cast<qsizetype>(points.size()));
    for (const Point& p : points) {
        polygon.append(to_qt(p));
    }
    return polygon;
}

} // namespace

QFont qt_font(const Font& font) {
    QFont qfont(QString::fromStdString(font.face.empty() ? "ARIAL" : font.face));
    qfont.setPixelSize(std::max(1, static_cast<int>(std::lround(taille_em(font.height)))));
    qfont.setBold(font.bold);
    return qfont;
}

PainterCanvas::PainterCanvas(QPainter& painter, QImage* raster)
    : painter_(painter), raster_(raster),
      raster_ops_(raster != nullptr && !raster->hasAlphaChannel()) {
    painter_.setRenderHint(QPainter::Antialiasing, raster == nullptr);
    painter_.setRenderHint(QPainter::TextAntialiasing, true);
}

void PainterCanvas::prepare_shape(bool with_brush) {
    const Pen& p = pen();
    QPen qpen(to_qt(p.colour));
    qpen.setWidth(std::clamp(p.width, 1, coordinate_limit));
    qpen.setStyle(to_qt(p.style));
    if (p.width > 1) {
        qpen.setCapStyle(Qt::RoundCap);
        qpen.setJoinStyle(Qt::RoundJoin);
    } else {
        qpen.setCapStyle(Qt::FlatCap);
        qpen.setJoinStyle(Qt::MiterJoin);
    }
    painter_.setPen(qpen);
    if (with_brush && brush().style == BrushStyle::solid) {
        painter_.setBrush(to_qt(brush().colour));
    } else {
        painter_.setBrush(Qt::NoBrush);
    }
    switch (p.mode) {
    case PenMode::copy:
        painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
        break;
    case PenMode::mask:
        painter_.setCompositionMode(raster_ops_ ? QPainter::RasterOp_SourceAndDestination
                                                : QPainter::CompositionMode_Multiply);
        break;
    case PenMode::exclusive_or:
        painter_.setCompositionMode(raster_ops_ ? QPainter::RasterOp_SourceXorDestination
                                                : QPainter::CompositionMode_Difference);
        break;
    }
}

void PainterCanvas::line(Point from, Point to) {
    prepare_shape(false);
    if (from == to && pen().width > 1) {
        // A wide pen marks a dot even for a zero-length line (the zone painting relies on it);
        // Qt draws nothing there, so the dot is drawn as a disc of the pen's width.
        const double width = std::min(pen().width, coordinate_limit);
        painter_.setBrush(to_qt(pen().colour));
        painter_.setPen(Qt::NoPen);
        painter_.drawEllipse(QPointF(to_qt(from)), width / 2, width / 2);
        return;
    }
    painter_.drawLine(to_qt(from), to_qt(to));
}

void PainterCanvas::polyline(std::span<const Point> points) {
    prepare_shape(false);
    painter_.drawPolyline(to_qt(points));
}

void PainterCanvas::polygon(std::span<const Point> points) {
    prepare_shape(true);
    const QPolygon shape = to_qt(points);
    if (raster_ == nullptr || !stamps_.draw(painter_, shape)) {
        painter_.drawPolygon(shape, Qt::OddEvenFill);
    }
}

void PainterCanvas::ellipse(const Rect& box) {
    prepare_shape(true);
    painter_.drawEllipse(outline_box(box));
}

void PainterCanvas::rectangle(const Rect& box) {
    prepare_shape(true);
    painter_.drawRect(outline_box(box));
}

void PainterCanvas::fill_rectangle(const Rect& box, Rgb colour) {
    painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
    const int left = clamp_coordinate(box.left);
    const int top = clamp_coordinate(box.top);
    painter_.fillRect(
        QRect(left, top, clamp_coordinate(box.right) - left, clamp_coordinate(box.bottom) - top),
        to_qt(colour));
}

void PainterCanvas::text(Point at, std::string_view text, const TextStyle& style) {
    if (text.empty()) {
        return;
    }
    const QString qtext = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    const QFont font = qt_font(style.font);
    const QFontMetricsF metrics(font, painter_.device());
    const double width = metrics.horizontalAdvance(qtext);
    const double ascent = metrics.ascent();
    const double height = ascent + metrics.descent();

    double x = 0.0;
    if (style.horizontal == HorizontalAlign::centre) {
        x = -width / 2;
    } else if (style.horizontal == HorizontalAlign::right) {
        x = -width;
    }
    double baseline = ascent;
    if (style.vertical == VerticalAlign::centre) {
        baseline = ascent - height / 2;
    } else if (style.vertical == VerticalAlign::baseline) {
        baseline = 0.0;
    } else if (style.vertical == VerticalAlign::bottom) {
        baseline = -metrics.descent();
    }

    painter_.save();
    // Text output ignores the pen's raster operation, as in GDI.
    painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter_.translate(to_qt(at));
    if (style.angle % 3600 != 0) {
        painter_.rotate(-(style.angle % 3600) / 10.0);
    }
    if (style.opaque) {
        painter_.fillRect(QRectF(x, baseline - ascent, width, height), to_qt(style.background));
    }
    painter_.setFont(font);
    painter_.setPen(to_qt(style.colour));
    painter_.drawText(QPointF(x, baseline), qtext);
    painter_.restore();
}

TextSize PainterCanvas::text_extent(std::string_view text, const Font& font) const {
    const QFontMetricsF metrics(qt_font(font), painter_.device());
    const QString qtext = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    return TextSize{static_cast<int>(std::lround(metrics.horizontalAdvance(qtext))),
                    static_cast<int>(std::lround(metrics.ascent() + metrics.descent()))};
}

std::optional<Rgb> PainterCanvas::pixel(Point p) const {
    if (raster_ == nullptr || !raster_->valid(p.x, p.y)) {
        return std::nullopt;
    }
    const QRgb value = raster_->pixel(p.x, p.y);
    return Rgb{static_cast<std::uint8_t>(qRed(value)), static_cast<std::uint8_t>(qGreen(value)),
               static_cast<std::uint8_t>(qBlue(value))};
}

} // namespace velaqua::render
