// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/canvas/change_type.h"

#include "core/canvas/edit_context.h"
#include "core/canvas/hover.h"
#include "core/canvas/view_state.h"
#include "core/model/atom_labels.h"
#include "core/model/store.h"

namespace kestro {

namespace {

size_t idx(int32_t i) {
    return static_cast<size_t>(i);
}

void advanceElement(EditContext& ctx, const LabelDefaults& defaults, int32_t atom) {
    const int32_t type = nextElement(ctx.doc.atoms[idx(atom)].type);
    setAtomElement(ctx.measure, ctx.doc, defaults, atom, type);
}

void advanceBond(EditContext& ctx, const LabelDefaults& defaults, int32_t a, int32_t b) {
    const int32_t k = findBond(ctx.doc, a, b);
    // With no bond between the two atoms the drawing stays as it is, though changeType still
    // reports a step.
    if (k < 0) return;
    Bond& bond = ctx.doc.bonds[idx(k)];
    bond.type = nextBondType(bond.type);
    // Implied hydrogens depend on the bond order, so each end is given its own element again to
    // bring its label up to date. Carbon, type 1, is skipped.
    for (const int32_t end : {bond.start, bond.end})
        if (const int32_t type = ctx.doc.atoms[idx(end)].type; type > 1)
            setAtomElement(ctx.measure, ctx.doc, defaults, end, type);
}

} // namespace

EditResult changeType(EditContext& ctx, const HoverTarget& hover) {
    const LabelDefaults defaults = labelDefaults(ctx.settings, ctx.drawingColor);
    switch (pointedKind(hover, ctx.doc)) {
    case HoverKind::Atom:
        advanceElement(ctx, defaults, hover.atom);
        break;
    case HoverKind::Bond:
        advanceBond(ctx, defaults, hover.bondFirst, hover.bondSecond);
        break;
    case HoverKind::Label:
        // The label's atom index is checked against the table before use: -1, for example, means
        // there is no atom to advance. Otherwise the press acts as it would on the atom itself.
        if (const int32_t atom = ctx.doc.labels[idx(hover.label)].atom;
            atom >= 0 && atom < ctx.doc.atomCount)
            advanceElement(ctx, defaults, atom);
        break;
    case HoverKind::Structure:
    case HoverKind::None:
        break;
    }
    // Returned even when nothing was advanced; the history drops a step that leaves the drawing
    // the same.
    return repaintWith(Overlay::Suppressed, Change::ChangeType);
}

} // namespace kestro
