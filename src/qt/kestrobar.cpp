// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/kestrobar.h"

#include "core/ui/kestrobar_paint.h"
#include "qt/conversions.h"
#include "qt/kestrobar_flyout.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QToolBar>

namespace kestro {

// Turns mouse events, ticks and document changes into steps of a state machine and carries out
// what each step asks for. The free functions change `state_` and return a `KestrobarEffects`, and
// `apply` turns that into signals, flyout visibility and repaints. Moves and releases from the
// strip and the flyout meet in `route`, while presses act on the strip directly. The flyout holds
// references to `state_` and `images_`, which are declared before it and so exist when it is made.
Kestrobar::Kestrobar(QWidget* parent)
    : QWidget(parent), flyout_(new KestrobarFlyout(parent, state_, images_)) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
    resize(stripWidth, stripHeight);
    connect(flyout_, &KestrobarFlyout::pointerMoved, this,
            [this](QPointF global) { route(global, Pointer::Move); });
    connect(flyout_, &KestrobarFlyout::pointerReleased, this,
            [this](QPointF global) { route(global, Pointer::Release); });
    connect(flyout_, &KestrobarFlyout::pointerLeft, this, [this] {
        if (state_.flyout && state_.flyout->captured) apply(flyoutMove(state_, -1, -1));
    });
}

Kestrobar::~Kestrobar() {
    // The flyout refers to members of this object, so it goes before they do. If the shared parent
    // has already deleted it, the QPointer is null and the delete does nothing.
    delete flyout_;
}

void Kestrobar::setLanguage(int32_t language) {
    state_.language = language;
}

void Kestrobar::setDocumentOpen(bool open) {
    // The qualifier is needed because the member function hides the free function of the same
    // name.
    apply(kestro::setDocumentOpen(state_, open));
}

void Kestrobar::setCurrentTool(Tool tool) {
    // Only stored: `toolSelected` is not emitted, so a listener that reports a choice back here
    // starts no loop.
    state_.currentTool = tool;
}

Tool Kestrobar::faceTool(int32_t button) const {
    return button >= 0 && button < buttonCount ? state_.faces[static_cast<size_t>(button)]
                                               : Tool::None;
}

void Kestrobar::timerTick() {
    apply(stripTick(state_));
}

void Kestrobar::place() {
    QWidget* owner = parentWidget();
    if (!owner) return;
    // The toolbar is looked up at each call, so calling again follows a moved toolbar; without one
    // the top edge of the parent counts.
    const QToolBar* toolbar = owner->findChild<QToolBar*>();
    const int toolbarTop = toolbar ? toolbar->mapTo(owner, QPoint(0, 0)).y() : 0;
    const WindowGeometry p = stripPlacement(0, toolbarTop);
    setGeometry(p.x, p.y, p.width, p.height);
    show();
    raise();
}

QWidget* Kestrobar::flyout() const {
    return flyout_;
}

void Kestrobar::paintEvent(QPaintEvent*) {
    // Must come before the painting, because the flyout shares these images and may have had them
    // drawn at another ratio.
    images_.useRatio(devicePixelRatioF());
    QPainter painter(this);
    // The widget is marked as painting itself opaquely, so Qt erases nothing and the whole area
    // has to be filled here.
    painter.fillRect(rect(), QApplication::palette("QMenu").color(QPalette::Window));
    paintPalette(painter, stripPaint(state_), images_);
}

void Kestrobar::mouseMoveEvent(QMouseEvent* event) {
    route(event->globalPosition(), Pointer::Move);
}

void Kestrobar::mousePressEvent(QMouseEvent* event) {
    event->accept();
    if (event->button() != Qt::LeftButton) return;
    // A press always comes where the pointer last moved to.
    const QPoint p = event->position().toPoint();
    // `stripPress` takes no coordinates and works from the state this move leaves, so the two
    // calls cannot be swapped.
    apply(stripMove(state_, p.x(), p.y()));
    apply(stripPress(state_));
}

void Kestrobar::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) route(event->globalPosition(), Pointer::Release);
}

void Kestrobar::leaveEvent(QEvent*) {
    if (state_.captured) apply(stripMove(state_, -1, -1));
}

void Kestrobar::route(QPointF global, Pointer kind) {
    // One global point is converted to both windows' coordinates, since Qt sends a drag to the
    // window where the button went down even when the pointer is over the other one.
    const QPoint onStrip = mapFromGlobal(global).toPoint();
    const QPoint onFlyout = flyout_->mapFromGlobal(global).toPoint();
    const bool overStrip = isVisible() && rect().contains(onStrip);
    const bool overFlyout = flyout_->isVisible() && flyout_->rect().contains(onFlyout);
    switch (pointerTarget(state_, overStrip, overFlyout)) {
    case PointerTarget::Strip:
        apply(kind == Pointer::Move ? stripMove(state_, onStrip.x(), onStrip.y())
                                    : stripRelease(state_));
        break;
    case PointerTarget::Flyout:
        apply(kind == Pointer::Move ? flyoutMove(state_, onFlyout.x(), onFlyout.y())
                                    : flyoutRelease(state_));
        break;
    case PointerTarget::None:
        break;
    }
}

// Runs after the state has changed, so signal handlers and the placement code see the new state.
void Kestrobar::apply(const KestrobarEffects& fx) {
    if (fx.hint) emit hintChanged(qs(*fx.hint));
    if (fx.chosenTool != Tool::None) emit toolSelected(fx.chosenTool);
    if (fx.openFlyout) {
        // Strip and flyout have the same parent, so the strip's own position can serve directly to
        // place the flyout. The geometry is set before `show`, which keeps the list from appearing
        // at its former place.
        const WindowGeometry p = flyoutPlacement({x(), y(), width(), height()},
                                                 state_.selectedButton, flyoutGroup(state_).size);
        flyout_->setGeometry(p.x, p.y, p.width, p.height);
        flyout_->show();
        flyout_->raise();
    }
    if (fx.closeFlyout) flyout_->hide();
    if (fx.repaintStrip) update();
    if (fx.repaintFlyout) flyout_->update();
    if (fx.refreshDrawWindow) emit drawWindowRefresh(fx.resetOverlay);
}

} // namespace kestro
