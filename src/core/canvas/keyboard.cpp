// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/canvas/keyboard.h"

#include "core/canvas/delete_selection.h"
#include "core/canvas/edit_context.h"
#include "core/canvas/eraser.h"
#include "core/canvas/hit_test.h"
#include "core/canvas/tool.h"
#include "core/canvas/tool_state.h"
#include "core/canvas/tools.h"
#include "core/canvas/view_state.h"
#include "core/host.h"
#include "core/model/atom_labels.h"
#include "core/model/store.h"

namespace kestro {

namespace {

// Turns a key press into a scroll, a deletion or an edit of the object under the pointer.
// Scrolling and deletion work with any tool; the rest needs the change-type tool and a target that
// pointedKind still finds live. The edits change the document directly and return an EditResult
// that tells the caller what to repaint and how to treat the overlay.
size_t idx(int32_t i) {
    return static_cast<size_t>(i);
}

/// The element a letter key gives, NoElement for any other key.
int32_t elementOfKey(int32_t key) {
    switch (key) {
    case 'C':
        return Element::C;
    case 'N':
        return Element::N;
    case 'O':
        return Element::O;
    case 'S':
        return Element::S;
    case 'F':
        return Element::F;
    case 'L':
        // C is taken by carbon, so chlorine is typed with L.
        return Element::Cl;
    case 'B':
        return Element::Br;
    default:
        return Element::NoElement;
    }
}

EditResult scrollByLine(ViewState& view, ScrollRequest request) {
    view.scrollY = scrolled(view.scrollY, request, 0, verticalLimit(view), view.zoom);
    return repaintWith(Overlay::Shown);
}

EditResult deletePointed(EditContext& ctx, CanvasState& canvas) {
    // Marking must come first, because deleteSelection works on what is marked.
    markPointedObject(ctx.doc, canvas.hover);
    // The passes repeat until nothing selected is left, so one run takes everything marked.
    EditResult result = deleteSelection(ctx.doc, canvas.hover, canvas.selection);
    result.then(deselectAll(ctx.doc, canvas.selection, ctx.host));
    return result.then(repaintWith(Overlay::Suppressed));
}

EditResult typeElement(EditContext& ctx, const HoverTarget& hover, int32_t element) {
    int32_t atom = -1;
    switch (pointedKind(hover, ctx.doc)) {
    case HoverKind::Atom:
        // Chlorine only from carbon: C then L on any atom makes it chlorine.
        if (element != Element::Cl || ctx.doc.atoms[idx(hover.atom)].type == Element::C)
            atom = hover.atom;
        break;
    case HoverKind::Label:
        // A free label has atom -1; the range check below then leaves the document alone, though a
        // repaint is still returned.
        atom = ctx.doc.labels[idx(hover.label)].atom;
        break;
    case HoverKind::Bond:
    case HoverKind::Structure:
    case HoverKind::None:
        break;
    }
    if (atom >= 0 && atom < ctx.doc.atomCount)
        setAtomElement(ctx.measure, ctx.doc, labelDefaults(ctx.settings, ctx.drawingColor), atom,
                       element);
    return repaintWith(Overlay::Suppressed, Change::Element);
}

/// Replaces the bond by a plain one of the order, same direction, width, rate and colour; it
/// goes to the end of the table. The hetero-atoms' hydrogens follow the new order.
EditResult setBondOrder(EditContext& ctx, int32_t a, int32_t b, int32_t order) {
    // The hover target names two atoms, not a bond, so the bond has to be looked up and may be
    // absent.
    const int32_t k = findBond(ctx.doc, a, b);
    if (k >= 0) {
        // A copy, not a reference: removeBond takes the entry out of the table before its values
        // are used again.
        const Bond old = ctx.doc.bonds[idx(k)];
        removeBond(ctx.doc, a, b);
        addBond(ctx.doc, old.start, old.end, order, 0, old.width, old.rate, old.colorr, old.colorg,
                old.colorb);
        const LabelDefaults defaults = labelDefaults(ctx.settings, ctx.drawingColor);
        for (const int32_t end : {old.start, old.end})
            if (const int32_t type = ctx.doc.atoms[idx(end)].type; type > Element::C)
                setAtomElement(ctx.measure, ctx.doc, defaults, end, type);
    }
    return repaintWith(Overlay::Suppressed, Change::BondOrder);
}

EditResult reversePointedBond(EditContext& ctx, const HoverTarget& hover) {
    reverseBond(ctx.doc, hover.bondFirst, hover.bondSecond);
    return repaintWith(Overlay::Suppressed, Change::Reverse);
}

} // namespace

EditResult handleKey(EditContext& ctx, CanvasState& canvas, ViewState& view, int32_t virtualKey) {
    // These keys are handled before the tool and the pointer are looked at, so they act in every
    // tool.
    switch (virtualKey) {
    case vk::up:
        return scrollByLine(view, ScrollRequest::LineUp);
    case vk::down:
        return scrollByLine(view, ScrollRequest::LineDown);
    case vk::del:
        return deletePointed(ctx, canvas);
    default:
        break;
    }
    const HoverTarget& hover = canvas.hover;
    const HoverKind pointed = pointedKind(hover, ctx.doc);
    if (ctx.tool != Tool::ChangeType || pointed == HoverKind::None) return {};
    // None of the element letters is D or a digit, so this test cannot swallow a bond key.
    if (const int32_t element = elementOfKey(virtualKey); element != Element::NoElement)
        return typeElement(ctx, hover, element);
    if (pointed == HoverKind::Bond) {
        // The digit's character code gives the order directly: '3' - '0' is 3.
        if (virtualKey >= '1' && virtualKey <= '4')
            return setBondOrder(ctx, hover.bondFirst, hover.bondSecond, virtualKey - '0');
        if (virtualKey == 'D') return reversePointedBond(ctx, hover);
    }
    return {};
}

} // namespace kestro
