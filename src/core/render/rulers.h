// SPDX-License-Identifier: GPL-3.0-or-later
/// @brief The two rulers beside the draw window: where they go, what they show (inches of the
/// page, the printer's margins, the pointer's mark) and the corner box that closes them.
#pragma once

#include "core/common/geometry.h"
#include "core/common/printer_margins.h"
#include "core/common/zoom.h"
#include "core/render/surface.h"

#include <cstdint>

namespace kestro {

/// Thickness of both rulers; the horizontal one lies below the toolbar row.
inline constexpr int32_t rulerThickness = 20, rulerTop = 29;

inline constexpr Rgb rulerMarginColor{172, 168, 153};

/// Across the main client area, below the toolbar row.
WindowGeometry horizontalRulerPlacement(ClientRect main);
/// Along the left edge, from below the horizontal ruler down to the status bar.
WindowGeometry verticalRulerPlacement(ClientRect main, int32_t statusHeight);

/// Whether a ruler client point lies on the horizontal ruler's close box.
bool onRulerCloseBox(int32_t x, int32_t y);

/// What the rulers read of the draw window's view: its position in the main client area, the
/// scroll offsets in pixels, the pointer in document units and the zoom in percent.
struct RulerView {
    int32_t windowX = 0;
    int32_t scrollX = 0, scrollY = 0;
    int32_t pointerX = 0, pointerY = 0;
    bool pointerInCanvas = true; ///< the mark is drawn only while the pointer is inside
    int32_t zoom = actualSize;
};

/// What a paint reads: the view, the margins, the top-left corner of the area being painted, by
/// which every coordinate is shifted, and the desktop's button face colour, the background.
struct RulerPaint {
    RulerView view;
    PrinterMargins margins;
    Point origin;
    Rgb face;
};

/// A ruler `width` × `height` pixels large; inches, margins and the mark at the zoomed scale.
void paintHorizontalRuler(Surface& surface, const RulerPaint& paint, int32_t width, int32_t height);
void paintVerticalRuler(Surface& surface, const RulerPaint& paint, int32_t width, int32_t height);

} // namespace kestro
