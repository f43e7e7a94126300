// SPDX-License-Identifier: GPL-3.0-or-later
/// @brief The figure a template tool is dragging, as the overlay paints it, and its builders.
#pragma once

#include "core/canvas/drag_angle.h"
#include "core/canvas/template_tools.h"
#include "core/common/geometry.h"

#include <array>
#include <cstdint>

namespace kestro {

struct PreviewSegment {
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    int32_t type = 0; ///< bond type: 1 single, 2 double, 3 triple, 4 aromatic
};

/// Bond and ring figures list their edges in `segments[0..count)`. Objects have count 0: a
/// two-point object keeps the press point and the pointer in segment 0, a one-point object the
/// press point as segment 0's first point.
struct TemplatePreview {
    static constexpr int32_t maxSegments = 10;
    bool active = false; ///< a figure is being dragged; commits do nothing without it
    int32_t count = 0;
    std::array<PreviewSegment, maxSegments> segments{};
    float centrex = 0, centrey = 0; ///< ring centre
};

/// What the builders start from: the anchor (pressed atom, else press point) for bonds and
/// rings, the raw press point and pointer for objects.
struct PreviewInput {
    DocPoint anchor;
    int32_t pressx = 0, pressy = 0;
    int32_t pointerx = 0, pointery = 0;
    float angle = 0;
    float length = 25.0f; ///< bond length setting
};

/// Inactive, no segments, and the drag angle back at 0.
void clearPreview(TemplatePreview& preview, DragAngle& drag);

/// A closed ring figure on the tool's polygon, the omitted vertex left out.
void buildRingPreview(TemplatePreview& preview, const TemplateTool& tool, DocPoint anchor,
                      float angle, float length);
/// One segment of the bond length from the anchor in the drag direction.
void buildBondPreview(TemplatePreview& preview, int32_t bondType, DocPoint anchor, float angle,
                      float length);
void buildTwoPointPreview(TemplatePreview& preview, int32_t pressx, int32_t pressy,
                          int32_t pointerx, int32_t pointery);
void buildOnePointPreview(TemplatePreview& preview, int32_t pressx, int32_t pressy);

/// The preview builder of `tool`; tools without a template leave the preview alone.
void buildPreview(TemplatePreview& preview, Tool tool, const PreviewInput& in);

} // namespace kestro
