// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/canvas/delete_selection.h"

#include "core/canvas/hover.h"
#include "core/canvas/selection.h"
#include "core/canvas/view_state.h"
#include "core/model/store.h"

namespace kestro {

namespace {

size_t idx(int32_t i) {
    return static_cast<size_t>(i);
}

constexpr int32_t aromatic = 4;

// Each pass scans in index order. A removal moves the table's last entry into the hole, which
// the same pass then steps over, so passes repeat until one removes nothing.

bool removeSelectedLabels(Document& doc) {
    bool removed = false;
    for (int32_t l = 0; l < doc.labelCount; ++l)
        if (doc.labels[idx(l)].selected) {
            removeLabel(doc, l);
            removed = true;
        }
    return removed;
}

/// Every aromatic bond at an atom of ring s becomes a single bond in the same direction.
void makeRingBondsSingle(Document& doc, int32_t s) {
    for (int32_t k = 0; k < doc.bondCount;) {
        const Bond b = doc.bonds[idx(k)];
        if (b.type == aromatic &&
            (doc.atoms[idx(b.start)].structure == s || doc.atoms[idx(b.end)].structure == s)) {
            // The last bond moves into k and the single bond goes to the end; look at k again.
            removeBond(doc, b.start, b.end);
            addBond(doc, b.start, b.end, 1, 0, b.width, b.rate, b.colorr, b.colorg, b.colorb);
        } else {
            ++k;
        }
    }
}

bool removeSelectedStructures(Document& doc) {
    bool removed = false;
    for (int32_t s = 0; s < doc.structureCount; ++s)
        if (doc.structures[idx(s)].selected) {
            if (doc.structures[idx(s)].type == ObjectType::BenzeneCircle)
                makeRingBondsSingle(doc, s);
            removeStructure(doc, s);
            removed = true;
        }
    return removed;
}

bool anyAtomSelected(const Document& doc) {
    for (int32_t i = 0; i < doc.atomCount; ++i)
        if (doc.atoms[idx(i)].selected) return true;
    return false;
}

void removeSelectedAtoms(Document& doc) {
    while (anyAtomSelected(doc)) {
        for (int32_t i = 0; i < doc.atomCount; ++i)
            if (doc.atoms[idx(i)].selected) removeAtom(doc, i);
        for (int32_t i = 0; i < doc.atomCount; ++i)
            if (degree(doc, i) == 0) doc.atoms[idx(i)].selected = true;
    }
}

} // namespace

EditResult deleteSelection(Document& doc, HoverTarget& hover, Selection& selection) {
    while (removeSelectedLabels(doc)) {
    }
    while (removeSelectedStructures(doc)) {
    }
    removeSelectedAtoms(doc);

    hover.overObject = false;
    selection.exists = false;
    return repaintWith(Overlay::Suppressed, Change::Delete);
}

} // namespace kestro
