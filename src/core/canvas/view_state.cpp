// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/canvas/view_state.h"
#include "core/render/document_renderer.h"

#include <algorithm>

namespace kestro {

namespace {

/// Top of the draw window below the toolbar row, and below the horizontal ruler too.
constexpr int32_t topWithRulers = 49;
constexpr int32_t topNarrow = 29, topWide = 31;
/// Room kept right of a narrow draw window for the page scroll bar.
constexpr int32_t scrollBarRoom = 19;
constexpr int32_t verticalRulerWidth = 20;

int32_t clampOffset(int32_t offset, int32_t limit) { return std::clamp(offset, 0, limit); }

} // namespace

DrawWindowLayout drawWindowLayout(ClientRect main, int32_t statusHeight, bool rulers) {
    const int32_t w = main.width();
    const int32_t top = rulers ? topWithRulers : (w > narrowLayoutWidth ? topWide : topNarrow);
    DrawWindowLayout l;
    l.window.y = main.top + top;
    l.window.height = main.bottom - main.top - statusHeight - top;
    if (w > narrowLayoutWidth) {
        l.viewWidth = w;
        l.window.x = main.left + (w - (rulers ? 825 : 847)) / 2;
        l.window.width = pageWidth;
    } else {
        l.viewWidth = w - scrollBarRoom;
        l.window.x = main.left + (rulers ? verticalRulerWidth : 0);
        l.window.width = main.right - l.window.x - scrollBarRoom;
    }
    l.viewHeight = l.window.height;
    return l;
}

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

void applyLayout(ViewState& view, const DrawWindowLayout& layout) {
    view.viewWidth = layout.viewWidth;
    view.viewHeight = layout.viewHeight;
    view.windowX = layout.window.x;
    view.windowY = layout.window.y;
    view.scrollX = 0;
    view.scrollY = 0;
    view.overlayMode = overlayShown;
}

int32_t horizontalLimit(const ViewState& view) { return std::max(0, pageWidth - view.viewWidth); }

int32_t verticalLimit(const ViewState& view) { return std::max(0, pageHeight - view.viewHeight); }

int32_t scrolled(int32_t offset, ScrollRequest request, int32_t thumb, int32_t limit) {
    switch (request) {
    case ScrollRequest::LineUp: return clampOffset(offset - scrollLine, limit);
    case ScrollRequest::LineDown: return clampOffset(offset + scrollLine, limit);
    case ScrollRequest::PageUp: return clampOffset(offset - scrollPage, limit);
    case ScrollRequest::PageDown: return clampOffset(offset + scrollPage, limit);
    case ScrollRequest::ThumbPosition:
    case ScrollRequest::ThumbTrack: return clampOffset(thumb, limit);
    case ScrollRequest::Other: break;
    }
    return offset;
}

int32_t wheelScrolled(int32_t offset, int32_t delta, int32_t limit) {
    return clampOffset(delta > 0 ? offset - wheelStep : offset + wheelStep, limit);
}

CanvasPoint toDocument(const ViewState& view, int32_t cx, int32_t cy) {
    return {(cx & 0xFFFF) + view.scrollX, (cy & 0xFFFF) + view.scrollY};
}

bool strictlyInside(int32_t width, int32_t height, int32_t cx, int32_t cy) {
    return cx > 0 && cy > 0 && cx < width && cy < height;
}

std::string trackPointer(ViewState& view, int32_t cx, int32_t cy, int32_t clientWidth,
                         int32_t clientHeight) {
    const CanvasPoint p = toDocument(view, cx, cy);
    view.pointerX = p.x;
    view.pointerY = p.y;
    if (!strictlyInside(clientWidth, clientHeight, cx, cy)) return {};
    return std::to_string(p.x) + ',' + std::to_string(p.y);
}

} // namespace kestro
