// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/canvas/resize.h"

#include "core/canvas/edit_context.h"
#include "core/canvas/tool_state.h"
#include "core/canvas/view_state.h"
#include "core/common/numbers.h"
#include "core/common/settings.h"
#include "core/host.h"
#include "core/model/atom_labels.h"
#include "core/model/store.h"
#include "core/status_parts.h"

#include <algorithm>
#include <cmath>

namespace kestro {

namespace {

// Turns the drag of a box handle into new positions and sizes for the selected objects. resizeStep
// moves the grabbed edges first, which yields one Scale with its fixed pivot, then applies it to
// atoms, structures and labels, and for a corner to bonds as well. Scaling starts from the anchors
// and the saved box rather than from the previous step, so both must be set before the first step.
// finishResize and rememberBondSize do the work that is left once the drag is over.
size_t idx(int32_t i) {
    return static_cast<size_t>(i);
}

float quotient(int32_t a, int32_t b) {
    return static_cast<float>(static_cast<double>(a) / static_cast<double>(b));
}

// A point on the pivot stays put and others move in proportion to their distance from it: anchor
// 30, pivot 10 and factor 1.5 give 40.
float scaled(float anchor, float pivot, float factor) {
    return (anchor - pivot) * factor + pivot;
}

// Font sizes are whole numbers, so the fraction is dropped: 11 scaled by 1.5 gives 16.
int32_t scaledSize(int32_t anchorSize, float factor) {
    return truncToInt(static_cast<float>(anchorSize) * factor);
}

enum class Axes { Horizontal, Vertical, Both };

// A factor left at 1 belongs to an axis the handle does not move; its pivot is then not used for
// that axis.
struct Scale {
    Axes axes;
    float sx = 1, sy = 1;
    float pivotx = 0, pivoty = 0;
};

/// Moves the grabbed handle's edges and returns the scale they give.
Scale moveEdges(Box& box, const Box& saved, int32_t handle, int32_t dx, int32_t dy) {
    // Handles 2 to 5 are the left, right, top and bottom sides; 6 to 9 are the corners top left,
    // bottom left, top right and bottom right.
    const bool left = handle == 2 || handle == 6 || handle == 7;
    const bool right = handle == 3 || handle == 8 || handle == 9;
    const bool top = handle == 4 || handle == 6 || handle == 8;
    const bool bottom = handle == 5 || handle == 7 || handle == 9;
    Scale s{handle >= 6 ? Axes::Both : (handle <= 3 ? Axes::Horizontal : Axes::Vertical)};
    if (left) {
        // The right edge is the pivot. With saved edges 100 and 300 and dx = -100 the left edge
        // goes to 0 and the factor is -300 / -200 = 1.5. Dragging past the pivot turns the factor
        // negative, which mirrors the positions.
        box.left = saved.left + dx;
        s.sx = quotient(box.left - box.right, saved.left - box.right);
        s.pivotx = static_cast<float>(box.right);
    }
    if (right) {
        box.right = saved.right + dx;
        s.sx = quotient(box.right - box.left, saved.right - box.left);
        s.pivotx = static_cast<float>(box.left);
    }
    if (top) {
        box.top = saved.top + dy;
        s.sy = quotient(box.top - box.bottom, saved.top - box.bottom);
        s.pivoty = static_cast<float>(box.bottom);
    }
    if (bottom) {
        box.bottom = saved.bottom + dy;
        s.sy = quotient(box.bottom - box.top, saved.bottom - box.top);
        s.pivoty = static_cast<float>(box.top);
    }
    // A corner keeps proportions by using the smaller factor on both axes: 1.5 and 1.2 become 1.2.
    // The box edges have already followed the pointer, so the box may end up larger than its
    // contents.
    if (s.axes == Axes::Both) s.sx = s.sy = std::min(s.sx, s.sy);
    return s;
}

void scaleAtoms(Document& doc, const Scale& s) {
    for (int32_t i = 0; i < doc.atomCount; ++i) {
        Atom& a = doc.atoms[idx(i)];
        if (!a.selected) continue;
        // Working from the anchor keeps rounding and earlier steps from adding up over a long
        // drag.
        if (s.axes != Axes::Vertical) a.x = scaled(a.anchorx, s.pivotx, s.sx);
        if (s.axes != Axes::Horizontal) a.y = scaled(a.anchory, s.pivoty, s.sy);
    }
}

void scaleStructures(Document& doc, const Scale& s) {
    for (int32_t i = 0; i < doc.structureCount; ++i) {
        Structure& st = doc.structures[idx(i)];
        if (!st.selected) continue;
        if (s.axes != Axes::Vertical) {
            st.x = scaled(st.anchorx, s.pivotx, s.sx);
            st.x2 = scaled(st.anchorx2, s.pivotx, s.sx);
        }
        if (s.axes != Axes::Horizontal) {
            st.y = scaled(st.anchory, s.pivoty, s.sy);
            st.y2 = scaled(st.anchory2, s.pivoty, s.sy);
        }
    }
}

/// A side handle stretches a label's box along its axis and lets the font size follow, which
/// may push the box's other far edge out.
void scaleLabels(Document& doc, const Scale& s, Box& box) {
    for (int32_t i = 0; i < doc.labelCount; ++i) {
        Label& l = doc.labels[idx(i)];
        if (!l.selected) continue;
        switch (s.axes) {
        case Axes::Horizontal:
            l.left = scaled(l.anchorleft, s.pivotx, s.sx);
            l.right = scaled(l.anchorright, s.pivotx, s.sx);
            l.size = scaledSize(l.anchorsize, s.sx);
            // The top edge stays and the height follows the font size: top 50, size 12 and factor
            // 2 give size 24 and bottom 74, so a box bottom at or above 76 is set to 76.
            l.bottom = l.top + static_cast<float>(l.size);
            if (l.bottom + 2 >= static_cast<float>(box.bottom))
                box.bottom = truncToInt(l.bottom + 2);
            break;
        case Axes::Vertical:
            l.top = scaled(l.anchortop, s.pivoty, s.sy);
            l.bottom = scaled(l.anchorbottom, s.pivoty, s.sy);
            l.size = scaledSize(l.anchorsize, s.sy);
            // The left edge of the label is not moved here; its right edge is scaled about the
            // left side of the box, by the vertical factor, to make room for the new font size.
            l.right = scaled(l.anchorright, static_cast<float>(box.left), s.sy);
            if (l.right + 2 >= static_cast<float>(box.right)) box.right = truncToInt(l.right + 2);
            break;
        case Axes::Both:
            l.left = scaled(l.anchorleft, s.pivotx, s.sx);
            l.right = scaled(l.anchorright, s.pivotx, s.sx);
            l.top = scaled(l.anchortop, s.pivoty, s.sy);
            l.bottom = scaled(l.anchorbottom, s.pivoty, s.sy);
            // Either factor would do, since moveEdges made them equal for a corner.
            l.size = scaledSize(l.anchorsize, s.sy);
            break;
        }
    }
}

void scaleBonds(Document& doc, float factor, bool widths) {
    for (int32_t i = 0; i < doc.bondCount; ++i) {
        Bond& b = doc.bonds[idx(i)];
        // A bond with only one selected end reaches out of the selection and keeps its spacing and
        // width.
        if (!doc.atoms[idx(b.start)].selected || !doc.atoms[idx(b.end)].selected) continue;
        b.rate = factor * b.anchorrate;
        if (widths) b.width = factor * b.anchorwidth;
    }
}

} // namespace

EditResult resizeStep(EditContext& ctx, CanvasState& canvas, int32_t px, int32_t py) {
    Selection& sel = canvas.selection;
    const Scale s = moveEdges(sel.box, sel.savedBox, sel.grabbedHandle, px - canvas.tools.pressx,
                              py - canvas.tools.pressy);
    scaleAtoms(ctx.doc, s);
    scaleStructures(ctx.doc, s);
    scaleLabels(ctx.doc, s, sel.box);
    if (s.axes == Axes::Both) {
        // selectRelease reads this flag to decide whether to offer the new bond size as the
        // default.
        sel.cornerResized = true;
        scaleBonds(ctx.doc, s.sy, ctx.settings.changeWidthOnResize);
    }
    ctx.host.setStatusText(statusMessagePart, resizeStatusText.in(ctx.language));
    return repaintWith(Overlay::Shown, Change::Resize);
}

void finishResize(EditContext& ctx, Selection& selection) {
    selection.resizing = false;
    for (int32_t i = 0; i < ctx.doc.labelCount; ++i) {
        const Label& l = ctx.doc.labels[idx(i)];
        // Labels without an atom keep the box the drag gave them.
        if (l.selected && l.atom >= 0) layoutAtomLabel(ctx.measure, ctx.doc, i);
    }
}

void rememberBondSize(EditContext& ctx) {
    const Document& doc = ctx.doc;
    int32_t atom = 0;
    while (atom < doc.atomCount && !doc.atoms[idx(atom)].selected)
        ++atom;
    if (atom == doc.atomCount) return;
    // The question comes before the search for a bond, so a selected atom without bonds leads to
    // the error message at the end.
    if (ctx.host.messageBox(rememberBondQuestion.in(ctx.language), messageCaption,
                            MessageIcon::Question, MessageButtons::YesNo) != MessageAnswer::Yes)
        return;
    for (int32_t i = 0; i < doc.bondCount; ++i) {
        const Bond& b = doc.bonds[idx(i)];
        // One matching end is enough; the other atom need not be selected.
        if (b.start != atom && b.end != atom) continue;
        const Atom& p = doc.atoms[idx(b.start)];
        const Atom& q = doc.atoms[idx(b.end)];
        ctx.settings.length = std::hypot(q.x - p.x, q.y - p.y);
        ctx.settings.width = b.width;
        return;
    }
    ctx.host.messageBox(bondNotFoundText, messageCaption, MessageIcon::Error, MessageButtons::Ok);
}

} // namespace kestro
