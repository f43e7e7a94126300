// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/canvas/select_tool.h"

#include "core/canvas/edit_context.h"
#include "core/canvas/resize.h"
#include "core/canvas/tool_state.h"
#include "core/common/numbers.h"
#include "core/common/settings.h"
#include "core/host.h"
#include "core/model/label_metrics.h"
#include "core/model/store.h"
#include "core/status_parts.h"

#include <algorithm>

namespace kestro {

namespace {

// Handles selecting, moving and starting a resize as a press, drag and release sequence on one
// shared Selection. A press drops the existing selection, grabs its box or a handle, picks the
// object under the pointer, or starts a rubber band. Drags offset the selected objects from the
// anchors taken earlier, and the release takes new anchors for the next move or turns the band
// into a selection. The selected flags in the document say what is moved; the box and band are
// kept in the Selection.
size_t idx(int32_t i) {
    return static_cast<size_t>(i);
}

void selectAtomWithLabel(Document& doc, int32_t atom) {
    doc.atoms[idx(atom)].selected = true;
    selectLabelOf(doc, atom);
}

/// Selects what the pointer is over; false when it is over nothing.
bool selectPointed(Document& doc, const HoverTarget& hover) {
    switch (pointedKind(hover, doc)) {
    case HoverKind::Atom:
        selectAtomWithLabel(doc, hover.atom);
        return true;
    case HoverKind::Bond:
        selectAtomWithLabel(doc, hover.bondFirst);
        selectAtomWithLabel(doc, hover.bondSecond);
        return true;
    case HoverKind::Structure:
        if (traitsOf(doc.structures[idx(hover.structure)].type).selectedByItself) {
            doc.structures[idx(hover.structure)].selected = true;
        } else {
            // Such a structure is selected through its atoms: those that name it are marked, and
            // its own flag is left alone.
            for (int32_t i = 0; i < doc.atomCount; ++i)
                if (doc.atoms[idx(i)].structure == hover.structure) selectAtomWithLabel(doc, i);
        }
        return true;
    case HoverKind::Label:
        doc.labels[idx(hover.label)].selected = true;
        selectAtomOf(doc, hover.label);
        return true;
    case HoverKind::None:
        break;
    }
    return false;
}

// The selected flags must be set before this call. Extending them comes first, so that the box is
// computed from the full set.
EditResult showSelection(EditContext& ctx, Selection& selection) {
    extendToMolecules(ctx.doc);
    const EditResult result = computeSelectionBox(selection, ctx.doc);
    enableSelectionCommands(ctx.host, ctx.doc, true);
    return result;
}

bool inRange(int32_t v, int32_t a, int32_t b) {
    return v >= std::min(a, b) && v <= std::max(a, b);
}

/// Selects by the band, whose corners may come in any order; false when it holds nothing.
bool selectByBand(Document& doc, const RubberBand& band) {
    // Coordinates are truncated before the test and the band's edges count as inside, so an atom
    // at 10.9 is caught by a band ending at 10.
    const auto inX = [&](double v) { return inRange(truncToInt(v), band.startx, band.endx); };
    const auto inY = [&](double v) { return inRange(truncToInt(v), band.starty, band.endy); };
    bool any = false;
    for (int32_t i = 0; i < doc.atomCount; ++i) {
        const Atom& a = doc.atoms[idx(i)];
        if (!inX(a.x) || !inY(a.y)) continue;
        selectAtomWithLabel(doc, i);
        any = true;
    }
    for (int32_t s = 0; s < doc.structureCount; ++s) {
        Structure& st = doc.structures[idx(s)];
        // Only the first point decides; the second point of an arrow or line may lie outside the
        // band.
        if (!inX(st.x) || !inY(st.y)) continue;
        st.selected = true;
        any = true;
    }
    for (int32_t l = 0; l < doc.labelCount; ++l) {
        Label& label = doc.labels[idx(l)];
        // A label is taken when at least one corner of its box is in the band. A band drawn wholly
        // within the label, say 20 to 40 across a label from 10 to 60, does not take it.
        if (!(inX(label.left) || inX(label.right)) || !(inY(label.top) || inY(label.bottom)))
            continue;
        label.selected = true;
        selectAtomOf(doc, l);
        any = true;
    }
    return any;
}

/// Pointers left of or above the window arrive as large unsigned words.
int32_t bandCoordinate(int32_t v) {
    // For example, 65531 becomes 0, while 10000 is kept.
    return v > 10000 ? 0 : v;
}

} // namespace

EditResult selectPress(EditContext& ctx, CanvasState& canvas, int32_t px, int32_t py) {
    Selection& sel = canvas.selection;
    if (sel.exists) {
        // A press outside the box only drops the selection; picking another object or starting a
        // band takes a further press.
        if (!contains(sel.box, px, py)) {
            clearSelectedFlags(ctx.doc);
            sel.exists = false;
            enableSelectionCommands(ctx.host, ctx.doc, false);
            return repaintWith(Overlay::Suppressed);
        }
        // The first match wins, so this order decides which handle is grabbed where they overlap
        // in a small box. Handle numbers are one higher than their slot in the array.
        for (const int32_t handle : {6, 4, 8, 2, 3, 7, 5, 9})
            if (contains(sel.handles[idx(handle - 1)], px, py)) {
                sel.grabbedHandle = handle;
                sel.resizing = true;
                // resizeStep scales from these anchors, so they are taken before the first pointer
                // move.
                setResizeAnchors(ctx.doc);
                return {};
            }
        // The value 1 stands for the inside of the box, grabbed to move the selection rather than
        // resize it.
        sel.grabbedHandle = 1;
        return {};
    }
    if (pointedKind(canvas.hover, ctx.doc) == HoverKind::None) {
        // The band starts with both corners on the press point; selectDrag moves only the end
        // corner.
        sel.band = {true, px, py, px, py};
        return {};
    }
    setAnchors(ctx.doc, true);
    selectPointed(ctx.doc, canvas.hover);
    const EditResult result = showSelection(ctx, sel);
    ctx.host.setStatusText(statusMessagePart, moveStructureText.in(ctx.language));
    return result;
}

EditResult selectDrag(EditContext& ctx, CanvasState& canvas, int32_t px, int32_t py) {
    Selection& sel = canvas.selection;
    if (sel.band.active) {
        sel.band.endx = bandCoordinate(px);
        sel.band.endy = bandCoordinate(py);
    }
    // The offset is the whole way from the press, not from the last move: an anchor at 50 with the
    // pointer gone from 100 to 130 gives 80, however many moves came between.
    const int32_t dx = px - canvas.tools.pressx, dy = py - canvas.tools.pressy;
    moveSelectedAtomsAndLabels(ctx.doc, dx, dy);
    const float fx = static_cast<float>(dx), fy = static_cast<float>(dy);
    for (int32_t i = 0; i < ctx.doc.structureCount; ++i) {
        Structure& s = ctx.doc.structures[idx(i)];
        if (!s.selected) continue;
        s.x = s.anchorx + fx;
        s.y = s.anchory + fy;
        // Both points get the same offset, so the object keeps its length and direction, unlike in
        // positionDrag.
        s.x2 = s.anchorx2 + fx;
        s.y2 = s.anchory2 + fy;
    }
    // The box is shifted from its saved copy, in step with the objects, without being computed
    // again.
    sel.box = {sel.savedBox.left + dx, sel.savedBox.top + dy, sel.savedBox.right + dx,
               sel.savedBox.bottom + dy};
    ctx.host.setStatusText(statusMessagePart, moveStructureText.in(ctx.language));
    // A rubber band moves nothing.
    if (sel.band.active) return repaintWith(Overlay::Gesture);
    return repaintWith(Overlay::Suppressed, Change::Move);
}

EditResult selectRelease(EditContext& ctx, CanvasState& canvas) {
    Selection& sel = canvas.selection;
    sel.grabbedHandle = 0;
    EditResult result;
    if (sel.exists) {
        result.change = Change::Move;
        // Measured before the anchors are taken, so that the next move keeps the new widths.
        for (int32_t i = 0; i < ctx.doc.labelCount; ++i) {
            Label& l = ctx.doc.labels[idx(i)];
            // The left edge stays and the right edge follows the measured text: left 40 and width
            // 25 give 65.
            if (l.selected) l.right = l.left + static_cast<float>(textWidth(ctx.measure, l));
        }
        setAnchors(ctx.doc, true);
        result.then(computeSelectionBox(sel, ctx.doc));
        if (sel.cornerResized && ctx.settings.rememberBondLength) {
            // The question is modal: the released selection is painted under it.
            ctx.host.invalidate();
            rememberBondSize(ctx);
        }
        // Cleared whether or not the question was asked, so a later plain move does not bring it
        // up.
        sel.cornerResized = false;
    }
    if (sel.band.active) {
        sel.band.active = false;
        // The corners of the band are still readable after it is made inactive. A band that
        // catches nothing leaves the selection as it was.
        if (selectByBand(ctx.doc, sel.band)) {
            setAnchors(ctx.doc, true);
            result.then(showSelection(ctx, sel));
        }
    }
    ctx.host.setStatusText(statusMessagePart, "");
    if (sel.exists) ctx.host.showSelectedFormula(ctx.doc, ctx.language);
    return result.then(repaintWith(Overlay::Shown));
}

} // namespace kestro
