// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/draw_window.h"

#include "core/app/frame_layout.h"
#include "core/app/lifecycle.h"
#include "core/app/session.h"
#include "core/canvas/overlay.h"
#include "core/canvas/valence_marks.h"
#include "core/host.h"
#include "core/render/document_renderer.h"
#include "qt/conversions.h"
#include "qt/qpainter_surface.h"
#include "qt/scroll_bar.h"
#include "qt/virtual_key.h"

#include <QCloseEvent>
#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QTimer>

namespace kestro {

namespace {

// Shows the document on a zoomed, scrolled canvas and turns mouse, key and scroll events into
// calls on the session. Layout, scrolling and pointer tracking all work on `view_`, the state
// shared with the session, and painting reads it back. A new scroll position goes into the view
// first, then to the scroll bar, and then out as a signal for the rulers. Painting fills an
// off-screen image and copies it to the window at the end. While `captured_` is set, pointer
// events outside the client area are still handled.
Qt::CursorShape cursorShape(CanvasCursor cursor) {
    switch (cursor) {
    case CanvasCursor::Start:
        return Qt::CrossCursor;
    case CanvasCursor::DiagonalDown:
        return Qt::SizeFDiagCursor;
    case CanvasCursor::Move:
        return Qt::SizeAllCursor;
    case CanvasCursor::DiagonalUp:
        return Qt::SizeBDiagCursor;
    case CanvasCursor::LeftRight:
        return Qt::SizeHorCursor;
    case CanvasCursor::UpDown:
        return Qt::SizeVerCursor;
    case CanvasCursor::Arrow:
        return Qt::ArrowCursor;
    }
    // Reached only by a value outside the enumerators handled above.
    return Qt::ArrowCursor;
}

} // namespace

// The page bar is a child of `parent`, not of this window, because it is placed beside the canvas
// in the parent's coordinates; the horizontal bar lies inside this window.
DrawWindow::DrawWindow(QWidget* parent, Session& session)
    : QWidget(parent), session_(session), view_(session.view()),
      horizontal_(new ScrollBar(Qt::Horizontal, this)), page_(new ScrollBar(Qt::Vertical, parent)) {
    // Qt does not erase the background before a paint, so `paintEvent` has to cover the whole
    // client area itself.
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

DrawWindow::~DrawWindow() {
    // The page bar belongs to the parent widget, so it would otherwise stay there after this
    // window is gone.
    delete page_;
}

void DrawWindow::placeProvisionally(ClientRect main, int32_t statusHeight) {
    const WindowGeometry w =
        provisionalDrawWindow(main, statusHeight, session_.settings().showRuler);
    setGeometry(w.x, w.y, w.width, w.height);
    show();
    const WindowGeometry bar = provisionalPageScrollBar(main);
    page_->setGeometry(bar.x, bar.y, bar.width, bar.height);
    page_->show();
}

void DrawWindow::place(const DrawWindowLayout& l) {
    setGeometry(l.window.x, l.window.y, l.window.width, l.window.height);
    show();
    // Comes before the limits, which are computed from the updated view.
    placeView(view_, l);
    const int32_t across = horizontalLimit(view_);
    horizontal_->setLimit(across, view_.viewWidth);
    // Showing or hiding the bar also changes `clientRect`, so code that needs the client area has
    // to run after this.
    horizontal_->setVisible(across > 0);
    page_->setLimit(verticalLimit(view_), view_.viewHeight);
}

void DrawWindow::layoutIn(ClientRect main, int32_t statusHeight) {
    const DrawWindowLayout l =
        drawWindowLayout(main, statusHeight, session_.settings().showRuler, view_.zoom);
    place(l);
    applyLayout(view_, l);
    // A fresh layout puts both bars back at the start, whereas `zoomTo` keeps an anchor point in
    // view.
    horizontal_->setPosition(0);
    page_->setPosition(0);
    update();
}

void DrawWindow::zoomTo(int32_t zoom, ClientRect main, int32_t statusHeight, DocPoint anchor,
                        std::optional<QPoint> at) {
    view_.zoom = clampZoom(zoom);
    session_.settings().zoom = view_.zoom;
    place(drawWindowLayout(main, statusHeight, session_.settings().showRuler, view_.zoom));
    // `at` is in the parent's coordinates, like the window origin: (300, 200) with the window at
    // (40, 60) becomes (260, 140). Without it the middle of the client area is used, which is why
    // `place` runs first: it may have shown or hidden the horizontal bar.
    const QPointF target =
        at ? QPointF(*at - QPoint(view_.windowX, view_.windowY)) : QRectF(clientRect()).center();
    // Sets the scroll offsets in the view; the bars below only copy them.
    scrollToShow(view_, anchor, target.x(), target.y());
    horizontal_->setPosition(view_.scrollX);
    page_->setPosition(view_.scrollY);
    view_.overlayMode = Overlay::Shown;
    update();
    emit rulersChanged(Qt::Horizontal);
    emit rulersChanged(Qt::Vertical);
}

void DrawWindow::scrollHorizontally(ScrollRequest request, int32_t thumb) {
    view_.scrollX = scrolled(view_.scrollX, request, thumb, horizontalLimit(view_), view_.zoom);
    horizontal_->setPosition(view_.scrollX);
    view_.overlayMode = Overlay::Shown;
    update();
    emit rulersChanged(Qt::Horizontal);
}

void DrawWindow::scrollVertically(ScrollRequest request, int32_t thumb) {
    setScrollY(scrolled(view_.scrollY, request, thumb, verticalLimit(view_), view_.zoom));
}

void DrawWindow::scrollByWheel(int32_t delta) {
    setScrollY(wheelScrolled(view_.scrollY, delta, verticalLimit(view_), view_.zoom));
}

// Common end of scrolling by the page bar and by the wheel; both pass a position already worked
// out against the vertical limit.
void DrawWindow::setScrollY(int32_t y) {
    view_.scrollY = y;
    page_->setPosition(y);
    view_.overlayMode = Overlay::Shown;
    update();
    emit rulersChanged(Qt::Vertical);
}

QRect DrawWindow::clientRect() const {
    // `isHidden` tells whether the bar itself was hidden, so the answer also holds while this
    // window is not yet on screen. A window 500 high with a bar of 16 leaves 484.
    const int32_t bar = horizontal_->isHidden() ? 0 : horizontal_->height();
    return QRect(0, 0, width(), std::max(0, height() - bar));
}

ScreenView DrawWindow::screenView() const {
    return {view_.zoom / double(actualSize), view_.scrollX, view_.scrollY};
}

void DrawWindow::paintEvent(QPaintEvent*) {
    const QRect client = clientRect();
    if (client.isEmpty()) return;
    // At the screen's own resolution; the drawing is in screen pixels all the same.
    const double ratio = devicePixelRatioF();
    // A client area of 800 × 600 at ratio 1.5 needs a buffer of 1200 × 900.
    const QSize pixels = client.size() * ratio;
    // The buffer is kept between paints and replaced only when its size changes. At 32 bits a
    // pixel its rows have no padding, so the bitmap code below can take it as one array of width
    // times height.
    if (buffer_.size() != pixels) buffer_ = QImage(pixels, QImage::Format_RGB32);
    buffer_.setDevicePixelRatio(ratio);
    buffer_.fill(qtColor(drawWindowBackground));
    const ScreenView screen = screenView();
    {
        const Document& doc = session_.document();
        const Settings& settings = session_.settings();
        // Smoothing is left out only when one drawing unit falls on one device pixel; any zoom or
        // screen scaling turns it on.
        const bool exact = screen.actualSize() && ratio == 1;
        QPainterSurface surface(&buffer_, exact ? QPainterSurface::Rendering::Aliased
                                                : QPainterSurface::Rendering::Antialiased);
        screenPass(surface, doc, screen, settings, &session_.drawingIndex());
        overlayPass(surface, doc, settings, session_.canvas(), session_.app().currentTool,
                    view_.overlayMode, screen);
    }
    if (session_.app().bitmapPending) {
        const std::optional<IoResult> written =
            writePendingBitmap(session_.app(), buffer_.width(), buffer_.height(),
                               {reinterpret_cast<const uint32_t*>(buffer_.constBits()),
                                static_cast<size_t>(buffer_.width()) * buffer_.height()});
        // Not from inside the paint: the message box runs an event loop of its own.
        if (written && !written->done())
            QTimer::singleShot(0, this, [this, said = *written] {
                // `said` is a copy because `written` no longer exists when the timer fires. With
                // this window as the context, the call is dropped if the window is destroyed
                // first.
                showMessage(session_.host(), said, session_.app().language);
            });
    }
    {
        // After the bitmap of the visible picture, which must not show them.
        QPainterSurface surface(&buffer_, QPainterSurface::Rendering::Antialiased);
        valenceMarkPass(surface, session_.document(), session_.settings(), screen,
                        &session_.drawingIndex());
    }
    QPainter(this).drawImage(0, 0, buffer_);
}

void DrawWindow::resizeEvent(QResizeEvent*) {
    const int32_t extent = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    // The bar is placed along the bottom edge even while hidden, so it is in position when `place`
    // shows it.
    horizontal_->setGeometry(0, height() - extent, width(), extent);
}

void DrawWindow::moveEvent(QMoveEvent*) {
    // Keeps the window origin current for code that converts between the parent's coordinates and
    // the client's.
    view_.windowX = x();
    view_.windowY = y();
}

void DrawWindow::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    const QPoint client = event->position().toPoint();
    const CanvasPoint p = toDocument(view_, client.x(), client.y());
    session_.press(p.x, p.y);
}

void DrawWindow::mouseMoveEvent(QMouseEvent* event) {
    const QPoint client = event->position().toPoint();
    // The first move outside still passes, because `captured_` is set from the move before;
    // `pointerAt` then clears it, and further moves outside are dropped.
    if (sees(client)) pointerAt(client);
}

void DrawWindow::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !sees(event->position().toPoint())) return;
    session_.release();
    // The release may have changed the selection, on which the cursor shape depends.
    showCursor();
}

