// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/kestrobar_flyout.h"

#include "core/ui/kestrobar_paint.h"
#include "qt/conversions.h"
#include "qt/kestrobar_images.h"

#include <QMouseEvent>
#include <QPainter>

namespace kestro {

// Paints the drop-down list from state it only reads and reports moves, left-button releases and
// leaving as signals. Positions go out in global coordinates, so the receiver can map them to
// either window. State and images are held by reference and must outlive this widget.
KestrobarFlyout::KestrobarFlyout(QWidget* parent, const KestrobarState& state,
                                 KestrobarImages& images)
    : QWidget(parent), state_(state), images_(images) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
    hide();
}

void KestrobarFlyout::paintEvent(QPaintEvent*) {
    images_.useRatio(devicePixelRatioF());
    QPainter painter(this);
    painter.fillRect(rect(), qtColor(flyoutBackground));
    paintPalette(painter, flyoutPaint(state_), images_);
}

void KestrobarFlyout::mouseMoveEvent(QMouseEvent* event) {
    emit pointerMoved(event->globalPosition());
}

void KestrobarFlyout::mousePressEvent(QMouseEvent* event) {
    // Accepted so that the press does not travel on to the parent window; nothing is reported for
    // it.
    event->accept();
}

void KestrobarFlyout::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) emit pointerReleased(event->globalPosition());
}

void KestrobarFlyout::leaveEvent(QEvent*) {
    emit pointerLeft();
}

} // namespace kestro
