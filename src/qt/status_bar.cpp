// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/status_bar.h"

#include "core/app/frame_layout.h"
#include "qt/conversions.h"

#include <QFontMetrics>
#include <QPainter>
#include <qdrawutil.h>

namespace kestro {

// Draws a row of bordered text panels whose right edges divide() works out from measured sample
// texts. setText and setFormula only store a changed string and ask for a repaint. The widget is
// declared opaque, so paintEvent must fill its whole rectangle itself. Until divide() has run, the
// edges are zero and no panel is drawn.
StatusBar::StatusBar(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAutoFillBackground(false);
}

void StatusBar::divide(int32_t clientWidth, const QFontMetrics& metrics) {
    const QString sample = qs(statusPositionSample);
    const QString caption = qs(statusCaption);
    const QString zoom = qs(statusZoomSample);
    edges_ = statusPartEdges(clientWidth, metrics.horizontalAdvance(sample),
                             metrics.horizontalAdvance(caption), metrics.horizontalAdvance(zoom));
    // Only the message and caption are reset. The other parts and the formula keep their text
    // across a new division.
    texts_[statusMessagePart].clear();
    texts_[statusCaptionPart] = caption;
    update();
}

void StatusBar::setText(int32_t part, const QString& text) {
    if (part < 0 || part >= static_cast<int32_t>(texts_.size())) return;
    QString& slot = texts_[static_cast<size_t>(part)];
    if (slot == text) return;
    slot = text;
    update();
}

void StatusBar::setFormula(const QString& formula) {
    if (formula_ == formula) return;
    formula_ = formula;
    update();
}

void StatusBar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), palette().window());
    int32_t left = 0;
    for (size_t part = 0; part < edges_.size(); ++part) {
        // A QRect made from two points includes both corners. With an edge at 100 the panel ends
        // at pixel 99 and the next starts at 102, leaving a gap of two pixels.
        const QRect box(QPoint(left, 2), QPoint(edges_[part] - 1, height() - 1));
        left = edges_[part] + 2;
        if (box.width() <= 0) continue;
        const bool raised = part == statusCaptionPart;
        qDrawShadePanel(&p, box, palette(), !raised, 1);
        QRect inside = box.adjusted(3, 1, -2, -1);
        p.setPen(palette().color(QPalette::WindowText));
        if (part == statusMessagePart && !formula_.isEmpty()) {
            // The formula gets at most half the width and the message the rest, less a gap of 8.
            // In 200 pixels, a formula 60 wide leaves 132 for the message.
            const QString formula =
                fontMetrics().elidedText(formula_, Qt::ElideRight, inside.width() / 2);
            p.drawText(inside, Qt::AlignRight | Qt::AlignVCenter, formula);
            inside.setRight(inside.right() - fontMetrics().horizontalAdvance(formula) - 8);
        }
        p.drawText(inside, Qt::AlignLeft | Qt::AlignVCenter,
                   fontMetrics().elidedText(texts_[part], Qt::ElideRight, inside.width()));
    }
}

} // namespace kestro
