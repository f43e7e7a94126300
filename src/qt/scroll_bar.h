// SPDX-License-Identifier: GPL-3.0-or-later
/// @brief A scroll bar that reports what the user asked for (line, page, thumb) and leaves the
/// new position to its owner, as the platform's scroll bar notifications do.
#pragma once

#include "core/canvas/view_state.h"

#include <QScrollBar>

namespace kestro {

class ScrollBar : public QScrollBar {
    Q_OBJECT
  public:
    ScrollBar(Qt::Orientation orientation, QWidget* parent);

    /// Positions 0 .. limit, the thumb sized for `page` of `limit + page`.
    void setLimit(int32_t limit, int32_t page);
    /// Moves the thumb without reporting a request.
    void setPosition(int32_t position);

  signals:
    /// A click or drag on the bar; `thumb` is where the thumb was taken. The owner answers
    /// with setPosition.
    void requested(kestro::ScrollRequest request, int32_t thumb);

  protected:
    /// The wheel belongs to the main window.
    void wheelEvent(QWheelEvent* event) override;

  private:
    void onAction(int action);
};

} // namespace kestro
