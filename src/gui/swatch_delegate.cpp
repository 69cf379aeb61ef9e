#include "gui/swatch_delegate.hpp"

#include <QPainter>

namespace velaqua::gui {

SwatchDelegate::SwatchDelegate(std::set<int> colonnes, QObject* parent)
    : QStyledItemDelegate(parent), colonnes_(std::move(colonnes)) {}

void SwatchDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                           const QModelIndex& index) const {
    const QVariant background = index.data(Qt::BackgroundRole);
    if (colonnes_.count(index.column()) == 0 || !background.canConvert<QColor>()) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    const QColor colour = background.value<QColor>();
    painter->save();
    painter->fillRect(option.rect, colour);
    // Text on the swatch in black or white, whichever stands out.
    const bool sombre = qGray(colour.rgb()) < 130;
    painter->setPen(sombre ? Qt::white : Qt::black);
    painter->drawText(option.rect.adjusted(3, 0, -2, 0), Qt::AlignLeft | Qt::AlignVCenter,
                      index.data(Qt::DisplayRole).toString());
    if (option.state & QStyle::State_Selected) {
        QPen frame(option.palette.color(QPalette::Highlight));
        frame.setWidth(3);
        painter->setPen(frame);
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(option.rect.adjusted(1, 1, -2, -2));
    }
    painter->restore();
}

} // namespace velaqua::gui
