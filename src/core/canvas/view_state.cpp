// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/canvas/view_state.h"
#include "core/model/selection_bounds.h"
#include "core/model/store.h"
#include "core/render/document_renderer.h"

#include <algorithm>
#include <cmath>

namespace kestro {

namespace {

/// Top of the draw window below the toolbar row, and below the horizontal ruler too.
constexpr int32_t topWithRulers = 49;
constexpr int32_t topNarrow = 29, topWide = 31;
/// Room kept right of a narrow draw window for the page scroll bar.
constexpr int32_t scrollBarRoom = 19;
constexpr int32_t verticalRulerWidth = 20;

// std::clamp needs a limit of at least 0, which horizontalLimit and verticalLimit guarantee.
int32_t clampOffset(int32_t offset, int32_t limit) {
    return std::clamp(offset, 0, limit);
}

} // namespace

int32_t zoomedPageWidth(int32_t zoom) {
    return zoomedPixels(pageWidth, zoom);
}

int32_t zoomedPageHeight(int32_t zoom) {
    return zoomedPixels(pageHeight, zoom);
}

// The zoom decides between two layouts. A wide client area centres a window as wide as the zoomed
// page; a narrow one gives the window the width left beside the ruler and the page scroll bar.
DrawWindowLayout drawWindowLayout(ClientRect main, int32_t statusHeight, bool rulers,
                                  int32_t zoom) {
    const int32_t w = main.width();
    const int32_t page = zoomedPageWidth(zoom);
    // The room required beside the page is the same number of pixels at every zoom; only the
    // page's share grows.
    const bool wide = w > narrowLayoutWidth - pageWidth + page;
    const int32_t top = rulers ? topWithRulers : (wide ? topWide : topNarrow);
    DrawWindowLayout l;
    l.window.y = main.top + top;
    l.window.height = main.bottom - main.top - statusHeight - top;
    if (wide) {
        l.viewWidth = w;
        // In this branch a client area 1200 wide and a page 800 wide give an offset of 201 with
        // rulers and 190 without, where exact centring would give 200.
        l.window.x = main.left + (w - (rulers ? page - 2 : page + 20)) / 2;
        l.window.width = page;
    } else {
        l.viewWidth = w - scrollBarRoom;
        l.window.x = main.left + (rulers ? verticalRulerWidth : 0);
        l.window.width = main.right - l.window.x - scrollBarRoom;
    }
    l.viewHeight = l.window.height;
    return l;
}

// Takes no zoom, so it cannot follow the page's width as drawWindowLayout does. With rulers and a
// client area 1200 wide, if that is above narrowLayoutWidth, x is 177 + 20 = 197 from the left,
// and the window reaches the right edge.
WindowGeometry provisionalDrawWindow(ClientRect main, int32_t statusHeight, bool rulers) {
    const int32_t w = main.width();
    if (!rulers)
        return {main.left, main.top + topNarrow, w,
                main.bottom - statusHeight - main.top - topNarrow};
    const int32_t x = main.left + (w > narrowLayoutWidth ? (w - 846) / 2 + verticalRulerWidth
                                                         : verticalRulerWidth);
    return {x, main.top + topWithRulers, main.right - x,
            main.bottom - statusHeight - main.top - topWithRulers};
}

WindowGeometry provisionalPageScrollBar(ClientRect main) {
    return {main.right - 20, main.top + 36, 20, main.height()};
}

// Leaves the scroll offsets and the overlay mode alone, unlike applyLayout.
void placeView(ViewState& view, const DrawWindowLayout& layout) {
    view.viewWidth = layout.viewWidth;
    view.viewHeight = layout.viewHeight;
    view.windowX = layout.window.x;
    view.windowY = layout.window.y;
}

// Goes back to the page's top left corner; call placeView instead where the scroll position has to
// survive.
void applyLayout(ViewState& view, const DrawWindowLayout& layout) {
    placeView(view, layout);
    view.scrollX = 0;
    view.scrollY = 0;
    view.overlayMode = Overlay::Shown;
}

// The layout is wide only when the width strictly exceeds the room plus the page, so one more
// pixel is taken off: a page that fits what remains still passes that test.
int32_t fitPageZoom(ClientRect main, int32_t statusHeight, bool rulers) {
    // The page is centred while the client area is wider than the page by the layout's room.
    const int32_t across = main.width() - (narrowLayoutWidth - pageWidth) - 1;
    // Zoom affects this height only through the wide or narrow top margin, and the smallest zoom
    // gives the wide layout its best chance.
    const int32_t down = drawWindowLayout(main, statusHeight, rulers, minZoom).window.height;
    return fittingZoom(pageWidth, pageHeight, across, down);
}

namespace {

// Both callers test this before asking for drawingBounds, so bounds are not taken of a drawing
// with nothing in it.
bool isEmptyDrawing(const Document& doc) {
    return doc.atomCount == 0 && doc.structureCount == 0 && doc.labelCount == 0;
}

// Selecting everything changes the document, so it is done on a full copy and the user's selection
// stays as it was. The copy costs time in proportion to the drawing.
Box drawingBounds(const Document& doc) {
    Document everything = doc;
    selectEverything(everything);
    return selectionBounds(everything);
}

} // namespace

int32_t fitDrawingZoom(const Document& doc, ClientRect main, int32_t statusHeight, bool rulers,
                       int32_t barHeight) {
    if (isEmptyDrawing(doc)) return fitPageZoom(main, statusHeight, rulers);
    const Box b = drawingBounds(doc);
    // Close in, the draw window takes the whole width beside the page scroll bar.
    const WindowGeometry w = drawWindowLayout(main, statusHeight, rulers, maxZoom).window;
    // The edges are widened to double before subtracting, so a very large extent does not overflow
    // an integer.
    return fittingZoom(double(b.right) - b.left, double(b.bottom) - b.top, w.width,
                       w.height - barHeight);
}

DocPoint drawingCentre(const Document& doc) {
    if (isEmptyDrawing(doc)) return {pageWidth / 2.0f, pageHeight / 2.0f};
    const Box b = drawingBounds(doc);
    return {static_cast<float>((double(b.left) + b.right) / 2),
            static_cast<float>((double(b.top) + b.bottom) / 2)};
}

// At least one pixel, so a small step at a low zoom still moves the view.
int32_t scrollStep(int32_t units, int32_t zoom) {
    return std::max(1, zoomedPixels(units, zoom));
}

// A page 1600 pixels wide in a view of 1000 can scroll by 600; a page that fits gives 0, which
// pins the offset there.
int32_t horizontalLimit(const ViewState& view) {
    return std::max(0, zoomedPageWidth(view.zoom) - view.viewWidth);
}

int32_t verticalLimit(const ViewState& view) {
    return std::max(0, zoomedPageHeight(view.zoom) - view.viewHeight);
}

// The thumb value counts only for the two thumb requests; the line and page requests start from
// the present offset, and their steps grow with the zoom.
int32_t scrolled(int32_t offset, ScrollRequest request, int32_t thumb, int32_t limit,
                 int32_t zoom) {
    const int32_t line = scrollStep(scrollLine, zoom), page = scrollStep(scrollPage, zoom);
    switch (request) {
    case ScrollRequest::LineUp:
        return clampOffset(offset - line, limit);
    case ScrollRequest::LineDown:
        return clampOffset(offset + line, limit);
    case ScrollRequest::PageUp:
        return clampOffset(offset - page, limit);
    case ScrollRequest::PageDown:
        return clampOffset(offset + page, limit);
    case ScrollRequest::ThumbPosition:
    case ScrollRequest::ThumbTrack:
        return clampOffset(thumb, limit);
    case ScrollRequest::Other:
        break;
    }
    // An unhandled request returns the offset as given, without clamping it to the limit.
    return offset;
}

// Only the sign of delta matters, so 120 and 360 both move one step back; zero counts as forward.
int32_t wheelScrolled(int32_t offset, int32_t delta, int32_t limit, int32_t zoom) {
    const int32_t step = scrollStep(wheelStep, zoom);
    return clampOffset(delta > 0 ? offset - step : offset + step, limit);
}

namespace {

constexpr int32_t wordRange = 0x10000, negativeWords = 0x8000;

/// One coordinate word to document units. The word is decoded and the offset added in 32 bits,
/// so neither the zoomed page (9 352 pixels high at 800 %) nor the offset ever passes through a
/// 16-bit value; only the client pixel does, and it fits one on any screen.
int32_t documentCoordinate(int32_t word, int32_t scroll, int32_t zoom) {
    // Words from 0x8000 up stand for negative client pixels. At scroll 0 and zoom actualSize,
    // 0xFFF6 is read as -10 and returned in wrapped form as 65526.
    const int32_t client = word & 0xFFFF;
    const bool wrapped = client >= negativeWords;
    const int64_t onPage = int64_t{wrapped ? client - wordRange : client} + scroll;
    // The product is formed in 64 bits, and the division drops the fraction: at twice actualSize,
    // page pixel 301 gives 150.
    const auto units = static_cast<int32_t>(onPage * actualSize / clampZoom(zoom));
    return wrapped ? units + wordRange : units;
}

} // namespace

CanvasPoint toDocument(const ViewState& view, int32_t cx, int32_t cy) {
    return {documentCoordinate(cx, view.scrollX, view.zoom),
            documentCoordinate(cy, view.scrollY, view.zoom)};
}

DocPoint documentPoint(const ViewState& view, double cx, double cy) {
    const double k = double(actualSize) / clampZoom(view.zoom);
    return {static_cast<float>((cx + view.scrollX) * k),
            static_cast<float>((cy + view.scrollY) * k)};
}

// Scrolls so that p lands on client point (cx, cy) as far as the limits allow. At twice
// actualSize, p.x = 400 and cx = 300 ask for offset 500. The zoom and view size have to be set
// beforehand, since the limits depend on them.
void scrollToShow(ViewState& view, DocPoint p, double cx, double cy) {
    const double k = view.zoom / double(actualSize);
    const auto offset = [](double v) {
        // Bounded before rounding, so the result fits 32 bits however far away the point is.
        return static_cast<int32_t>(std::lround(std::clamp(v, -1e9, 1e9)));
    };
    view.scrollX = clampOffset(offset(p.x * k - cx), horizontalLimit(view));
    view.scrollY = clampOffset(offset(p.y * k - cy), verticalLimit(view));
}

CanvasPoint viewCorner(const ViewState& view) {
    return toDocument(view, 0, 0);
}

CanvasPoint pointerMark(const ViewState& view) {
    return {zoomedPixels(view.pointerX, view.zoom) - view.scrollX,
            zoomedPixels(view.pointerY, view.zoom) - view.scrollY};
}

// The border pixels at 0 do not count as inside, and neither do positions equal to the width or
// height.
bool strictlyInside(int32_t width, int32_t height, int32_t cx, int32_t cy) {
    return cx > 0 && cy > 0 && cx < width && cy < height;
}

std::string trackPointer(ViewState& view, int32_t cx, int32_t cy, int32_t clientWidth,
                         int32_t clientHeight) {
    const CanvasPoint p = toDocument(view, cx, cy);
    // Stored before the inside test, so the position is updated even when the pointer is outside
    // and the returned text is empty.
    view.pointerX = p.x;
    view.pointerY = p.y;
    if (!strictlyInside(clientWidth, clientHeight, cx, cy)) return {};
    return std::to_string(p.x) + ',' + std::to_string(p.y);
}

} // namespace kestro