void DrawWindow::keyPressEvent(QKeyEvent* event) {
    const int32_t key = virtualKey(*event);
    // Keys without a virtual key code go to the base class, which lets the parent widget have
    // them.
    if (key == 0) {
        QWidget::keyPressEvent(event);
        return;
    }
    session_.key(key);
    page_->setPosition(view_.scrollY); // the page bar follows the arrow keys
    emit rulersChanged(Qt::Vertical);
}

void DrawWindow::showCursor() {
    // Uses the pointer position stored by `trackPointer`, so a new position has to be tracked
    // before this is called.
    view_.cursor = chooseCursor(session_.canvas().selection, view_.pointerX, view_.pointerY);
    setCursor(cursorShape(view_.cursor));
}

void DrawWindow::leaveEvent(QEvent*) {
    pointerLeft();
}

bool DrawWindow::eventFilter(QObject* watched, QEvent* event) {
    // The horizontal scroll bar lies outside the client area.
    if (watched == horizontal_ && event->type() == QEvent::Enter) pointerLeft();
    return QWidget::eventFilter(watched, event);
}

bool DrawWindow::sees(QPoint client) const {
    return captured_ || clientRect().contains(client);
}

void DrawWindow::pointerAt(QPoint client) {
    const QRect area = clientRect();
    const std::string position =
        trackPointer(view_, client.x(), client.y(), area.width(), area.height());
    showCursor();
    // The marks stand at the pointer's whole document units, on the client's axes.
    const CanvasPoint mark = pointerMark(view_);
    // Sent before the previous position is overwritten, since the rulers get both the old mark and
    // the new one. The window origin is added to x only.
    emit rulerMarksMoved({view_.windowX + view_.previousClientX, view_.previousClientY},
                         {view_.windowX + mark.x, mark.y});
    view_.previousClientX = mark.x;
    view_.previousClientY = mark.y;
    captured_ = strictlyInside(area.width(), area.height(), client.x(), client.y());
    session_.host().setStatusText(statusPositionPart, position);
    view_.pointerInCanvas = captured_;
    // On leaving the canvas both rulers are told to refresh.
    if (!captured_) {
        emit rulersChanged(Qt::Horizontal);
        emit rulersChanged(Qt::Vertical);
    }
    // Comes last, so the session sees the view with its pointer position and canvas flag already
    // updated.
    session_.pointerMove(view_.pointerX, view_.pointerY);
}

void DrawWindow::pointerLeft() {
    // Neither caller passes on a position, so the cursor is asked for it. Without a capture the
    // exit has already been handled and nothing is repeated.
    if (captured_) pointerAt(mapFromGlobal(QCursor::pos()));
}

void DrawWindow::closeEvent(QCloseEvent* event) {
    // The window stays open; whoever receives the signal decides what closing means.
    event->ignore();
    emit closeRequested();
}

} // namespace kestro
