// SPDX-License-Identifier: GPL-3.0-or-later
/// @brief One of the two rulers beside the draw window, a child of the main client area. The
/// horizontal one closes both by its corner box.
#pragma once

#include "core/canvas/view_state.h"
#include "core/common/printer_margins.h"

#include <QWidget>

#include <cstdint>

namespace kestro {

class Ruler : public QWidget {
    Q_OBJECT
  public:
    /// Shows `view` and `margins` as they are at each paint.
    Ruler(Qt::Orientation orientation, QWidget* parent, const ViewState& view,
          const PrinterMargins& margins);

    Qt::Orientation orientation() const { return orientation_; }
    /// Where the ruler goes in the main client area.
    void place(ClientRect main, int32_t statusHeight);
    /// Repaints the one-pixel strip across the ruler at `at` along it.
    void updateStrip(int32_t at);

  signals:
    /// The corner box was clicked.
    void closeRequested();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

  private:
    Qt::Orientation orientation_;
    const ViewState& view_;
    const PrinterMargins& margins_;
};

} // namespace kestro
