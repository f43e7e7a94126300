// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/render/device_context_surface.h"

#include <algorithm>
#include <cmath>

namespace kestro {

void DeviceContextSurface::setMapMode(MapMode mode) {
    mapMode_ = mode;
    // Only the extents are reset here; both origins carry over into the text mode.
    if (mode == MapMode::Text) windowExt_ = viewportExt_ = {1, 1};
}

// Extents stay 1:1 in the text mode, and a zero extent is refused, as GDI does.
void DeviceContextSurface::setWindowExt(int32_t cx, int32_t cy) {
    if (mapMode_ != MapMode::Text && cx != 0 && cy != 0) windowExt_ = {cx, cy};
}

void DeviceContextSurface::setViewportExt(int32_t cx, int32_t cy) {
    if (mapMode_ != MapMode::Text && cx != 0 && cy != 0) viewportExt_ = {cx, cy};
}

std::pair<double, double> DeviceContextSurface::scale() const {
    // The window extent is never zero, since it starts at 1 and the setter refuses zero.
    double sx = double(viewportExt_.x) / windowExt_.x;
    double sy = double(viewportExt_.y) / windowExt_.y;
    if (mapMode_ == MapMode::Isotropic) {
        // The smaller magnitude wins and each axis keeps its sign: scales 2 and -3 become 2 and
        // -2.
        const double m = std::min(std::abs(sx), std::abs(sy));
        sx = std::copysign(m, sx);
        sy = std::copysign(m, sy);
    }
    return {sx, sy};
}

std::pair<double, double> DeviceContextSurface::toDevice(double x, double y) const {
    const auto [sx, sy] = scale();
    // The viewport origin is added unscaled: x 30, window origin 10, scale 2 and viewport origin 5
    // give 45.
    return {(x - windowOrg_.x) * sx + viewportOrg_.x, (y - windowOrg_.y) * sy + viewportOrg_.y};
}

} // namespace kestro
