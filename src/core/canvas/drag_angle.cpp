// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/canvas/drag_angle.h"

#include "core/canvas/tool.h"
#include "core/common/numbers.h"

#include <cmath>

namespace kestro {

namespace {

constexpr double pi = 3.14159265358979;
constexpr double twoPi = 6.28318530717958;
constexpr double degreesPerRadian = 57.29577951308238;

} // namespace

int32_t snapStep(Tool tool) {
    return traitsOf(tool).snapStep;
}

int32_t snapDegrees(int32_t degrees, int32_t step) {
    if (degrees < 0 || degrees >= 360 || step <= 0) return 0;
    // With step 15 the offset is 7: 22 becomes 29 and snaps to 15, 23 becomes 30 and snaps to 30.
    // With step 18 it is 8, so the tie 27 goes down to 18.
    const int32_t snapped = (degrees + (step - 1) / 2) / step * step;
    return snapped >= 360 ? 0 : snapped;
}

void updateDragAngle(DragAngle& drag, Tool tool, int32_t cx, int32_t cy, int32_t px, int32_t py) {
    if (cx < 1 || cy < 1 || cx > 3000 || cy > 3000) return;
    if (cx != px && cy != py) {
        const double dx = double(cx) - double(px), dy = double(cy) - double(py);
        // The acute angle from the vertical; the signs of dx and dy then pick the quadrant. For dx
        // = 10, dy = -10 it is 45 degrees and the direction is 225.
        const double s = std::asin(std::fabs(dx) / std::sqrt(dx * dx + dy * dy));
        double a;
        if (dx > 0)
            a = dy < 0 ? pi + s : twoPi - s;
        else
            a = dy < 0 ? pi - s : s;
        drag.lastDegrees = truncToInt(a * degreesPerRadian);
    }
    // Runs even when the direction was kept, so a different tool's step still takes effect.
    const int32_t snapped = snapDegrees(drag.lastDegrees, snapStep(tool));
    drag.radians = static_cast<float>(snapped / degreesPerRadian);
}

} // namespace kestro
