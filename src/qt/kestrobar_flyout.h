// SPDX-License-Identifier: GPL-3.0-or-later
/// @brief The drop-down list of a Kestrobar button: it paints the Kestrobar's state and hands
/// its pointer events back to the Kestrobar, which owns it and decides what they do.
#pragma once

#include "core/ui/kestrobar_state.h"

#include <QPointF>
#include <QWidget>

namespace kestro {

class KestrobarImages;

class KestrobarFlyout : public QWidget {
    Q_OBJECT
  public:
    /// Shares the Kestrobar's images, drawn again for its own screen when that differs.
    KestrobarFlyout(QWidget* parent, const KestrobarState& state, KestrobarImages& images);

  signals:
    void pointerMoved(QPointF global);
    void pointerReleased(QPointF global);
    void pointerLeft();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

  private:
    const KestrobarState& state_;
    KestrobarImages& images_;
};

} // namespace kestro
