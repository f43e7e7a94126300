// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/canvas/segment_outline.h"

#include "core/common/numbers.h"

#include <array>
#include <cmath>

namespace kestro {

// Finds the direction at right angles to the segment, steps 5 units to both sides of each end, and
// joins the four corners. The first corner is repeated last, because a polyline does not close
// itself.
void drawSegmentOutline(Surface& surface, float x1, float y1, float x2, float y2) {
    double psi;
    // A level segment would divide by zero below. From (0, 0) to (20, 0) the corners lie at y = -5
    // and 5.
    if (y1 == y2)
        psi = x1 > x2 ? 4.712388980384685 : 1.570796326794895;
    else
        psi = std::atan((double(x1) - double(x2)) / (double(y2) - double(y1)));
    // Single precision, as the end points are: a level segment gets a symmetric outline.
    const float ex = static_cast<float>(5 * std::cos(psi));
    const float ey = static_cast<float>(5 * std::sin(psi));
    const auto at = [](float x, float y) { return Point{truncToInt(x), truncToInt(y)}; };
    const std::array<Point, 5> outline{at(x1 - ex, y1 - ey), at(x1 + ex, y1 + ey),
                                       at(x2 + ex, y2 + ey), at(x2 - ex, y2 - ey),
                                       at(x1 - ex, y1 - ey)};
    surface.polyline(outline);
}

} // namespace kestro
