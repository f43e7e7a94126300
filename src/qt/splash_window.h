// SPDX-License-Identifier: GPL-3.0-or-later
/// @brief The start-up splash: the emblem with the version at the upper right and the rights
/// holder at the bottom. A click, Enter or Escape closes it; so does the main window's timer.
#pragma once

#include <QWidget>

#include <cstdint>

namespace kestro {

/// Labels by name: "version" and "rights". Deletes itself when closed.
class SplashWindow : public QWidget {
    Q_OBJECT
  public:
    static constexpr int splashWidth = 420, splashHeight = 220;

    SplashWindow(int32_t language, QWidget* parent);

  signals:
    /// Emitted once, as the window closes.
    void closed();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
};

} // namespace kestro
