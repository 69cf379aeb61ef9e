#include "render/symbol_stamps.hpp"

#include <QPainter>
#include <cmath>

namespace velaqua::render {

namespace {

// Symbols are a few dozen pixels wide; larger shapes are drawn directly.
constexpr int largest_stamp = 96;
constexpr std::size_t stamp_limit = 1024;

template <class T> void append(std::string& key, T value) {
    key.append(reinterpret_cast<const char*>(&value), sizeof value);
}

} // namespace

bool SymbolStamps::draw(QPainter& painter, const QPolygon& shape) {
    const QTransform& transform = painter.transform();
    if (transform.type() > QTransform::TxTranslate ||
        transform.dx() != std::floor(transform.dx()) ||
        transform.dy() != std::floor(transform.dy()) ||
        painter.testRenderHint(QPainter::Antialiasing) ||
        painter.compositionMode() != QPainter::CompositionMode_SourceOver ||
        painter.pen().style() != Qt::SolidLine) {
        return false;
    }
    const QRect box = shape.boundingRect();
    if (box.width() > largest_stamp || box.height() > largest_stamp) {
        return false;
    }
    const QPen& pen = painter.pen();
    const QBrush& brush = painter.brush();
    const int margin = pen.width() + 2;
    std::string key;
    append(key, pen.color().rgba());
    append(key, pen.width());
    append(key, brush.style() == Qt::SolidPattern ? brush.color().rgba() : QRgb{0});
    append(key, brush.style() == Qt::SolidPattern);
    for (const QPoint& p : shape) {
        append(key, p.x() - box.left());
        append(key, p.y() - box.top());
    }
    auto found = stamps_.find(key);
    if (found == stamps_.end()) {
        if (stamps_.size() >= stamp_limit) {
            stamps_.clear();
        }
        QImage stamp(box.width() + 2 * margin, box.height() + 2 * margin,
                     QImage::Format_ARGB32_Premultiplied);
        stamp.fill(Qt::transparent);
        QPainter p(&stamp);
        p.setPen(pen);
        p.setBrush(brush);
        p.translate(margin - box.left(), margin - box.top());
        p.drawPolygon(shape, Qt::OddEvenFill);
        p.end();
        found = stamps_.emplace(std::move(key), std::move(stamp)).first;
    }
    painter.drawImage(box.left() - margin, box.top() - margin, found->second);
    return true;
}

} // namespace velaqua::render
