// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/ruler.h"

#include "core/render/rulers.h"
#include "qt/conversions.h"
#include "qt/qpainter_surface.h"

#include <QImage>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

namespace kestro {

namespace {

// Places and paints a ruler and reports clicks on its close box. The view state and margins are
// held by reference and read afresh at each paint, so their owner changes them and then asks for a
// repaint, of one strip through updateStrip if that is enough. The drawing itself is done by the
// core's ruler functions on a QPainterSurface over an image.
RulerView rulerView(const ViewState& view) {
    return {view.windowX,  view.scrollX,         view.scrollY, view.pointerX,
            view.pointerY, view.pointerInCanvas, view.zoom};
}

} // namespace

Ruler::Ruler(Qt::Orientation orientation, QWidget* parent, const ViewState& view,
             const PrinterMargins& margins)
    : QWidget(parent), orientation_(orientation), view_(view), margins_(margins) {
    // Qt no longer clears the background before a paint, so paintEvent has to cover the whole area
    // it is given.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void Ruler::place(ClientRect main, int32_t statusHeight) {
    const WindowGeometry g = orientation_ == Qt::Horizontal
                                 ? horizontalRulerPlacement(main)
                                 : verticalRulerPlacement(main, statusHeight);
    setGeometry(g.x, g.y, g.width, g.height);
}

void Ruler::updateStrip(int32_t at) {
    if (orientation_ == Qt::Horizontal)
        update(at, 0, 1, height());
    else
        update(0, at, width(), 1);
}

void Ruler::paintEvent(QPaintEvent* event) {
    const QRect area = event->rect();
    if (area.isEmpty()) return;
    // Only the area asked for is drawn, off screen at the screen's resolution, then copied in
    // one go.
    const double ratio = devicePixelRatioF();
    // The image is sized in device pixels: an area of 100 by 20 at ratio 1.5 needs 150 by 30.
    // Setting the ratio afterwards keeps the drawing coordinates at 100 by 20.
    QImage buffer(area.size() * ratio, QImage::Format_RGB32);
    buffer.setDevicePixelRatio(ratio);
    {
        // The inner block ends the surface's painting before the image is copied to the screen.
        QPainterSurface surface(&buffer);
        const RulerPaint paint{rulerView(view_),
                               margins_,
                               {area.x(), area.y()},
                               rgbOf(palette().color(QPalette::Button))};
        if (orientation_ == Qt::Horizontal)
            paintHorizontalRuler(surface, paint, width(), height());
        else
            paintVerticalRuler(surface, paint, width(), height());
    }
    QPainter(this).drawImage(area.topLeft(), buffer);
}

void Ruler::mousePressEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    if (orientation_ == Qt::Horizontal && event->button() == Qt::LeftButton &&
        onRulerCloseBox(at.x(), at.y()))
        emit closeRequested();
}

} // namespace kestro
