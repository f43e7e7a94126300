// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/scroll_bar.h"

#include <QWheelEvent>

namespace kestro {

namespace {

ScrollRequest requestOf(int action) {
    switch (action) {
    case QAbstractSlider::SliderSingleStepSub:
        return ScrollRequest::LineUp;
    case QAbstractSlider::SliderSingleStepAdd:
        return ScrollRequest::LineDown;
    case QAbstractSlider::SliderPageStepSub:
        return ScrollRequest::PageUp;
    case QAbstractSlider::SliderPageStepAdd:
        return ScrollRequest::PageDown;
    case QAbstractSlider::SliderMove:
        return ScrollRequest::ThumbTrack;
    default:
        return ScrollRequest::Other;
    }
}

} // namespace

ScrollBar::ScrollBar(Qt::Orientation orientation, QWidget* parent)
    : QScrollBar(orientation, parent) {
    setFocusPolicy(Qt::NoFocus);
    connect(this, &QAbstractSlider::actionTriggered, this, &ScrollBar::onAction);
}

void ScrollBar::setLimit(int32_t limit, int32_t page) {
    setRange(0, limit);
    setPageStep(page);
    setSingleStep(scrollLine);
}

void ScrollBar::setPosition(int32_t position) {
    setValue(position);
}

void ScrollBar::wheelEvent(QWheelEvent* event) {
    event->ignore();
}

void ScrollBar::onAction(int action) {
    // Qt has already moved the slider by its own step. It goes back; the owner answers the
    // request with setPosition, and that is what Qt then takes as the value.
    const int32_t thumb = sliderPosition();
    setSliderPosition(value());
    emit requested(requestOf(action), thumb);
}

} // namespace kestro
