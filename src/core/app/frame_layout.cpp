// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/app/frame_layout.h"

namespace kestro {

namespace {

/// Space left of the measured text in each of the last three parts.
constexpr int32_t partPadding = 16;

} // namespace

// t is the room taken above the bar and s the room below it. With toolbar, ruler and status bar in
// a client area from 0 to 600, t is 30 + 20 = 50, s is 20 and the height is 600 - 20 - 50 = 530.
WindowGeometry pageScrollBarPlacement(ClientRect main, bool toolbar, bool horizontalRuler,
                                      bool statusBar) {
    const int32_t t = (toolbar ? toolbarRoom : 0) + (horizontalRuler ? rulerRoom : 0);
    const int32_t s = statusBar ? statusBarRoom : 0;
    return {main.right - pageScrollBarWidth, main.top + t, pageScrollBarWidth, main.bottom - s - t};
}

WindowGeometry minimizedDrawWindowPlacement(ClientRect main, int32_t statusHeight) {
    return {main.left, main.bottom - statusHeight - minimizedHeight, minimizedWidth,
            minimizedHeight};
}

std::array<int32_t, statusPartCount> statusPartEdges(int32_t clientWidth, int32_t sampleWidth,
                                                     int32_t captionWidth, int32_t zoomWidth) {
    // The edges are worked out from the right, and the first part gets what is left. For a width
    // of 800, zoom 40, sample 60 and caption 100: x3 = 744, x2 = 668, x1 = 552.
    const int32_t x3 = clientWidth - zoomWidth - partPadding;
    const int32_t x2 = x3 - sampleWidth - partPadding;
    const int32_t x1 = x2 - captionWidth - partPadding;
    return {x1, x2, x3, clientWidth};
}

} // namespace kestro
