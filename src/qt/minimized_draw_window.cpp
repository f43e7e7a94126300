// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/minimized_draw_window.h"

#include "core/app/frame_layout.h"
#include "qt/conversions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QToolButton>

namespace kestro {

// The caption label is made in the initialiser list because setLanguage() below writes into it.
MinimizedDrawWindow::MinimizedDrawWindow(int32_t language, QWidget* parent)
    : QFrame(parent), caption_(new QLabel(this)) {
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    // A child widget does not paint its own background by default, so the parent would show
    // through.
    setAutoFillBackground(true);
    caption_->setObjectName(QStringLiteral("caption"));
    setLanguage(language);
    auto* restore = new QToolButton(this);
    restore->setObjectName(QStringLiteral("restore"));
    restore->setIcon(style()->standardIcon(QStyle::SP_TitleBarMaxButton));
    restore->setAutoRaise(true);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(4, 0, 0, 0);
    row->setSpacing(2);
    // The stretch factor gives the caption all spare width and keeps the button at the right end.
    row->addWidget(caption_, 1);
    row->addWidget(restore);
    connect(restore, &QToolButton::clicked, this, &MinimizedDrawWindow::restoreRequested);
}

// No layout manages this frame, so the owner has to call this again whenever the client area or
// the status bar's height changes.
void MinimizedDrawWindow::place(ClientRect main, int32_t statusHeight) {
    const WindowGeometry g = minimizedDrawWindowPlacement(main, statusHeight);
    setGeometry(g.x, g.y, g.width, g.height);
}

void MinimizedDrawWindow::setLanguage(int32_t language) {
    caption_->setText(qs(minimizedCaption.in(language)));
}

// Sends the same signal as the button; the receiver does the restoring.
void MinimizedDrawWindow::mouseDoubleClickEvent(QMouseEvent*) {
    emit restoreRequested();
}

} // namespace kestro
