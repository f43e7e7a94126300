// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/render/emf_picture.h"

#include "core/render/emf_surface.h"

#include <algorithm>
#include <limits>

namespace kestro {
namespace {

/// 10 * v + margin, saturated to the int32 range.
int32_t scaled(int32_t v, int32_t margin) {
    // The 64-bit product keeps large input from wrapping: 300000000 gives 3000000000 and is held
    // at 2147483647, while 20 with margin -50 gives 150.
    const int64_t r = int64_t{10} * v + margin;
    return static_cast<int32_t>(std::clamp<int64_t>(r, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

} // namespace

std::string emfPicture(const Box& box, Surface& metrics, std::string_view comment,
                       const std::function<void(Surface&)>& drawSelection) {
    EmfSurface emf(metrics);
    if (!comment.empty()) emf.comment(comment);
    emf.setWindowOrg(0, 0);
    // The mode comes before the extents, because EmfSurface leaves its own extents at 1:1 while in
    // the text mode.
    emf.setMapMode(MapMode::Anisotropic);
    emf.setWindowExt(1000, 1000);
    emf.setViewportExt(100, 100);

    emf.selectPen(Pen::stockNull());
    emf.selectBrush(Brush::stockWhite());
    const int32_t left = scaled(box.left, -50), top = scaled(box.top, -50);
    const int32_t right = scaled(box.right, 50), bottom = scaled(box.bottom, 50);
    emf.rectangle(left, top, right, bottom);
    // Converted by the mapping set above, this becomes the clip box that drawSelection can ask the
    // surface for.
    emf.setPictureBox(left, top, right, bottom);

    emf.selectPen(Pen::stockBlack());
    emf.selectBrush(Brush::stockNull());
    drawSelection(emf);
    return emf.fileBytes();
}

} // namespace kestro
