#include "gui/program_picture.hpp"

#include <QPainter>
#include <QSvgRenderer>
#include <algorithm>

namespace velaqua::gui {

QPixmap image_programme(QSize taille, const QString& texte, const QColor& fond,
                        const QColor& couleur_texte) {
    QPixmap image(taille);
    image.fill(fond);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // The icon as high as two thirds of the picture, a sixth from the left edge.
    const int cote = taille.height() * 2 / 3;
    const QRect icone(taille.height() / 6, (taille.height() - cote) / 2, cote, cote);
    QSvgRenderer svg(QStringLiteral(":/velaqua.svg"));
    if (svg.isValid()) {
        svg.render(&painter, icone);
    }
    QFont font = painter.font();
    font.setBold(true);
    font.setPixelSize(std::max(12, taille.height() / 7));
    painter.setFont(font);
    painter.setPen(couleur_texte);
    const QRect reste(icone.right() + taille.height() / 6, 0,
                      taille.width() - icone.right() - taille.height() / 3, taille.height());
    painter.drawText(reste, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextWordWrap, texte);
    return image;
}

} // namespace velaqua::gui
