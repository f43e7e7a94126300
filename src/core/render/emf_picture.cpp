// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/render/emf_picture.h"

#include "core/render/emf_surface.h"

#include <algorithm>
#include <limits>

namespace kestro {
namespace {

/// 10 * v + margin, saturated to the int32 range.
int32_t scaled(int32_t v, int32_t margin) {
    const int64_t r = int64_t{10} * v + margin;
    return static_cast<int32_t>(std::clamp<int64_t>(r, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

} // namespace

std::string emfPicture(const Box& box, Surface& metrics,
                       const std::function<void(Surface&)>& drawSelection) {
    EmfSurface emf(metrics);
    emf.setWindowOrg(0, 0);
    emf.setMapMode(MapMode::Anisotropic);
    emf.setWindowExt(1000, 1000);
    emf.setViewportExt(100, 100);

    emf.selectPen(Pen::stockNull());
    emf.selectBrush(Brush::stockWhite());
    emf.rectangle(scaled(box.left, -50), scaled(box.top, -50), scaled(box.right, 50),
                  scaled(box.bottom, 50));

    emf.selectPen(Pen::stockBlack());
    emf.selectBrush(Brush::stockNull());
    drawSelection(emf);
    return emf.fileBytes();
}

} // namespace kestro
