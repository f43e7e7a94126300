// SPDX-License-Identifier: GPL-3.0-or-later
/// @brief The draw window: the canvas that shows the page, with its own horizontal scroll bar
/// and the page's vertical scroll bar beside it in the main window. It hands the mouse to the
/// tools and paints the drawing with the interaction overlay over it.
#pragma once

#include "core/canvas/view_state.h"
#include "core/render/screen_view.h"

#include <QImage>
#include <QWidget>

#include <cstdint>
#include <optional>

namespace kestro {

class ScrollBar;
class Session;

class DrawWindow : public QWidget {
    Q_OBJECT
  public:
    /// A child of the main window's client area `parent`; the page scroll bar is made there too.
    /// It shows the session's drawing and hands the mouse and the keys to it.
    DrawWindow(QWidget* parent, Session& session);
    ~DrawWindow() override;

    /// Shows the window and the page scroll bar where they go at creation, before the first
    /// layout replaces that.
    void placeProvisionally(ClientRect main, int32_t statusHeight);
    /// Places the window for the main client area and shows the page from its top-left corner.
    void layoutIn(ClientRect main, int32_t statusHeight);
    /// Shows the page at `zoom` (held to its range), placed again in the main client area, with
    /// the document point `anchor` as near to `at` as the page's edges allow: `at` in the main
    /// client area, or the middle of the client area when none.
    void zoomTo(int32_t zoom, ClientRect main, int32_t statusHeight, DocPoint anchor,
                std::optional<QPoint> at);

    void scrollHorizontally(ScrollRequest request, int32_t thumb);
    void scrollVertically(ScrollRequest request, int32_t thumb);
    /// A wheel turn over the main window.
    void scrollByWheel(int32_t delta);

    /// The area the page is shown in: the window less its horizontal scroll bar when shown.
    QRect clientRect() const;
    /// How the page maps onto the screen pixels of the client area.
    ScreenView screenView() const;
    ScrollBar* horizontalBar() const { return horizontal_; }
    /// The vertical scroll bar of the page, a child of the main client area.
    ScrollBar* pageBar() const { return page_; }

  signals:
    /// The window was asked to close; the main window decides and closes it.
    void closeRequested();
    /// The ruler along `orientation` shows something else: an offset or the pointer's mark.
    void rulersChanged(Qt::Orientation orientation);
    /// The pointer's marks go from one place to another, as x on the horizontal ruler and y on
    /// the vertical one.
    void rulerMarksMoved(QPoint from, QPoint to);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    /// Takes the layout's place and size and the scroll bars' ranges; the offsets stay.
    void place(const DrawWindowLayout& layout);
    void setScrollY(int32_t y);
    /// Every pointer move this window sees: tracking, status text, hover and the tool's drag.
    void pointerAt(QPoint client);
    /// The pointer went off the client area; a captured pointer is seen once more out there.
    void pointerLeft();
    /// The cursor of the selection handle under the pointer, or the arrow.
    void showCursor();
    /// Whether the window sees a mouse event at `client`: over the client area, or anywhere
    /// while it holds the pointer.
    bool sees(QPoint client) const;

    Session& session_;
    ViewState& view_; ///< the session's
    ScrollBar* horizontal_;
    ScrollBar* page_;
    /// The client area at the screen's resolution, drawn whole before one copy to the screen.
    QImage buffer_;
    /// Held from a move strictly inside the client area to the next move that is not, as a
    /// mouse capture would be: a release after that is lost.
    bool captured_ = false;
};

} // namespace kestro
