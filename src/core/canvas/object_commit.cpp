// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/canvas/object_commit.h"

#include <cmath>

namespace kestro {

// Turns the active template preview into document entries: a bond, a one-point object or a
// two-point object. The geometry is read from segment 0, and the preview and drag angle are
// cleared last because the commits still read them. Without an active preview nothing happens, so
// a second commit of the same gesture adds nothing.
void commitBond(Document& doc, TemplatePreview& preview, DragAngle& drag, int32_t type,
                int32_t typeex, bool replaces, const BondStyle& style) {
    if (!preview.active) return;
    preview.active = false;
    const PreviewSegment& seg = preview.segments[0];
    const DocPoint s{seg.x1, seg.y1}, e{seg.x2, seg.y2};
    int32_t start = lastAtomAt(doc, s);
    int32_t end = lastAtomAt(doc, e);

    // Only two existing atoms can already be bonded, so a missing end skips the lookup.
    const bool bonded = start >= 0 && end >= 0 && findBond(doc, start, end) >= 0;
    if (!bonded || replaces) {
        // The old bond goes first, so the pair is not joined twice.
        if (bonded) removeBond(doc, start, end);
        if (start < 0) start = appendCarbon(doc, s, -1);
        if (end < 0) end = appendCarbon(doc, e, -1);
        addStyledBond(doc, start, end, type, typeex, style);
    }
    clearPreview(preview, drag);
}

void commitOnePoint(Document& doc, TemplatePreview& preview, DragAngle& drag,
                    ObjectType structureType) {
    if (!preview.active) return;
    appendStructure(doc, structureType, preview.segments[0].x1, preview.segments[0].y1, 0.0);
    clearPreview(preview, drag);
}

void commitTwoPoint(Document& doc, TemplatePreview& preview, DragAngle& drag,
                    ObjectType structureType, bool boxDefault) {
    if (!preview.active) return;
    preview.active = false;
    const PreviewSegment& seg = preview.segments[0];
    const int32_t k = appendStructure(doc, structureType, seg.x1, seg.y1, drag.radians);
    Structure& obj = doc.structures[static_cast<size_t>(k)];
    obj.x2 = seg.x2;
    obj.y2 = seg.y2;
    // Both axes must be short. A drag from (100, 100) to (102, 103) ends at (150, 100), or at
    // (150, 120) with boxDefault, while one to (102, 105) is kept as drawn. The drag's angle no
    // longer fits the replaced shape, so it is reset.
    if (std::fabs(obj.x2 - obj.x) <= 3.0f && std::fabs(obj.y2 - obj.y) <= 3.0f) {
        obj.x2 = obj.x + 50.0f;
        obj.y2 = boxDefault ? obj.y + 20.0f : obj.y;
        obj.angle = 0.0;
    }
    clearPreview(preview, drag);
}

} // namespace kestro
