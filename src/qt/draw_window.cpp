// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/draw_window.h"

#include "core/app/frame_layout.h"
#include "core/app/settings.h"
#include "core/host.h"
#include "core/model/store.h"
#include "core/render/document_renderer.h"
#include "qt/qpainter_surface.h"
#include "qt/scroll_bar.h"

#include <QCloseEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>

namespace kestro {

namespace {

/// The rulers are not built: the draw window takes the layout without them.
constexpr bool rulersShown = false;

Qt::CursorShape cursorShape(CanvasCursor cursor) {
    switch (cursor) {
    case CanvasCursor::Start: return Qt::CrossCursor;
    case CanvasCursor::DiagonalDown: return Qt::SizeFDiagCursor;
    case CanvasCursor::Move: return Qt::SizeAllCursor;
    case CanvasCursor::DiagonalUp: return Qt::SizeBDiagCursor;
    case CanvasCursor::LeftRight: return Qt::SizeHorCursor;
    case CanvasCursor::UpDown: return Qt::SizeVerCursor;
    case CanvasCursor::Arrow: return Qt::ArrowCursor;
    }
    return Qt::ArrowCursor;
}

QColor qtColor(Rgb c) { return QColor(c.r, c.g, c.b); }

} // namespace

DrawWindow::DrawWindow(QWidget* parent, const Document& doc, const Settings& settings,
                       ViewState& view, Host& host)
    : QWidget(parent), doc_(doc), settings_(settings), view_(view), host_(host),
      horizontal_(new ScrollBar(Qt::Horizontal, this)), page_(new ScrollBar(Qt::Vertical, parent)) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    view_.cursor = CanvasCursor::Start;
    setCursor(cursorShape(view_.cursor));
    horizontal_->hide();
    horizontal_->installEventFilter(this);
    connect(horizontal_, &ScrollBar::requested, this, &DrawWindow::scrollHorizontally);
    connect(page_, &ScrollBar::requested, this, &DrawWindow::scrollVertically);
}

DrawWindow::~DrawWindow() { delete page_; }

void DrawWindow::placeProvisionally(ClientRect main, int32_t statusHeight) {
    const WindowGeometry w = provisionalDrawWindow(main, statusHeight, rulersShown);
    setGeometry(w.x, w.y, w.width, w.height);
    show();
    const WindowGeometry bar = provisionalPageScrollBar(main);
    page_->setGeometry(bar.x, bar.y, bar.width, bar.height);
    page_->show();
}

void DrawWindow::layoutIn(ClientRect main, int32_t statusHeight) {
    const DrawWindowLayout l = drawWindowLayout(main, statusHeight, rulersShown);
    setGeometry(l.window.x, l.window.y, l.window.width, l.window.height);
    show();
    applyLayout(view_, l);
    const int32_t across = horizontalLimit(view_);
    horizontal_->setLimit(across, view_.viewWidth);
    horizontal_->setPosition(0);
    horizontal_->setVisible(across > 0);
    page_->setLimit(verticalLimit(view_), view_.viewHeight);
    page_->setPosition(0);
    update();
}

void DrawWindow::scrollHorizontally(ScrollRequest request, int32_t thumb) {
    view_.scrollX = scrolled(view_.scrollX, request, thumb, horizontalLimit(view_));
    horizontal_->setPosition(view_.scrollX);
    view_.overlayMode = overlayShown;
    update();
}

void DrawWindow::scrollVertically(ScrollRequest request, int32_t thumb) {
    setScrollY(scrolled(view_.scrollY, request, thumb, verticalLimit(view_)));
}

void DrawWindow::scrollByWheel(int32_t delta) {
    setScrollY(wheelScrolled(view_.scrollY, delta, verticalLimit(view_)));
}

void DrawWindow::setScrollY(int32_t y) {
    view_.scrollY = y;
    page_->setPosition(y);
    view_.overlayMode = overlayShown;
    update();
}

QRect DrawWindow::clientRect() const {
    const int32_t bar = horizontal_->isHidden() ? 0 : horizontal_->height();
    return QRect(0, 0, width(), std::max(0, height() - bar));
}

void DrawWindow::paintEvent(QPaintEvent*) {
    const QRect client = clientRect();
    if (client.isEmpty()) return;
    if (buffer_.size() != client.size()) buffer_ = QImage(client.size(), QImage::Format_RGB32);
    buffer_.fill(qtColor(drawWindowBackground));
    {
        QPainterSurface surface(&buffer_);
        documentPass(surface, doc_, RenderMode::Screen, view_.scrollX, view_.scrollY, settings_);
    }
    QPainter(this).drawImage(0, 0, buffer_);
}

void DrawWindow::resizeEvent(QResizeEvent*) {
    const int32_t extent = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    horizontal_->setGeometry(0, height() - extent, width(), extent);
}

void DrawWindow::moveEvent(QMoveEvent*) {
    view_.windowX = x();
    view_.windowY = y();
}

void DrawWindow::mouseMoveEvent(QMouseEvent* event) { pointerAt(event->position().toPoint()); }

void DrawWindow::leaveEvent(QEvent*) { pointerOutside(); }

bool DrawWindow::eventFilter(QObject* watched, QEvent* event) {
    // The horizontal scroll bar lies outside the client area.
    if (watched == horizontal_ && event->type() == QEvent::Enter) pointerOutside();
    return QWidget::eventFilter(watched, event);
}

void DrawWindow::pointerAt(QPoint client) {
    const QRect area = clientRect();
    const std::string position =
        trackPointer(view_, client.x(), client.y(), area.width(), area.height());
    setCursor(cursorShape(view_.cursor));
    host_.setStatusText(statusPositionPart, position);
}

void DrawWindow::pointerOutside() { host_.setStatusText(statusPositionPart, {}); }

void DrawWindow::closeEvent(QCloseEvent* event) {
    event->ignore();
    emit closeRequested();
}

} // namespace kestro
