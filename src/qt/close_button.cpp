// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/close_button.h"

#include "core/ui/document_info.h"
#include "qt/info_widgets.h"

#include <QEvent>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>

namespace kestro {

namespace {

/// A black cross, 10 × 10, on a clear ground (the white of a bitmap left out).
QImage crossPicture() {
    constexpr int size = 10;
    QImage picture(size, size, QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    // Runs from 1 to 8, leaving a clear border one pixel wide. The first step sets (1, 1) and (8,
    // 1), the last (8, 8) and (1, 8).
    for (int i = 1; i < size - 1; ++i) {
        picture.setPixel(i, i, qRgb(0, 0, 0));
        picture.setPixel(size - 1 - i, i, qRgb(0, 0, 0));
    }
    return picture;
}

} // namespace

CloseButton::CloseButton(QWidget* window, const QWidget* toolbar)
    : QWidget(window), toolbar_(toolbar), cross_(crossPicture()) {
    setObjectName(QStringLiteral("closeDocument"));
    setFixedSize(side, side);
    setMouseTracking(true);
    // Moves and resizes of the window are not sent to its children, so the button watches for them
    // in `eventFilter`.
    window->installEventFilter(this);
    place();
    raise();
    show();
}

void CloseButton::place() {
    const QWidget* window = parentWidget();
    // `mapTo` requires the toolbar to be a descendant of the window.
    const QPoint toolbarTop = toolbar_->mapTo(window, QPoint(0, 0));
    // With a side of 14 this leaves 8 pixels free to the right and 2 between the button and the
    // toolbar.
    move(window->width() - 22, toolbarTop.y() - 16);
    raise();
}

bool CloseButton::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() &&
        (event->type() == QEvent::Resize || event->type() == QEvent::Move ||
         event->type() == QEvent::LayoutRequest))
        place();
    // The event is only observed: the base class returns false, so the window still handles it.
    return QWidget::eventFilter(watched, event);
}

void CloseButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Button));
    if (hovered_) {
        p.setPen(Qt::black);
        p.setBrush(QColor(200, 200, 200));
        // Rectangle(0, 0, 12, 12): the outline takes the pixels 0 to 11.
        p.drawRect(0, 0, 11, 11);
        // One pixel up and left of the plain state, so the cross shifts when the pointer arrives.
        p.drawImage(1, 1, cross_);
    } else {
        p.drawImage(2, 2, cross_);
    }
}

void CloseButton::mouseMoveEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    const bool inside = insideCloseButton(at.x(), at.y());
    // Held while over it, so that the move that leaves still arrives here.
    if (inside)
        grabMouse();
    else
        releaseMouse();
    setHovered(inside);
}

void CloseButton::leaveEvent(QEvent*) {
    setHovered(false);
}

void CloseButton::mousePressEvent(QMouseEvent* event) {
    // Acts on the press, without waiting for the release.
    if (event->button() == Qt::LeftButton) emit clicked();
}

void CloseButton::setHovered(bool hovered) {
    // Moves within the button end here, so a repaint and a hint happen only when the state flips.
    if (hovered == hovered_) return;
    hovered_ = hovered;
    update();
    emit hint(hovered ? qs(closeDocumentHint) : QString());
}

} // namespace kestro
