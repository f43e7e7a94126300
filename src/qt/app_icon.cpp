// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/app_icon.h"

#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

namespace kestro {

// Renders the SVG resource onto a transparent square pixmap for each listed size and gathers them
// in one icon, which stays null when the picture cannot be loaded.
QIcon applicationIcon() {
    QSvgRenderer picture(QStringLiteral(":/kestrobel.svg"));
    QIcon icon;
    if (!picture.isValid()) return icon;
    for (const int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        picture.render(&painter);
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

} // namespace kestro
