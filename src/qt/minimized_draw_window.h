// SPDX-License-Identifier: GPL-3.0-or-later
/// @brief What shows the draw window while View ▸ Draw window has minimised it: its caption
/// bar at the bottom left of the main client area.
#pragma once

#include "core/canvas/view_state.h"

#include <QFrame>

#include <cstdint>

class QLabel;

namespace kestro {

/// The caption is the label "caption"; the button "restore" or a double click asks for the
/// window back.
class MinimizedDrawWindow : public QFrame {
    Q_OBJECT
  public:
    MinimizedDrawWindow(int32_t language, QWidget* parent);

    void place(ClientRect main, int32_t statusHeight);
    void setLanguage(int32_t language);

  signals:
    void restoreRequested();

  protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;

  private:
    QLabel* caption_;
};

} // namespace kestro
