// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/canvas/hover.h"

#include "core/canvas/view_state.h"
#include "core/model/store.h"

namespace kestro {

namespace {

// Interprets the state left by the last hit test. One function checks the target against the
// current table sizes, so that callers can index the document with it; the other compares it with
// what was remembered earlier and decides on a repaint. The second updates the remembered ids as
// it runs, so a repeated call with the same target reports no change.
bool inTable(int32_t i, int32_t count) {
    return i >= 0 && i < count;
}

} // namespace

HoverKind pointedKind(const HoverTarget& hover, const Document& doc) {
    if (!hover.overObject) return HoverKind::None;
    bool live = false;
    switch (hover.kind) {
    case HoverKind::Atom:
        live = inTable(hover.atom, doc.atomCount);
        break;
    case HoverKind::Bond:
        // Checks the two atoms only; whether they are still bonded is left to the caller.
        live = inTable(hover.bondFirst, doc.atomCount) && inTable(hover.bondSecond, doc.atomCount);
        break;
    case HoverKind::Structure:
        live = inTable(hover.structure, doc.structureCount);
        break;
    case HoverKind::Label:
        live = inTable(hover.label, doc.labelCount);
        break;
    case HoverKind::None:
        break;
    }
    return live ? hover.kind : HoverKind::None;
}

EditResult hoverRepaintDecision(HoverTarget& hover) {
    EditResult result{.drawingUntouched = true};
    const bool hit = anyHit(hover);
    if (hit && !hover.wasOverObject) {
        hover.repaintNeeded = true;
        result.overlay = Overlay::Gesture;
    }
    // Leaving an object needs a repaint to remove its mark, but requests no overlay.
    if (!hit && hover.wasOverObject) hover.repaintNeeded = true;

    bool changed = false;
    switch (hover.kind) {
    case HoverKind::Atom:
        changed = hover.atom != hover.rememberedAtom;
        hover.rememberedAtom = hover.atom;
        break;
    case HoverKind::Bond:
        changed = hover.bondFirst != hover.rememberedBondFirst ||
                  hover.bondSecond != hover.rememberedBondSecond;
        hover.rememberedBondFirst = hover.bondFirst;
        hover.rememberedBondSecond = hover.bondSecond;
        break;
    case HoverKind::Structure:
        changed = hover.structure != hover.rememberedStructure;
        hover.rememberedStructure = hover.structure;
        break;
    case HoverKind::Label:
        changed = hover.label != hover.rememberedLabel;
        hover.rememberedLabel = hover.label;
        break;
    case HoverKind::None:
        break;
    }
    if (changed) {
        hover.repaintNeeded = true;
        result.overlay = Overlay::Gesture;
    }

    // The flag can already be set on entry, which forces a repaint without any change of target.
    // wasOverObject is updated only here, so it describes what the last repaint was based on.
    if (hover.repaintNeeded) {
        result.repaint = true;
        hover.repaintNeeded = false;
        hover.wasOverObject = hit;
    }
    return result;
}

} // namespace kestro
