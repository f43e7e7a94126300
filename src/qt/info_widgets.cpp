// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/info_widgets.h"

#include "core/ui/emblem.h"
#include "qt/qpainter_surface.h"

#include <QPlainTextEdit>
#include <QPushButton>

namespace kestro {

// Builds the small widgets and pictures that the information windows share. Each function stands
// alone and keeps no state: the picture functions paint into a fresh pixmap and return it by
// value, while the widget functions configure a Qt object that belongs to the caller's window.
QFont dialogFont() {
    QFont font;
    font.setFamilies({QStringLiteral("Tahoma"), QStringLiteral("Liberation Sans")});
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(11);
    return font;
}

QPixmap emblemPicture(int width, int height) {
    QPixmap picture(width, height);
    {
        QPainterSurface s(&picture, QPainterSurface::Rendering::Antialiased);
        drawEmblem(s, width, height);
    }
    return picture;
}

QIcon emblemIcon() {
    constexpr int side = 32;
    QPixmap picture(side, side);
    // A new pixmap has undefined content, so it is filled before the ring is drawn.
    picture.fill(Qt::white);
    {
        QPainterSurface s(&picture, QPainterSurface::Rendering::Antialiased);
        drawRing(s, {side / 2.0, side / 2.0}, side * 0.42);
    }
    return QIcon(picture);
}

QPushButton* button(QWidget& parent, const char* text, const char* name, int x, int y) {
    auto* b = new QPushButton(QString::fromUtf8(text), &parent);
    b->setObjectName(QLatin1String(name));
    b->setGeometry(x, y, 75, 24);
    return b;
}

void showLines(QPlainTextEdit& edit, const std::string& text) {
    // An average character width of 6 pixels puts the tab stops 48 pixels apart.
    edit.setTabStopDistance(edit.fontMetrics().averageCharWidth() * 8.0);
    edit.setPlainText(qs(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

} // namespace kestro
