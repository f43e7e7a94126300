// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/common/zoom.h"

#include <algorithm>
#include <cmath>

namespace kestro {

int32_t clampZoom(int32_t zoom) {
    return std::clamp(zoom, minZoom, maxZoom);
}

int32_t zoomedIn(int32_t zoom) {
    // Strictly above, so a zoom that is itself a step moves on: 100 and 110 both give 125.
    const auto next = std::upper_bound(zoomSteps.begin(), zoomSteps.end(), zoom);
    return next == zoomSteps.end() ? maxZoom : *next;
}

int32_t zoomedOut(int32_t zoom) {
    // Finds the first step not below `zoom`; the one before it is the answer: 100 gives 75, 110
    // gives 100.
    const auto next = std::lower_bound(zoomSteps.begin(), zoomSteps.end(), zoom);
    return next == zoomSteps.begin() ? minZoom : *(next - 1);
}

int32_t zoomedBy(int32_t zoom, int32_t steps) {
    // More steps than there are lead to an end of the range anyway.
    const auto most = static_cast<int32_t>(zoomSteps.size());
    steps = std::clamp(steps, -most, most);
    for (; steps > 0; --steps)
        zoom = zoomedIn(zoom);
    for (; steps < 0; ++steps)
        zoom = zoomedOut(zoom);
    return zoom;
}

int32_t zoomedPixels(int32_t units, int32_t zoom) {
    // Multiplied in 64 bits, since units times zoom can exceed int32.
    return static_cast<int32_t>(int64_t{units} * zoom / actualSize);
}

int32_t fittingZoom(double width, double height, int32_t areaWidth, int32_t areaHeight) {
    // The floor of 1.0 keeps an empty drawing from dividing by zero.
    const double across = areaWidth * double(actualSize) / std::max(width, 1.0);
    const double down = areaHeight * double(actualSize) / std::max(height, 1.0);
    // Rounding down keeps the drawing inside: 827 × 1169 in 800 × 600 gives 96.7 and 51.3, so 51.
    const double fit = std::floor(std::min(across, down));
    // Limited as a double first, because casting a value beyond int32 is undefined.
    return clampZoom(static_cast<int32_t>(std::clamp(fit, 0.0, double(maxZoom))));
}

std::string zoomText(int32_t zoom) {
    return std::to_string(zoom) + '%';
}

} // namespace kestro
