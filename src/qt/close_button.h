// SPDX-License-Identifier: GPL-3.0-or-later
/// @brief The 14 × 14 close-document button at the right end of the menu bar. It follows its
/// window's moves and resizes by itself.
#pragma once

#include <QImage>
#include <QWidget>

namespace kestro {

class CloseButton : public QWidget {
    Q_OBJECT
  public:
    static constexpr int side = 14;

    /// `window` is the main window; the button sits above `toolbar`'s top edge.
    CloseButton(QWidget* window, const QWidget* toolbar);

    bool hovered() const { return hovered_; }
    /// Where the button goes: 22 pixels in from the window's right edge, 16 above the toolbar.
    void place();

  signals:
    void clicked();
    /// The status text for the pointer: the hint over the button, empty when it leaves.
    void hint(const QString& text);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

  private:
    void setHovered(bool hovered);

    const QWidget* toolbar_;
    QImage cross_;
    bool hovered_ = false;
};

} // namespace kestro
