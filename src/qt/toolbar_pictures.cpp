// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/toolbar_pictures.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QPolygon>

#include <array>

namespace kestro {

namespace {

// Gives each toolbar button its icon by a number from 0 to 6. toolbarPicture paints a fallback
// through drawing, once for each pixel ratio, then asks the desktop theme for the icon of that
// name and hands it the fallback. The draw functions share one painter set up by drawing and work
// in logical 18 × 17 coordinates. The order of these names must match the cases of the switch in
// drawing, or a button would show one picture with a theme and another without.
constexpr std::array<const char*, 7> themeNames = {
    "document-new", "document-open", "document-save", "edit-cut",
    "edit-copy",    "edit-paste",    "document-print"};

/// Our own pictures come drawn for screens of these pixel ratios; the icon takes the nearest.
constexpr std::array<double, 3> drawnRatios = {1, 2, 3};

const QColor ink(40, 40, 40);
const QColor paper(255, 255, 255);

void page(QPainter& p, const QRect& r) {
    p.setBrush(paper);
    p.drawRect(r);
    p.setPen(QColor(150, 150, 150));
    // For QRect(1, 1, 9, 10) the bottom is 10, so the rules fall at y = 4, 6 and 8, clear of the
    // outline.
    for (int y = r.top() + 3; y < r.bottom() - 1; y += 2)
        p.drawLine(r.left() + 2, y, r.right() - 2, y);
    // drawCopy calls page twice, and without this the second sheet's outline would be grey.
    p.setPen(ink);
}

void drawNew(QPainter& p) {
    p.setBrush(paper);
    p.drawPolygon(
        QPolygon({QPoint(3, 1), QPoint(10, 1), QPoint(14, 5), QPoint(14, 15), QPoint(3, 15)}));
    p.drawPolyline(QPolygon({QPoint(10, 1), QPoint(10, 5), QPoint(14, 5)}));
    p.setBrush(QColor(255, 210, 60));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPoint(13, 13), 3, 3);
}

void drawOpen(QPainter& p) {
    p.setBrush(QColor(220, 170, 50));
    p.drawPolygon(QPolygon(
        {QPoint(1, 3), QPoint(6, 3), QPoint(7, 5), QPoint(14, 5), QPoint(14, 14), QPoint(1, 14)}));
    p.setBrush(QColor(255, 220, 110));
    p.drawPolygon(QPolygon({QPoint(4, 8), QPoint(17, 8), QPoint(14, 14), QPoint(1, 14)}));
}

void drawSave(QPainter& p) {
    p.setBrush(QColor(60, 90, 170));
    p.drawRect(2, 1, 13, 14);
    p.setBrush(paper);
    p.drawRect(5, 1, 7, 5);
    p.setBrush(QColor(190, 190, 200));
    p.drawRect(5, 10, 7, 5);
    p.fillRect(9, 11, 2, 3, QColor(60, 90, 170));
}

void drawCut(QPainter& p) {
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(ink, 1.4));
    p.drawLine(QPointF(6.5, 10), QPointF(11.5, 1));
    p.drawLine(QPointF(11.5, 10), QPointF(6.5, 1));
    p.setPen(QPen(QColor(180, 30, 30), 1.6));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(5.5, 12.5), 2.6, 2.6);
    p.drawEllipse(QPointF(12.5, 12.5), 2.6, 2.6);
}

void drawCopy(QPainter& p) {
    page(p, QRect(1, 1, 9, 10));
    // Painted second, so that its paper fill hides the corner of the first sheet.
    page(p, QRect(7, 5, 9, 11));
}

void drawPaste(QPainter& p) {
    p.setBrush(QColor(160, 110, 60));
    p.drawRect(2, 2, 11, 13);
    p.setBrush(QColor(190, 190, 190));
    p.drawRect(5, 1, 5, 3);
    page(p, QRect(7, 6, 9, 10));
}

void drawPrint(QPainter& p) {
    p.setBrush(paper);
    p.drawRect(5, 1, 8, 6);
    p.setBrush(QColor(170, 170, 175));
    p.drawRect(1, 6, 16, 7);
    p.fillRect(3, 8, 2, 2, QColor(40, 170, 60));
    p.setBrush(paper);
    p.drawRect(5, 11, 8, 5);
}

/// The picture at a screen's pixel ratio: the same drawing at that resolution.
QPixmap drawing(int32_t image, double ratio) {
    // The size is in device pixels: 36 × 34 at ratio 2.
    QImage picture(toolbarPictureSize * ratio, QImage::Format_ARGB32_Premultiplied);
    // Set before the painter opens, so that it scales the logical coordinates to the larger image.
    picture.setDevicePixelRatio(ratio);
    // A new QImage holds uninitialised pixels.
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setPen(ink);
    switch (image) {
    case 0:
        drawNew(p);
        break;
    case 1:
        drawOpen(p);
        break;
    case 2:
        drawSave(p);
        break;
    case 3:
        drawCut(p);
        break;
    case 4:
        drawCopy(p);
        break;
    case 5:
        drawPaste(p);
        break;
    case 6:
        drawPrint(p);
        break;
    default:
        break;
    }
    p.end();
    return QPixmap::fromImage(picture);
}

} // namespace

QIcon toolbarPicture(int32_t image) {
    QIcon own;
    for (const double ratio : drawnRatios)
        own.addPixmap(drawing(image, ratio));
    // Tested before the array is indexed; a number outside it gets the blank, transparent
    // pictures.
    if (image < 0 || image >= static_cast<int32_t>(themeNames.size())) return own;
    return QIcon::fromTheme(QString::fromLatin1(themeNames[static_cast<size_t>(image)]), own);
}

} // namespace kestro
