// SPDX-License-Identifier: GPL-3.0-or-later
/// @brief The draw window: the canvas that shows the page, with its own horizontal scroll bar
/// and the page's vertical scroll bar beside it in the main window.
#pragma once

#include "core/canvas/view_state.h"

#include <QImage>
#include <QWidget>

#include <cstdint>

namespace kestro {

class Host;
class ScrollBar;
struct Document;
struct Settings;

class DrawWindow : public QWidget {
    Q_OBJECT
  public:
    /// A child of the main window's client area `parent`; the page scroll bar is made there too.
    DrawWindow(QWidget* parent, const Document& doc, const Settings& settings, ViewState& view,
               Host& host);
    ~DrawWindow() override;

    /// Shows the window and the page scroll bar where they go at creation, before the first
    /// layout replaces that.
    void placeProvisionally(ClientRect main, int32_t statusHeight);
    /// Places the window for the main client area and shows the page from its top-left corner.
    void layoutIn(ClientRect main, int32_t statusHeight);

    void scrollHorizontally(ScrollRequest request, int32_t thumb);
    void scrollVertically(ScrollRequest request, int32_t thumb);
    /// A wheel turn over the main window.
    void scrollByWheel(int32_t delta);

    /// The area the page is shown in: the window less its horizontal scroll bar when shown.
    QRect clientRect() const;
    ScrollBar* horizontalBar() const { return horizontal_; }
    /// The vertical scroll bar of the page, a child of the main client area.
    ScrollBar* pageBar() const { return page_; }

  signals:
    /// The window was asked to close; the main window decides and closes it.
    void closeRequested();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void setScrollY(int32_t y);
    void pointerAt(QPoint client);
    void pointerOutside();

    const Document& doc_;
    const Settings& settings_;
    ViewState& view_;
    Host& host_;
    ScrollBar* horizontal_;
    ScrollBar* page_;
    QImage buffer_; ///< the client area, drawn whole before one copy to the screen
};

} // namespace kestro
