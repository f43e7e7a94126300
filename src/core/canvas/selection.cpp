// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/canvas/selection.h"

#include "core/commands.h"
#include "core/host.h"
#include "core/model/selection_bounds.h"
#include "core/model/store.h"
#include "core/status_parts.h"

#include <vector>

namespace kestro {

namespace {

// Selection here is two things kept in step: the selected flags in the document's atoms,
// structures and labels, and the Selection record with the box and handles derived from them.
// Flags change first, the box, handles and commands follow, because computeSelectionBox and
// enableSelectionCommands work from the current flags. Moves start from the anchors, so those must
// be taken before a drag. Indexes are signed, with out-of-range values meaning no object, and are
// converted for subscripts only.
size_t idx(int32_t i) {
    return static_cast<size_t>(i);
}

// Returns handle n at index n - 1; all handles lie inside the box. For a box from (0, 0) to (100,
// 60) the middle is (50, 30), so handle 2 is (0, 26) to (8, 34) and handle 9 is (92, 52) to (100,
// 60). In a small box they overlap, and chooseCursor's order decides.
std::array<Box, handleCount> handlesOf(const Box& b) {
    const int32_t l = b.left, t = b.top, r = b.right, bottom = b.bottom;
    const int32_t mx = (l + r) / 2, my = (t + bottom) / 2;
    return {{
        {l, t, r, bottom},
        {l, my - 4, l + 8, my + 4},
        {r - 8, my - 4, r, my + 4},
        {mx - 4, t, mx + 4, t + 8},
        {mx - 4, bottom - 8, mx + 4, bottom},
        {l, t, l + 8, t + 8},
        {l, bottom - 8, l + 8, bottom},
        {r - 8, t, r, t + 8},
        {r - 8, bottom - 8, r, bottom},
    }};
}

CanvasCursor handleCursor(int32_t handle) {
    switch (handle) {
    case 1:
        return CanvasCursor::Move;
    case 2:
    case 3:
        return CanvasCursor::LeftRight;
    case 4:
    case 5:
        return CanvasCursor::UpDown;
    case 6:
    case 9:
        return CanvasCursor::DiagonalDown;
    case 7:
    case 8:
        return CanvasCursor::DiagonalUp;
    default:
        return CanvasCursor::Arrow;
    }
}

} // namespace

// The atom index must be valid; only the label index is checked, since an atom may have no label.
void selectLabelOf(Document& doc, int32_t atom) {
    if (const int32_t l = doc.atoms[idx(atom)].label; l >= 0 && l < doc.labelCount)
        doc.labels[idx(l)].selected = true;
}

void selectAtomOf(Document& doc, int32_t label) {
    if (const int32_t a = doc.labels[idx(label)].atom; a >= 0 && a < doc.atomCount)
        doc.atoms[idx(a)].selected = true;
}

// Positions are set from the anchors, not added to, so dx and dy are the whole way from the press.
// An anchor at 100 moved by 5 and then by 8 ends at 108, not 113.
void moveSelectedAtomsAndLabels(Document& doc, int32_t dx, int32_t dy) {
    const float fx = static_cast<float>(dx), fy = static_cast<float>(dy);
    for (int32_t i = 0; i < doc.atomCount; ++i) {
        Atom& a = doc.atoms[idx(i)];
        if (!a.selected) continue;
        a.x = a.anchorx + fx;
        a.y = a.anchory + fy;
    }
    for (int32_t i = 0; i < doc.labelCount; ++i) {
        Label& l = doc.labels[idx(i)];
        if (!l.selected) continue;
        l.left = l.anchorleft + fx;
        l.right = l.anchorright + fx;
        l.top = l.anchortop + fy;
        l.bottom = l.anchorbottom + fy;
    }
}

void clearSelectedFlags(Document& doc) {
    for (int32_t i = 0; i < doc.atomCount; ++i)
        doc.atoms[idx(i)].selected = false;
    for (int32_t i = 0; i < doc.structureCount; ++i)
        doc.structures[idx(i)].selected = false;
    for (int32_t i = 0; i < doc.labelCount; ++i)
        doc.labels[idx(i)].selected = false;
}

EditResult computeSelectionBox(Selection& selection, const Document& doc) {
    selection.box = selectionBounds(doc);
    selection.savedBox = selection.box;
    selection.handles = handlesOf(selection.box);
    // Set whatever the flags say, so the caller decides first whether there is something to show.
    selection.exists = true;
    return {.repaint = true};
}

void extendToMolecules(Document& doc) {
    // Repeated passes over the bonds until nothing changes reach exactly the atoms connected to
    // a selected one; a walk from the selected atoms finds them in one go.
    std::vector<int32_t> pending;
    for (int32_t i = 0; i < doc.atomCount; ++i)
        if (doc.atoms[idx(i)].selected) pending.push_back(i);
    while (!pending.empty()) {
        const int32_t a = pending.back();
        pending.pop_back();
        for (const Neighbour& n : doc.neighbours[idx(a)]) {
            Atom& other = doc.atoms[idx(n.atom)];
            // Skipping selected atoms ends the walk in rings and queues each atom at most once.
            // Bonds of type 0 do not connect.
            if (other.selected || doc.bonds[idx(n.bond)].type == 0) continue;
            other.selected = true;
            // Only atoms reached by the walk get their label here; the starting atoms' labels are
            // left as they were.
            selectLabelOf(doc, n.atom);
            pending.push_back(n.atom);
        }
    }
    // Runs after the walk so that the structures of newly reached atoms count too.
    for (int32_t i = 0; i < doc.atomCount; ++i) {
        const Atom& a = doc.atoms[idx(i)];
        if (a.selected && a.structure >= 0 && a.structure < doc.structureCount)
            doc.structures[idx(a.structure)].selected = true;
    }
}

bool atomsSelected(const Document& doc) {
    for (int32_t i = 0; i < doc.atomCount; ++i)
        if (doc.atoms[idx(i)].selected) return true;
    return false;
}

void enableSelectionCommands(Host& host, const Document& doc, bool enabled) {
    for (const int32_t command : {cmd::Copy, cmd::Cut, cmd::DeselectAll, cmd::CopySmiles})
        host.enableCommand(command, enabled);
    // With only labels selected, Copy is enabled but Clean Up is not.
    host.enableCommand(cmd::CleanUp, enabled && atomsSelected(doc));
    if (!enabled) host.clearSelectedFormula();
}

EditResult selectAll(Document& doc, Selection& selection, int32_t language, Host& host) {
    if (isEmpty(doc)) return {};
    selectEverything(doc);
    setAnchors(doc, true);
    const EditResult result = computeSelectionBox(selection, doc);
    enableSelectionCommands(host, doc, true);
    host.setStatusText(statusMessagePart, moveStructureText.in(language));
    host.showSelectedFormula(doc, language);
    return result;
}

EditResult deselectAll(Document& doc, Selection& selection, Host& host) {
    clearSelectedFlags(doc);
    setAnchors(doc, false);
    // The old box and handles stay in place; chooseCursor ignores them once this is false.
    selection.exists = false;
    enableSelectionCommands(host, doc, false);
    return repaintWith(Overlay::Shown);
}

CanvasCursor chooseCursor(const Selection& selection, int32_t px, int32_t py) {
    if (selection.grabbedHandle != 0) return handleCursor(selection.grabbedHandle);
    if (!selection.exists) return CanvasCursor::Arrow;
    // Handle 1 covers the whole box and must come last, or it would hide the others. In the box
    // above, (96, 56) lies in both 9 and 1 and gets the diagonal cursor.
    for (const int32_t handle : {9, 5, 7, 3, 2, 8, 4, 6, 1})
        if (contains(selection.handles[idx(handle - 1)], px, py)) return handleCursor(handle);
    return CanvasCursor::Arrow;
}

} // namespace kestro
