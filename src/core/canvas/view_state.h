// SPDX-License-Identifier: GPL-3.0-or-later
/// @brief The draw window's view of the page: zoom, scroll offsets, view size, pointer position,
/// and the rules that place the window and scroll it. At the actual size one document unit is
/// one pixel; scroll offsets and view sizes are in screen pixels of the zoomed page.
#pragma once

#include "core/canvas/overlay_mode.h"
#include "core/common/geometry.h"
#include "core/common/zoom.h"

#include <cstdint>
#include <string>

namespace kestro {

struct Document;

/// The cursors of the draw window, numbered like their resources.
enum class CanvasCursor : int32_t {
    Start = 150,        ///< set when the window is created
    DiagonalDown = 363, ///< top-left / bottom-right
    Move = 365,
    DiagonalUp = 366, ///< top-right / bottom-left
    LeftRight = 367,
    UpDown = 368,
    Arrow = 369,
};

struct ViewState {
    int32_t zoom = actualSize;             ///< percent
    int32_t scrollX = 0, scrollY = 0;      ///< page pixel at the client's top-left corner
    int32_t viewWidth = 0, viewHeight = 0; ///< for scroll limits and page sizes
    int32_t windowX = 0, windowY = 0;      ///< the draw window in the main client area
    int32_t pointerX = 0, pointerY = 0;    ///< last pointer position in document units
    bool pointerInCanvas = true;           ///< strictly inside the client area, for the rulers
    int32_t previousClientX = 0, previousClientY = 0; ///< where the rulers' marks stand
    Overlay overlayMode = Overlay::Shown;
    CanvasCursor cursor = CanvasCursor::Start;
    bool collapsed = false; ///< View ▸ Draw window has minimised the window
};

/// Where the draw window goes and what it shows, for one size of the main client area.
struct DrawWindowLayout {
    WindowGeometry window;
    int32_t viewWidth = 0, viewHeight = 0;
    friend bool operator==(const DrawWindowLayout&, const DrawWindowLayout&) = default;
};

/// Main client widths above this centre the page at the actual size; at any zoom, widths above
/// the zoomed page's width and the same room.
inline constexpr int32_t narrowLayoutWidth = 866;

/// The zoomed page in screen pixels.
int32_t zoomedPageWidth(int32_t zoom);
int32_t zoomedPageHeight(int32_t zoom);

/// The layout at every size change and zoom; `statusHeight` is 0 without a status bar.
DrawWindowLayout drawWindowLayout(ClientRect main, int32_t statusHeight, bool rulers, int32_t zoom);
/// The placement given at creation, before the first layout replaces it.
WindowGeometry provisionalDrawWindow(ClientRect main, int32_t statusHeight, bool rulers);
/// The vertical page scroll bar as created, before the main window's layout places it.
WindowGeometry provisionalPageScrollBar(ClientRect main);

/// Takes a new layout: view size and window position; both offsets back to 0, overlay shown.
void applyLayout(ViewState& view, const DrawWindowLayout& layout);
/// Takes the view size and window position of a layout and nothing else.
void placeView(ViewState& view, const DrawWindowLayout& layout);

/// The largest zoom at which the whole page shows, centred, without scrolling.
int32_t fitPageZoom(ClientRect main, int32_t statusHeight, bool rulers);
/// The largest zoom at which the whole drawing shows (the page when there is none), when a
/// horizontal scroll bar `barHeight` high may take the bottom of the draw window.
int32_t fitDrawingZoom(const Document& doc, ClientRect main, int32_t statusHeight, bool rulers,
                       int32_t barHeight);
/// The middle of the drawing in document units, for the view to centre on.
DocPoint drawingCentre(const Document& doc);

/// Steps in document units; they scroll the zoomed page by as many screen pixels as the units
/// take there, at least one.
inline constexpr int32_t scrollLine = 10, scrollPage = 50, wheelStep = 50;
int32_t scrollStep(int32_t units, int32_t zoom);

/// Scroll bar notifications.
enum class ScrollRequest { LineUp, LineDown, PageUp, PageDown, ThumbPosition, ThumbTrack, Other };

/// Largest offsets: the zoomed page less the view, never below 0.
int32_t horizontalLimit(const ViewState& view);
int32_t verticalLimit(const ViewState& view);

/// The offset after a notification, within 0 .. limit, with the steps at the zoom.
int32_t scrolled(int32_t offset, ScrollRequest request, int32_t thumb, int32_t limit, int32_t zoom);
/// The offset after a wheel turn: up 50 units for a positive delta, else down 50; within
/// 0 .. limit.
int32_t wheelScrolled(int32_t offset, int32_t delta, int32_t limit, int32_t zoom);

struct CanvasPoint {
    int32_t x = 0, y = 0;
    friend bool operator==(CanvasPoint, CanvasPoint) = default;
};

/// A client point of a mouse message to document units, truncated. Coordinates travel as
/// unsigned 16-bit words of client pixels, so a point left of or above the client area arrives
/// near 65 535; it stays 65 536 beyond where it lies at every zoom, so that such a point still
/// reads as very large (above 10 000) however far the view is zoomed out or in.
CanvasPoint toDocument(const ViewState& view, int32_t cx, int32_t cy);

/// The document point shown at a client point, unrounded.
DocPoint documentPoint(const ViewState& view, double cx, double cy);
/// Scrolls, within the limits, so that the document point `p` shows at client point (cx, cy).
void scrollToShow(ViewState& view, DocPoint p, double cx, double cy);
/// The document point at the client's top-left corner, truncated.
CanvasPoint viewCorner(const ViewState& view);
/// Where the rulers mark the pointer: its document position on the client's axes.
CanvasPoint pointerMark(const ViewState& view);

/// Whether a client point lies strictly inside a client area of the size.
bool strictlyInside(int32_t width, int32_t height, int32_t cx, int32_t cy);

/// Every pointer move: records the document position and returns the text of the status bar's
/// position part: "x,y" inside the client area, empty outside. The cursor follows the
/// selection's handles (chooseCursor).
std::string trackPointer(ViewState& view, int32_t cx, int32_t cy, int32_t clientWidth,
                         int32_t clientHeight);

} // namespace kestro
