#pragma once

#include <QColor>
#include <QPixmap>
#include <QString>

namespace velaqua::gui {

/// The program's picture: its icon on the left and a text beside it, on a plain colour or, when
/// `fond` is transparent, on nothing. The splash shows it at start, the message dialog instead
/// of the question "Quitter Velaqua ?".
QPixmap image_programme(QSize taille, const QString& texte, const QColor& fond,
                        const QColor& couleur_texte);

} // namespace velaqua::gui
