// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/canvas/position_tool.h"

#include "core/canvas/delete_selection.h"
#include "core/canvas/edit_context.h"
#include "core/canvas/tool_state.h"
#include "core/common/numbers.h"
#include "core/common/settings.h"
#include "core/host.h"
#include "core/model/atom_labels.h"
#include "core/model/store.h"

#include <vector>

namespace kestro {

namespace {

size_t idx(int32_t i) {
    return static_cast<size_t>(i);
}

constexpr int64_t fuseReach = 5, snapReach = 7;

/// |trunc(a) - trunc(b)| <= reach in both axes.
bool within(float ax, float ay, float bx, float by, int64_t reach) {
    const int64_t dx = int64_t{truncToInt(ax)} - truncToInt(bx);
    const int64_t dy = int64_t{truncToInt(ay)} - truncToInt(by);
    return dx <= reach && -dx <= reach && dy <= reach && -dy <= reach;
}

void selectWithLabel(Document& doc, int32_t atom) {
    doc.atoms[idx(atom)].selected = true;
    selectLabelOf(doc, atom);
}

/// The ring structure of the atom goes: the molecule is being deformed. Removing a structure
/// leaves the atom table as it is, so atom indices hold.
EditResult dropRing(EditContext& ctx, CanvasState& canvas, int32_t atom) {
    const int32_t ring = ctx.doc.atoms[idx(atom)].structure;
    if (ring < 0 || ring >= ctx.doc.structureCount) return {};
    ctx.doc.structures[idx(ring)].selected = true;
    return deleteSelection(ctx.doc, canvas.hover, canvas.selection);
}

/// Fuses atom d into the first other atom within 5 units: d's neighbours are bonded to that
/// atom instead, and d goes. A document whose only bond is the one being edited fuses nothing.
void fuseDropped(EditContext& ctx, int32_t d) {
    Document& doc = ctx.doc;
    const Atom& dropped = doc.atoms[idx(d)];
    int32_t target = -1;
    for (int32_t i = 0; i < doc.atomCount && target < 0; ++i)
        if (i != d &&
            within(doc.atoms[idx(i)].x, doc.atoms[idx(i)].y, dropped.x, dropped.y, fuseReach))
            target = i;
    if (target < 0 || doc.bondCount == 1) return;
    const std::vector<Neighbour> around = doc.neighbours[idx(d)];
    for (const Neighbour& n : around) {
        if (n.atom == target) continue;
        const Bond old = doc.bonds[idx(findBond(doc, d, n.atom))];
        removeBond(doc, target, n.atom);
        addBond(doc, n.atom, target, old.type, old.typeex, ctx.settings.width, ctx.settings.rate, 0,
                0, 0);
    }
    removeAtom(doc, d);
}

/// Snaps each end point of structure s onto the first point of another structure, or onto the
/// second point of one with an end point of its own, within 7 units; later matches win.
void snapEnds(Document& doc, int32_t s) {
    const auto snap = [&](float& x, float& y) {
        for (int32_t i = 0; i < doc.structureCount; ++i) {
            if (i == s) continue;
            const Structure& other = doc.structures[idx(i)];
            if (within(x, y, other.x, other.y, snapReach)) {
                x = other.x;
                y = other.y;
            } else if (traitsOf(other.type).endPoint &&
                       within(x, y, other.x2, other.y2, snapReach)) {
                x = other.x2;
                y = other.y2;
            }
        }
    };
    Structure& st = doc.structures[idx(s)];
    snap(st.x, st.y);
    if (traitsOf(st.type).endPoint) snap(st.x2, st.y2);
}

} // namespace

EditResult positionPress(EditContext& ctx, CanvasState& canvas) {
    Document& doc = ctx.doc;
    Selection& sel = canvas.selection;
    const HoverTarget& hover = canvas.hover;
    EditResult result = deselectAll(doc, sel, ctx.host);
    const HoverKind kind = pointedKind(hover, doc);
    if (kind == HoverKind::None) return result;
    setAnchors(doc, true);
    sel.draggedAtom = -1;
    switch (kind) {
    case HoverKind::Atom:
        result.then(dropRing(ctx, canvas, hover.atom));
        sel.draggedAtom = hover.atom;
        selectWithLabel(doc, hover.atom);
        break;
    case HoverKind::Bond:
        result.then(dropRing(ctx, canvas, hover.bondFirst));
        result.then(dropRing(ctx, canvas, hover.bondSecond));
        selectWithLabel(doc, hover.bondFirst);
        selectWithLabel(doc, hover.bondSecond);
        break;
    case HoverKind::Structure:
        if (traitsOf(doc.structures[idx(hover.structure)].type).positioned())
            doc.structures[idx(hover.structure)].selected = true;
        break;
    case HoverKind::Label:
        doc.labels[idx(hover.label)].selected = true;
        selectAtomOf(doc, hover.label);
        break;
    case HoverKind::None:
        break;
    }
    result.change = Change::Position;
    return result;
}

EditResult positionDrag(EditContext& ctx, CanvasState& canvas, int32_t px, int32_t py) {
    Document& doc = ctx.doc;
    const int32_t dx = px - canvas.tools.pressx, dy = py - canvas.tools.pressy;
    moveSelectedAtomsAndLabels(doc, dx, dy);
    const float fx = static_cast<float>(dx), fy = static_cast<float>(dy);
    for (int32_t i = 0; i < doc.structureCount; ++i) {
        Structure& s = doc.structures[idx(i)];
        if (!s.selected) continue;
        if (canvas.hover.grabbedFirstPoint || traitsOf(s.type).dragsFirstPoint) {
            s.x = s.anchorx + fx;
            s.y = s.anchory + fy;
        } else {
            s.x2 = s.anchorx2 + fx;
            s.y2 = s.anchory2 + fy;
        }
    }
    return repaintWith(Overlay::Suppressed, Change::Position);
}

EditResult positionRelease(EditContext& ctx, CanvasState& canvas) {
    Document& doc = ctx.doc;
    const HoverTarget& hover = canvas.hover;
    // The press may have dropped a ring, which clears the over-object flag: the target stays
    // the one the press took.
    switch (hover.kind) {
    case HoverKind::Atom:
        if (const int32_t d = canvas.selection.draggedAtom; d >= 0 && d < doc.atomCount)
            fuseDropped(ctx, d);
        break;
    case HoverKind::Structure:
        if (hover.structure >= 0 && hover.structure < doc.structureCount &&
            doc.structures[idx(hover.structure)].selected)
            snapEnds(doc, hover.structure);
        break;
    case HoverKind::Label:
        if (hover.label >= 0 && hover.label < doc.labelCount &&
            doc.labels[idx(hover.label)].selected)
            layoutAtomLabel(ctx.measure, doc, hover.label);
        break;
    case HoverKind::Bond:
    case HoverKind::None:
        break;
    }
    canvas.selection.draggedAtom = -1;
    clearSelectedFlags(doc);
    return repaintWith(Overlay::Suppressed, Change::Position);
}

} // namespace kestro
