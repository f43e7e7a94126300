// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/canvas/template_preview.h"

#include "core/canvas/ring_vertices.h"

#include <cmath>

namespace kestro {

namespace {

// Turns a template tool and the current drag into the segments that make up its figure.
// buildPreview looks up the tool's template and passes the anchor, angle or pointer to the
// matching builder, which overwrites the shared preview in place. Rings and bonds set a count of
// edges, while objects set it to 0 and use segment 0 for raw points. Segments past those written
// keep old values until clearPreview.
int32_t ringEdgeType(RingKind kind, int32_t edge) {
    switch (kind) {
    case RingKind::Benzene1:
        // Edges 0, 2 and 4 are double and 1, 3 and 5 single.
        return edge % 2 == 0 ? 2 : 1;
    case RingKind::Benzene2:
        return 4;
    case RingKind::Plain:
        break;
    }
    return 1;
}

} // namespace

void clearPreview(TemplatePreview& preview, DragAngle& drag) {
    preview.active = false;
    preview.count = 0;
    // The ring centre is not reset; buildRingPreview writes it anew.
    preview.segments.fill(PreviewSegment{});
    drag = DragAngle{};
}

void buildRingPreview(TemplatePreview& preview, const TemplateTool& tool, DocPoint anchor,
                      float angle, float length) {
    const RingPolygon polygon = ringVertices(anchor, angle, tool.members, length);
    // Room for six vertices, so a template's members must not exceed 6.
    std::array<DocPoint, 6> listed{};
    int32_t n = 0;
    for (int32_t i = 0; i < polygon.count; ++i)
        if (i != tool.omitted)
            listed[static_cast<size_t>(n++)] = polygon.vertices[static_cast<size_t>(i)];

    preview.active = true;
    preview.count = n;
    for (int32_t j = 0; j < n; ++j) {
        const DocPoint a = listed[static_cast<size_t>(j)];
        // The modulo closes the ring. With six members and vertex 4 omitted, n is 5: edge 3 runs
        // from vertex 3 straight to 5, and edge 4 returns to vertex 0.
        const DocPoint b = listed[static_cast<size_t>((j + 1) % n)];
        preview.segments[static_cast<size_t>(j)] = {a.x, a.y, b.x, b.y, ringEdgeType(tool.ring, j)};
    }
    preview.centrex = polygon.centre.x;
    preview.centrey = polygon.centre.y;
}

void buildBondPreview(TemplatePreview& preview, int32_t bondType, DocPoint anchor, float angle,
                      float length) {
    const double theta = angle;
    preview.active = true;
    preview.count = 1;
    // Angle 0 points along positive y: from (100, 100) with length 25 the bond ends at (100, 125).
    preview.segments[0] = {anchor.x, anchor.y,
                           static_cast<float>(anchor.x - length * std::sin(theta)),
                           static_cast<float>(anchor.y + length * std::cos(theta)), bondType};
}

void buildTwoPointPreview(TemplatePreview& preview, int32_t pressx, int32_t pressy,
                          int32_t pointerx, int32_t pointery) {
    preview.active = true;
    preview.count = 0;
    PreviewSegment& s = preview.segments[0];
    s.x1 = static_cast<float>(pressx);
    s.y1 = static_cast<float>(pressy);
    s.x2 = static_cast<float>(pointerx);
    s.y2 = static_cast<float>(pointery);
}

void buildOnePointPreview(TemplatePreview& preview, int32_t pressx, int32_t pressy) {
    preview.active = true;
    preview.count = 0;
    // Only the first point is written; x2 and y2 keep what they held.
    preview.segments[0].x1 = static_cast<float>(pressx);
    preview.segments[0].y1 = static_cast<float>(pressy);
}

void buildPreview(TemplatePreview& preview, Tool tool, const PreviewInput& in) {
    const TemplateTool t = templateTool(tool);
    switch (t.kind) {
    case TemplateKind::Ring:
        buildRingPreview(preview, t, in.anchor, in.angle, in.length);
        break;
    case TemplateKind::Bond:
        buildBondPreview(preview, t.bondType, in.anchor, in.angle, in.length);
        break;
    case TemplateKind::TwoPoint:
        buildTwoPointPreview(preview, in.pressx, in.pressy, in.pointerx, in.pointery);
        break;
    case TemplateKind::OnePoint:
        buildOnePointPreview(preview, in.pressx, in.pressy);
        break;
    case TemplateKind::None:
        break;
    }
}

} // namespace kestro
