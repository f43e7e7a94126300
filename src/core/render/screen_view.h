// SPDX-License-Identifier: GPL-3.0-or-later
/// @brief How the draw window shows the page on its screen pixels.
#pragma once

#include <cstdint>

namespace kestro {

/// A document point (x, y) shows at the screen pixel (x × scale − scrollX, y × scale − scrollY).
struct ScreenView {
    double scale = 1;                 ///< screen pixels per document unit: the zoom
    int32_t scrollX = 0, scrollY = 0; ///< the pixel of the zoomed page at the top-left corner

    /// One document unit is one screen pixel: the drawing rules hold pixel for pixel.
    bool actualSize() const { return scale == 1; }
};

} // namespace kestro
