// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/canvas/hit_test.h"

#include "core/canvas/hover_texts.h"
#include "core/common/numbers.h"
#include "core/host.h"
#include "core/render/drawing_index.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

namespace kestro {

namespace {

// Resolves a pointer position to one object of the drawing. Atoms and bonds are tested first, then
// structures, then free labels, and a later stage runs only while the hit flags of the earlier
// kinds are clear. The stages share a HoverTarget and a status text; a later hit overwrites an
// earlier one, so the order in which entries are visited decides the winner. Entries come either
// from the spatial index or from the whole table, and both ways end in the same distance tests.
// The hit flags outlive a call and influence the next one.
size_t idx(int32_t i) {
    return static_cast<size_t>(i);
}

// The bounds are exclusive: 5 accepts distances up to 4, 8 up to 7 and 4 up to 3.
constexpr int64_t strictWindow = 5, pointWindow = 8, pressWindow = 4;

/// |p - trunc(v)| < window, without overflow for any stored value.
bool near(int32_t p, double v, int64_t window) {
    // Widened to 64 bits, because the difference of two 32-bit values at opposite ends of the
    // range does not fit in 32. Truncation is toward zero: v = -4.9 becomes -4, so p = 0 gives d =
    // 4 and still passes a window of 5.
    const int64_t d = int64_t{p} - truncToInt(v);
    return d < window && -d < window;
}

bool nearMiddle(int32_t px, int32_t py, float x1, float y1, float x2, float y2) {
    // The sum is formed in double so that large float coordinates do not lose digits before
    // halving. Ends at 10 and 21 give 15.5, truncated to 15, so pointers 11 to 19 match on that
    // axis.
    return near(px, (double(x1) + x2) * 0.5, strictWindow) &&
           near(py, (double(y1) + y2) * 0.5, strictWindow);
}

/// The entries to test for a pointer at (px, py) with a tolerance of `window`: those the index
/// finds near it, or every entry.
std::vector<int32_t> candidates(const SpatialGrid* grid, int32_t count, int32_t px, int32_t py,
                                int64_t window) {
    std::vector<int32_t> ids;
    if (grid) {
        // The grid is asked about untruncated positions, which can lie farther away than the
        // truncated ones that near() measures. An atom at 14.9 counts as 14 and is hit from 10
        // with window 5, though it is really 4.9 away; the extra unit keeps such entries inside
        // the box.
        const double reach = double(window) + 1;
        grid->query({px - reach, py - reach, px + reach, py + reach}, ids);
    } else {
        ids.resize(idx(count));
        // Ascending order matters here: callers let the last match win, and the atom and bond walk
        // relies on it too.
        for (int32_t k = 0; k < count; ++k)
            ids[idx(k)] = k;
    }
    return ids;
}

/// The first label in table order that shows each atom, -1 for none.
std::vector<int32_t> firstLabels(const Document& doc) {
    std::vector<int32_t> first(idx(doc.atomCount), -1);
    for (int32_t l = 0; l < doc.labelCount; ++l) {
        const int32_t a = doc.labels[idx(l)].atom;
        // Labels whose atom is outside the table, such as free labels with -1, are skipped before
        // indexing. The test for a negative entry keeps the first label; without it the last one
        // would win.
        if (a >= 0 && a < doc.atomCount && first[idx(a)] < 0) first[idx(a)] = l;
    }
    return first;
}

/// Status text of the last hit that names its object.
using Status = std::optional<Text>;

/// The first label in table order that shows atom `a`, -1 for none: among the labels the index
/// finds at the atom, whose boxes hold their atoms.
int32_t firstLabelOf(const Document& doc, const DrawingIndex& index, int32_t a) {
    const Atom& atom = doc.atoms[idx(a)];
    std::vector<int32_t> ids;
    // Other labels may overlap this small box, so the result is still filtered by atom below.
    index.labels().query({atom.x - 1.0, atom.y - 1.0, atom.x + 1.0, atom.y + 1.0}, ids);
    for (const int32_t l : ids)
        if (doc.labels[idx(l)].atom == a) return l;
    return -1;
}

/// A bond as the test meets it: at its higher-index atom, towards the lower one.
struct BondAt {
    // The member order is the sort order: the defaulted comparison looks at atom, then other, then
    // bond, which reproduces the sequence of the full scan.
    int32_t atom, other, bond;
    friend auto operator<=>(const BondAt&, const BondAt&) = default;
};

void hitAtomsAndBonds(HoverTarget& h, const Document& doc, int32_t px, int32_t py, Status& status,
                      const DrawingIndex* index) {
    // The table costs a pass over all labels, so it is built only without an index; with one, an
    // atom that was hit looks up its own label.
    const std::vector<int32_t> labelOf = index ? std::vector<int32_t>{} : firstLabels(doc);
    const std::vector<int32_t> atoms =
        candidates(index ? &index->atoms() : nullptr, doc.atomCount, px, py, strictWindow);
    std::vector<BondAt> bonds;
    if (index) {
        for (const int32_t k : candidates(&index->bonds(), doc.bondCount, px, py, strictWindow)) {
            const Bond& b = doc.bonds[idx(k)];
            // Storing the higher index first lets a bond be tested right after its higher atom, as
            // in the full scan.
            bonds.push_back({std::max(b.start, b.end), std::min(b.start, b.end), k});
        }
        std::sort(bonds.begin(), bonds.end());
    }
    const auto testAtom = [&](int32_t i) {
        const Atom& a = doc.atoms[idx(i)];
        if (!(near(px, a.x, strictWindow) && near(py, a.y, strictWindow))) return;
        h.overObject = true;
        const int32_t l = index ? firstLabelOf(doc, *index, i) : labelOf[idx(i)];
        // An atom shown by a label is reported as that label. atomHit is not set here, so this
        // branch alone does not stop the bond tests that follow.
        if (l >= 0) {
            h.kind = HoverKind::Label;
            h.label = l;
            h.labelHit = true;
            status = doc.labels[idx(l)].formula != 0 ? atomFormulaName : atomLabelName;
        } else {
            h.kind = HoverKind::Atom;
            h.atom = i;
            h.atomHit = true;
            status = elementName(a.type);
        }
    };
    const auto testBond = [&](int32_t i, int32_t j, int32_t k) {
        const Bond& bond = doc.bonds[idx(k)];
        if (bond.type == 0) return;
        const Atom& a = doc.atoms[idx(i)];
        const Atom& b = doc.atoms[idx(j)];
        if (!nearMiddle(px, py, a.x, a.y, b.x, b.y)) return;
        h.kind = HoverKind::Bond;
        // Both callers pass the higher atom index as i, which gives bondFirst its meaning.
        h.bondFirst = i;
        h.bondSecond = j;
        h.overObject = true;
        h.bondHit = true;
        status = bondName(bond.type);
    };
    if (!index) {
        for (const int32_t i : atoms) {
            testAtom(i);
            // atomHit may also be left from the previous test. Moving straight from an atom to a
            // bond's middle therefore misses once: bonds and structures are skipped, the miss
            // clears the flags, and the next test finds the bond.
            if (h.atomHit) continue;
            // Neighbour lists are sorted, so the lower-index neighbours come first.
            for (const Neighbour& n : doc.neighbours[idx(i)]) {
                // Stopping at the atom's own index means a bond is met once, from its higher end.
                if (n.atom >= i) break;
                testBond(i, n.atom, n.bond);
            }
        }
        return;
    }
    // The same order from the candidates: atom by atom, each atom before its bonds.
    size_t a = 0, b = 0;
    while (a < atoms.size() || b < bonds.size()) {
        // atomCount stands in for an exhausted list, being larger than any valid index. With atoms
        // 3 and 7 and bonds at 5 and 7, the walk visits 3, 5, 7, testing atom 7 before its bonds.
        const int32_t i = std::min(a < atoms.size() ? atoms[a] : doc.atomCount,
                                   b < bonds.size() ? bonds[b].atom : doc.atomCount);
        if (a < atoms.size() && atoms[a] == i) testAtom(atoms[a++]);
        // b advances even when an atom hit suppresses the test; otherwise the outer loop would not
        // end.
        for (; b < bonds.size() && bonds[b].atom == i; ++b)
            if (!h.atomHit) testBond(i, bonds[b].other, bonds[b].bond);
    }
}

void takeStructure(HoverTarget& h, int32_t s) {
    h.kind = HoverKind::Structure;
    h.structure = s;
    h.overObject = true;
    h.structureHit = true;
}

void hitStructures(HoverTarget& h, const Document& doc, int32_t px, int32_t py, Status& status,
                   const DrawingIndex* index) {
    const std::vector<int32_t> ids =
        candidates(index ? &index->structures() : nullptr, doc.structureCount, px, py, pointWindow);
    for (const int32_t s : ids) {
        const Structure& st = doc.structures[idx(s)];
        const ObjectTraits& kind = traitsOf(st.type);
        if (near(px, st.x, pointWindow) && near(py, st.y, pointWindow)) {
            takeStructure(h, s);
            status = structureName(st.type, false);
            if (kind.grabsFirstPoint) h.grabbedFirstPoint = true;
        }
        // A hit on the middle takes the structure but leaves the status alone, so on its own it
        // sends no new text to the host.
        if (kind.twoPoints() && nearMiddle(px, py, st.x, st.y, st.x2, st.y2)) takeStructure(h, s);
    }
    // A separate pass lets a second point win over every first point and middle, whatever the
    // table order: the second point of structure 0 beats the first point of structure 2.
    for (const int32_t s : ids) {
        const Structure& st = doc.structures[idx(s)];
        const ObjectTraits& kind = traitsOf(st.type);
        if (kind.twoPoints() && near(px, st.x2, pointWindow) && near(py, st.y2, pointWindow)) {
            takeStructure(h, s);
            h.grabbedFirstPoint = false;
            status = structureName(st.type, true);
        }
    }
}

void hitFreeLabels(HoverTarget& h, const Document& doc, int32_t px, int32_t py, Status& status,
                   const DrawingIndex* index) {
    const float x = static_cast<float>(px), y = static_cast<float>(py);
    for (const int32_t l :
         candidates(index ? &index->labels() : nullptr, doc.labelCount, px, py, 1)) {
        const Label& label = doc.labels[idx(l)];
        // Labels attached to an atom are reached through that atom's test instead.
        if (label.atom != -1) continue;
        // The box edges count as inside, and the stored values are compared without truncation.
        if (label.left <= x && x <= label.right && label.top <= y && y <= label.bottom) {
            h.kind = HoverKind::Label;
            h.label = l;
            h.overObject = true;
            h.labelHit = true;
            status = label.formula != 0 ? freeFormulaName : freeLabelName;
        }
    }
}

void forgetTarget(HoverTarget& h) {
    h.overObject = false;
    h.atom = h.bondFirst = h.bondSecond = h.label = -1;
    h.atomHit = h.bondHit = h.structureHit = h.labelHit = false;
    // With the remembered ids at -1, coming back to the same object counts as a change for the
    // repaint decision.
    h.rememberedAtom = h.rememberedBondFirst = h.rememberedBondSecond = -1;
    h.rememberedStructure = h.rememberedLabel = -1;
}

} // namespace

void updateHoverTarget(HoverTarget& hover, const Document& doc, int32_t px, int32_t py,
                       int32_t language, Host& host, const DrawingIndex* index) {
    // Only the kind is reset. The hit flags of the previous test stay, and they gate the stages
    // below.
    hover.kind = HoverKind::None;
    Status status;
    hitAtomsAndBonds(hover, doc, px, py, status, index);
    if (!hover.atomHit && !hover.bondHit) hitStructures(hover, doc, px, py, status, index);
    if (!hover.atomHit && !hover.bondHit && !hover.structureHit)
        hitFreeLabels(hover, doc, px, py, status, index);
    if (hover.kind == HoverKind::None) {
        forgetTarget(hover);
        // An empty text still counts as a value, so it is sent and clears the status part; an
        // unset status would leave the old text standing.
        status = Text{};
    }
    if (status) host.setStatusText(0, status->in(language));
}

PressAtom findPressAtom(const Document& doc, int32_t px, int32_t py, const DrawingIndex* index) {
    PressAtom press;
    for (const int32_t i :
         candidates(index ? &index->atoms() : nullptr, doc.atomCount, px, py, pressWindow)) {
        const Atom& a = doc.atoms[idx(i)];
        // A later match overwrites an earlier one, and the stored, untruncated position is handed
        // on.
        if (near(px, a.x, pressWindow) && near(py, a.y, pressWindow)) press = {true, a.x, a.y};
    }
    return press;
}

void reverseBond(Document& doc, int32_t a, int32_t b) {
    const int32_t k = findBond(doc, a, b);
    if (k < 0) return;
    Bond& bond = doc.bonds[idx(k)];
    // The same two atoms stay joined and the bond keeps its place in the table; only its direction
    // changes.
    std::swap(bond.start, bond.end);
}

int32_t bondTypeex(const Document& doc, int32_t a, int32_t b) {
    const int32_t k = findBond(doc, a, b);
    // 0 is also what a bond stored with typeex 0 returns, so the result alone does not prove that
    // the bond is missing.
    return k < 0 ? 0 : doc.bonds[idx(k)].typeex;
}

} // namespace kestro
