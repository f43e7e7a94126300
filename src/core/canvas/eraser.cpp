// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/canvas/eraser.h"

#include "core/canvas/delete_selection.h"
#include "core/canvas/edit_context.h"
#include "core/canvas/tool_state.h"
#include "core/host.h"
#include "core/model/store.h"

namespace kestro {

namespace {

size_t idx(int32_t i) {
    return static_cast<size_t>(i);
}

void selectStructure(Document& doc, int32_t s) {
    if (s >= 0 && s < doc.structureCount) doc.structures[idx(s)].selected = true;
}

} // namespace

bool markPointedObject(Document& doc, const HoverTarget& hover) {
    switch (pointedKind(hover, doc)) {
    case HoverKind::Atom: {
        Atom& atom = doc.atoms[idx(hover.atom)];
        atom.selected = true;
        selectStructure(doc, atom.structure);
        return true;
    }
    case HoverKind::Bond: {
        const int32_t a = hover.bondFirst, b = hover.bondSecond;
        const int32_t ring = doc.atoms[idx(a)].structure;
        // Requiring 0 or more keeps two atoms that share a negative structure index from counting
        // as members of one ring.
        if (ring >= 0 && ring == doc.atoms[idx(b)].structure) selectStructure(doc, ring);
        removeBond(doc, a, b);
        // deleteSelection looks for atoms without bonds only while some atom is selected, so an
        // atom stranded by this removal would stay on the page unless it is selected here.
        for (const int32_t end : {a, b})
            if (degree(doc, end) == 0) doc.atoms[idx(end)].selected = true;
        return true;
    }
    case HoverKind::Structure:
        doc.structures[idx(hover.structure)].selected = true;
        return true;
    case HoverKind::Label:
        doc.labels[idx(hover.label)].selected = true;
        return true;
    case HoverKind::None:
        break;
    }
    return false;
}

EditResult erase(EditContext& ctx, CanvasState& canvas) {
    // The mark adds to whatever is already selected, so both go in one step. It has to come first:
    // deleteSelection resets the hover and moves table entries, after which the hover's indices
    // could name other objects.
    markPointedObject(ctx.doc, canvas.hover);
    EditResult result = deleteSelection(ctx.doc, canvas.hover, canvas.selection);
    enableSelectionCommands(ctx.host, ctx.doc, false);
    // Replaces the Delete kind that deleteSelection reports, so that the step is named as the
    // eraser's.
    result.change = Change::Erase;
    return result;
}

} // namespace kestro
