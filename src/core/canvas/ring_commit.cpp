// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/canvas/ring_commit.h"

#include <algorithm>
#include <array>
#include <vector>

namespace kestro {

namespace {

struct RingAtoms {
    std::array<int32_t, TemplatePreview::maxSegments> atom{};
    std::array<bool, TemplatePreview::maxSegments> reused{};
    int32_t count = 0;

    int32_t at(int32_t j) const { return atom[static_cast<size_t>(j % count)]; }
    bool isReused(int32_t j) const { return reused[static_cast<size_t>(j % count)]; }
};

/// Finds or creates the atom on every vertex (segment j's first point). The last atom in a
/// vertex's match window is reused; with `claim` every atom in the window joins structure s.
RingAtoms matchVertices(Document& doc, const TemplatePreview& preview, int32_t s, bool claim) {
    RingAtoms ring;
    ring.count = std::clamp(preview.count, 0, TemplatePreview::maxSegments);
    for (int32_t j = 0; j < ring.count; ++j) {
        const PreviewSegment& seg = preview.segments[static_cast<size_t>(j)];
        const DocPoint p{seg.x1, seg.y1};
        int32_t found = -1;
        for (int32_t i = 0; i < doc.atomCount; ++i) {
            Atom& atom = doc.atoms[static_cast<size_t>(i)];
            if (!inMatchWindow(atom, p)) continue;
            if (claim) atom.structure = s;
            found = i;
        }
        ring.reused[static_cast<size_t>(j)] = found >= 0;
        ring.atom[static_cast<size_t>(j)] = found >= 0 ? found : appendCarbon(doc, p, s);
    }
    return ring;
}

/// The structure for a ring being committed; marks the preview as used.
int32_t beginRing(Document& doc, TemplatePreview& preview, const DragAngle& drag, ObjectType type) {
    const int32_t s = appendStructure(doc, type, preview.centrex, preview.centrey, drag.radians);
    preview.active = false;
    return s;
}

void finishRing(Document& doc, TemplatePreview& preview, DragAngle& drag) {
    cleanUpRings(doc);
    clearPreview(preview, drag);
}

} // namespace

void commitRing(Document& doc, TemplatePreview& preview, DragAngle& drag, ObjectType structureType,
                const BondStyle& style) {
    if (!preview.active) return;
    const int32_t s = beginRing(doc, preview, drag, structureType);
    const RingAtoms ring = matchVertices(doc, preview, s, true);
    // addBond refuses a pair that is already bonded, which is the rule for two reused ends.
    for (int32_t j = 0; j < ring.count; ++j)
        addStyledBond(doc, ring.at(j), ring.at(j + 1), 1, 0, style);
    finishRing(doc, preview, drag);
}

void commitBenzene1(Document& doc, TemplatePreview& preview, DragAngle& drag,
                    const BondStyle& style) {
    if (!preview.active) return;
    const int32_t s = beginRing(doc, preview, drag, ObjectType::Benzene);
    const RingAtoms ring = matchVertices(doc, preview, s, false);
    const int32_t n = ring.count;
    for (int32_t j = 0; j < n; ++j) {
        const bool here = ring.isReused(j), next = ring.isReused(j + 1);
        if (here && next) continue;
        const int32_t prev = j + n - 1;
        // A double bond needs the bond before this edge free (at most single); an edge onto a
        // reused atom, or from one whose previous vertex is reused too, stays single.
        const bool prevFree = bondType(doc, ring.at(j), ring.at(prev)) <= 1;
        const bool mayDouble = here ? !ring.isReused(prev) : !next;
        addStyledBond(doc, ring.at(j), ring.at(j + 1), mayDouble && prevFree ? 2 : 1, 0, style);
    }
    finishRing(doc, preview, drag);
}

void commitBenzene2(Document& doc, TemplatePreview& preview, DragAngle& drag,
                    const BondStyle& style) {
    if (!preview.active) return;
    const int32_t s = beginRing(doc, preview, drag, ObjectType::BenzeneCircle);
    const RingAtoms ring = matchVertices(doc, preview, s, true);
    for (int32_t j = 0; j < ring.count; ++j) {
        if (ring.isReused(j) && ring.isReused(j + 1)) removeBond(doc, ring.at(j), ring.at(j + 1));
        addStyledBond(doc, ring.at(j), ring.at(j + 1), 4, 0, style);
    }
    finishRing(doc, preview, drag);
}

void cleanUpRings(Document& doc) {
    std::vector<int32_t> refs(static_cast<size_t>(doc.structureCount), 0);
    for (int32_t i = 0; i < doc.atomCount; ++i)
        if (const int32_t s = doc.atoms[static_cast<size_t>(i)].structure;
            s >= 0 && s < doc.structureCount)
            ++refs[static_cast<size_t>(s)];

    // Removal moves the last structure into the hole, so the same index is looked at again.
    for (int32_t s = 0; s < doc.structureCount;) {
        if (traitsOf(doc.structures[static_cast<size_t>(s)].type).removedWhenBare &&
            refs[static_cast<size_t>(s)] == 0) {
            removeStructure(doc, s);
            refs[static_cast<size_t>(s)] = refs.back();
            refs.pop_back();
        } else {
            ++s;
        }
    }
}

} // namespace kestro
