// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/canvas/templates.h"
#include "core/canvas/tool.h"

#include "core/canvas/ring_vertices.h"

#include "support/store_invariants.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <ostream>
#include <vector>

namespace kestro {
namespace {

using test::expectConsistent;

// Checks what commitTemplate writes into a Document when a drag ends: atoms, bonds and structures
// for rings, bonds and sign-like objects. Most tests go through press(), which builds a preview,
// and release(), which commits it and checks that preview and drag angle were reset; place() does
// both after ensuring headroom. Since a commit clears the preview, tests copy the figure first and
// use its vertices to find the atoms afterwards. Further tests cover sharing of existing atoms and
// bonds, removal of rings left without atoms, and commits that must change nothing.
constexpr float L = 25.0f;
// Width and colours differ from the 9.0 and 7 that older bonds get in the tests below, so a bond
// shows whether it was rewritten by a commit.
const BondStyle style{2.5f, 1.0f, 10, 20, 30};

float radiansOf(int32_t degrees) {
    return static_cast<float>(degrees * std::numbers::pi / 180.0);
}

// Store indices are signed and use negative values for "none". Such a value would turn into a huge
// size_t here, so check a lookup result before passing it in.
size_t at(int32_t i) {
    return static_cast<size_t>(i);
}

/// A press and drag of `tool`: the preview and drag angle the release commits.
struct Gesture {
    TemplatePreview preview;
    DragAngle drag;
};

// The angle is set directly and not derived from the pointer, so a test can choose it freely. The
// pointer matters to the two-point tools alone, hence its default of 0, 0. The press position is
// the anchor cut to whole units.
Gesture press(int32_t tool, DocPoint anchor, int32_t degrees, int32_t pointerx = 0,
              int32_t pointery = 0) {
    Gesture g;
    g.drag.radians = radiansOf(degrees);
    const int32_t px = static_cast<int32_t>(anchor.x), py = static_cast<int32_t>(anchor.y);
    buildPreview(g.preview, toolNumbered(tool),
                 {anchor, px, py, pointerx, pointery, g.drag.radians, L});
    return g;
}

// Commits through the reference, so the caller's gesture is cleared afterwards. Anything needed
// from the preview has to be copied before this call.
void release(Document& doc, int32_t tool, Gesture& g) {
    commitTemplate(doc, g.preview, g.drag, toolNumbered(tool), style);
    EXPECT_FALSE(g.preview.active);
    EXPECT_EQ(g.preview.count, 0);
    EXPECT_EQ(g.drag.radians, 0.0f);
    EXPECT_EQ(g.drag.lastDegrees, 0);
}

/// Press, drag and release; returns the preview that was committed.
TemplatePreview place(Document& doc, int32_t tool, DocPoint anchor, int32_t degrees) {
    // Room is made before the commit; the last test in this file covers a commit without it.
    ensureHeadroom(doc);
    Gesture g = press(tool, anchor, degrees);
    // A copy, because release() empties g.preview and the callers still need the vertex positions.
    const TemplatePreview committed = g.preview;
    release(doc, tool, g);
    return committed;
}

// Places a carbon without any tool, to set up atoms that a later commit may meet. The default
// structure of -1 means that the atom belongs to no structure.
int32_t addAtom(Document& d, DocPoint p, int32_t structure = -1) {
    ensureHeadroom(d);
    const int32_t index = appendAtom(d);
    Atom& a = d.atoms[at(index)];
    a.type = Element::C;
    a.x = p.x;
    a.y = p.y;
    a.structure = structure;
    return index;
}

// When several atoms lie within the match window the one with the highest index is returned, and a
// negative value when there is none.
int32_t atomAt(const Document& d, float x, float y) {
    return lastAtomAt(d, {x, y});
}

/// The atoms on the vertices of a committed figure, in vertex order.
std::vector<int32_t> vertexAtoms(const Document& d, const TemplatePreview& figure) {
    // Valid only after the figure was committed. A vertex where no atom is found leaves a negative
    // entry, so positions in the result still match vertex numbers.
    std::vector<int32_t> atoms;
    for (int32_t j = 0; j < figure.count; ++j)
        atoms.push_back(atomAt(d, figure.segments[at(j)].x1, figure.segments[at(j)].y1));
    return atoms;
}

struct FreeRingCase {
    // structureType is the number that fileValue gives for the stored structure type.
    int32_t tool, structureType;
    std::vector<int32_t> bondTypes; ///< edge j's bond, from vertex j
};

std::ostream& operator<<(std::ostream& os, const FreeRingCase& c) {
    return os << "tool " << c.tool;
}

class FreeRing : public testing::TestWithParam<FreeRingCase> {};

// On an empty document nothing can be shared, so a closed figure with n edges adds exactly n
// atoms, n bonds and one structure.
TEST_P(FreeRing, AddsItsAtomsBondsAndStructure) {
    const FreeRingCase c = GetParam();
    for (const int32_t degrees : {0, 90, 225}) {
        SCOPED_TRACE(degrees);
        Document doc;
        const TemplatePreview figure = place(doc, c.tool, {300, 300}, degrees);
        const int32_t n = static_cast<int32_t>(c.bondTypes.size());
        ASSERT_EQ(doc.atomCount, n);
        ASSERT_EQ(doc.bondCount, n);
        ASSERT_EQ(doc.structureCount, 1);
        const Structure& ring = doc.structures[0];
        EXPECT_EQ(fileValue(ring.type), c.structureType);
        EXPECT_EQ(ring.x, figure.centrex);
        EXPECT_EQ(ring.y, figure.centrey);
        // The angle travels as a float and is widened when stored. The expected value takes the
        // same path, since an angle computed in double would differ in the last digits.
        EXPECT_EQ(ring.angle, static_cast<double>(radiansOf(degrees)));

        const std::vector<int32_t> atoms = vertexAtoms(doc, figure);
        // The fusion tests depend on this order: they take atom 0 as the pressed atom of the base
        // ring.
        EXPECT_EQ(atoms[0], 0); // the first atom sits on the anchor
        for (int32_t j = 0; j < n; ++j) {
            const Atom& a = doc.atoms[at(atoms[at(j)])];
            EXPECT_EQ(a.type, Element::C);
            EXPECT_EQ(a.structure, 0);
            // findBond matches a pair in either order, so the direction needs its own check on
            // start below. The modulo brings in the closing edge from the last vertex to the
            // first.
            const int32_t k = findBond(doc, atoms[at(j)], atoms[at((j + 1) % n)]);
            ASSERT_GE(k, 0) << "edge " << j;
            const Bond& b = doc.bonds[at(k)];
            EXPECT_EQ(b.start, atoms[at(j)]);
            EXPECT_EQ(b.type, c.bondTypes[at(j)]) << "edge " << j;
            EXPECT_EQ(b.typeex, 0);
            EXPECT_EQ(b.width, style.width);
            EXPECT_EQ(b.rate, 1.0f);
            EXPECT_EQ((std::vector{b.colorr, b.colorg, b.colorb}),
                      (std::vector{style.colorr, style.colorg, style.colorb}));
        }
        expectConsistent(doc);
    }
}

// Tools 9, 10 and 29 draw different five-edged figures but share structure type 3, so the
// structure type alone can't tell which tool was used.
INSTANTIATE_TEST_SUITE_P(
    Tools, FreeRing,
    testing::Values(FreeRingCase{3, 4, {2, 1, 2, 1, 2, 1}}, FreeRingCase{5, 1, {4, 4, 4, 4, 4, 4}},
                    FreeRingCase{9, 3, {1, 1, 1, 1, 1}}, FreeRingCase{10, 3, {1, 1, 1, 1, 1}},
                    FreeRingCase{11, 2, {1, 1, 1, 1, 1, 1}}, FreeRingCase{25, 13, {1, 1, 1}},
                    FreeRingCase{26, 14, {1, 1, 1, 1}}, FreeRingCase{29, 3, {1, 1, 1, 1, 1}}));

// Uses the drag angle of a fresh Gesture with the pointer still on the press point, so the ring
// must come out at angle 0 with its centre one radius below.
TEST(RingCommit, ClickWithoutMovingPlacesTheRingBelowTheAnchor) {
    for (const int32_t tool : {3, 5, 9, 10, 11, 25, 26, 29}) {
        Document doc;
        ensureHeadroom(doc);
        Gesture g;
        buildPreview(g.preview, toolNumbered(tool),
                     {{200, 100}, 200, 100, 200, 100, g.drag.radians, L});
        release(doc, tool, g);
        ASSERT_EQ(doc.structureCount, 1);
        const double r = L * ringRadiusFactor(templateTool(toolNumbered(tool)).members);
        EXPECT_EQ(doc.structures[0].x, 200.0f) << tool;
        EXPECT_NEAR(doc.structures[0].y, 100 + r, 1e-4) << tool;
        EXPECT_EQ(doc.structures[0].angle, 0.0) << tool;
    }
}

struct FusionCase {
    int32_t tool, base;
    bool atLast;                       ///< vertex n − 1 lands on the neighbour, else vertex 1
    // One entry fewer than the figure has edges, because the shared edge is left out.
    std::vector<int32_t> newBondTypes; ///< the figure's other edges, in edge order
    int32_t sharedType;                ///< shared bond afterwards, 0 for the base's own
    bool sharedAtomsMove;              ///< the shared atoms join the new ring structure
};

std::ostream& operator<<(std::ostream& os, const FusionCase& c) {
    return os << "tool " << c.tool << " on tool " << c.base << " at vertex "
              << (c.atLast ? "n-1" : "1");
}

class RingFusion : public testing::TestWithParam<FusionCase> {};

// Fuses a second ring onto the edge between the pressed atom and one of its neighbours. Two atoms
// and one bond are reused, so a figure with m edges adds m - 2 atoms and m - 1 bonds. Two
// six-membered rings end up with 6 + 4 = 10 atoms and 6 + 5 = 11 bonds.
TEST_P(RingFusion, SharesTheEdgeOfTheExistingRing) {
    const FusionCase c = GetParam();
    Document doc;
    const DocPoint anchor{400, 400};
    // At angle 0 the base ring hangs straight below the anchor, with atom 0 on it.
    const TemplatePreview base = place(doc, c.base, anchor, 0);
    const int32_t baseAtoms = doc.atomCount, baseBonds = doc.bondCount;
    const std::vector<int32_t> baseRing = vertexAtoms(doc, base);

    // Find the drag angle that lays the chosen vertex on a neighbour of the pressed atom, on
    // the far side of the shared edge.
    const int32_t step = snapStep(toolNumbered(c.tool));
    Gesture g;
    int32_t neighbour = -1;
    // Tries only multiples of the tool's snap step. press() builds a preview and leaves the
    // document alone, so failed tries cost nothing. The loop condition is tested before the next
    // press, so g still holds the matching figure when the loop ends.
    for (int32_t degrees = 0; degrees < 360 && neighbour < 0; degrees += step) {
        g = press(c.tool, anchor, degrees);
        const int32_t v = c.atLast ? g.preview.count - 1 : 1;
        const int32_t hit = atomAt(doc, g.preview.segments[at(v)].x1, g.preview.segments[at(v)].y1);
        // Rejects the figure that lies on top of the base. With two tool 11 rings, angle 0 also
        // puts vertex 1 on a neighbour, but the centres coincide; at 120 degrees they are 2·25·sin
        // 60°, about 43, apart.
        const bool otherSide =
            std::hypot(g.preview.centrex - base.centrex, g.preview.centrey - base.centrey) > 4;
        // A hit must also be bonded to atom 0, since a vertex could land on some other atom of the
        // base ring.
        if (hit >= 0 && findBond(doc, 0, hit) >= 0 && otherSide) neighbour = hit;
    }
    ASSERT_GE(neighbour, 0) << "no fusing angle";
    // Read before the commit, which may overwrite the shared bond.
    const int32_t baseSharedType = bondType(doc, 0, neighbour);
    const TemplatePreview figure = g.preview;
    ensureHeadroom(doc);
    release(doc, c.tool, g);

    const int32_t m = figure.count;
    const int32_t added = static_cast<int32_t>(c.newBondTypes.size());
    EXPECT_EQ(doc.atomCount, baseAtoms + m - 2);
    EXPECT_EQ(doc.bondCount, baseBonds + added);
    ASSERT_EQ(doc.structureCount, 2);
    const std::vector<int32_t> ring = vertexAtoms(doc, figure);
    // Edge j runs from vertex j to vertex j + 1. The pressed atom is vertex 0, so a neighbour at
    // vertex 1 makes edge 0 the shared one, and a neighbour at vertex m - 1 makes it the closing
    // edge.
    const int32_t shared = c.atLast ? m - 1 : 0; // the edge from vertex 0 to the neighbour
    std::vector<int32_t> types;
    for (int32_t j = 0; j < m; ++j) {
        const int32_t type = bondType(doc, ring[at(j)], ring[at((j + 1) % m)]);
        if (j == shared) {
            // An expected type of 0 stands for "unchanged" and is compared with the type read
            // before the commit.
            EXPECT_EQ(type, c.sharedType ? c.sharedType : baseSharedType);
        } else {
            types.push_back(type);
        }
    }
    EXPECT_EQ(types, c.newBondTypes);
    // Structure 1 is the new ring and 0 the base. An atom belongs to one structure, so the shared
    // pair either moves to the new ring or stays with the base.
    for (const int32_t a : {0, neighbour})
        EXPECT_EQ(doc.atoms[at(a)].structure, c.sharedAtomsMove ? 1 : 0) << "atom " << a;
    // New atoms are appended, so an index of baseAtoms or more identifies them without a list.
    for (const int32_t a : ring)
        if (a >= baseAtoms) {
            EXPECT_EQ(doc.atoms[at(a)].structure, 1) << "atom " << a;
        }
    // The base ring keeps its other atoms.
    for (const int32_t a : baseRing)
        if (a != 0 && a != neighbour) {
            EXPECT_EQ(doc.atoms[at(a)].structure, 0) << "atom " << a;
        }
    expectConsistent(doc);
}

// Expands each row into two cases, one for each side of the pressed atom, so 12 rows give 24
// cases. The expected types are the same for both sides.
std::vector<FusionCase> fusionCases() {
    struct Tool {
        int32_t tool, base;
        std::vector<int32_t> types;
        int32_t sharedType;
        bool moves;
    };
    // Tool 3 has to adapt its alternation. A free ring has edges 2, 1, 2, 1, 2, 1; with the
    // closing edge shared, the others would stay 2, 1, 2, 1, 2, yet 1, 2, 1, 2, 1 is expected, so
    // that both edges next to the shared bond are single. Tool 5 is the one that rewrites the
    // shared bond, to type 4.
    const std::vector<Tool> tools{
        {3, 11, {1, 2, 1, 2, 1}, 0, false}, {3, 3, {1, 2, 1, 2, 1}, 0, false},
        {5, 11, {4, 4, 4, 4, 4}, 4, true},  {5, 5, {4, 4, 4, 4, 4}, 4, true},
        {5, 3, {4, 4, 4, 4, 4}, 4, true},   {9, 9, {1, 1, 1, 1}, 0, true},
        {10, 11, {1, 1, 1, 1}, 0, true},    {11, 11, {1, 1, 1, 1, 1}, 0, true},
        {11, 5, {1, 1, 1, 1, 1}, 0, true},  {25, 25, {1, 1}, 0, true},
        {26, 26, {1, 1, 1}, 0, true},       {29, 11, {1, 1, 1, 1}, 0, true}};
    std::vector<FusionCase> cases;
    for (const Tool& t : tools)
        for (const bool last : {false, true})
            cases.push_back({t.tool, t.base, last, t.types, t.sharedType, t.moves});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Tools, RingFusion, testing::ValuesIn(fusionCases()));

// Pressing on an atom that already has a bond isn't enough to change the alternation. Here no edge
// is shared, so the ring keeps the order of a free one, starting with 2.
TEST(Benzene1Commit, StartsWithADoubleBondFromATerminalAtom) {
    Document doc;
    const int32_t end = addAtom(doc, {300, 300});
    // Lies straight above the anchor while the ring extends below it, so no vertex of the ring
    // lands on this atom.
    const int32_t other = addAtom(doc, {300, 275});
    ASSERT_TRUE(addBond(doc, end, other, 1, 0, 1, 1, 0, 0, 0));
    const TemplatePreview figure = place(doc, 3, {300, 300}, 0);
    const std::vector<int32_t> ring = vertexAtoms(doc, figure);
    ASSERT_EQ(ring[0], end);
    for (int32_t j = 0; j < 6; ++j)
        EXPECT_EQ(bondType(doc, ring[at(j)], ring[at((j + 1) % 6)]), j % 2 == 0 ? 2 : 1) << j;
    EXPECT_EQ(doc.atoms[at(end)].structure, -1); // a reused atom keeps its structure
    expectConsistent(doc);
}

struct OverlayCase {
    int32_t base, overlay;
    std::vector<int32_t> types; ///< structure types left, sorted
};

std::ostream& operator<<(std::ostream& os, const OverlayCase& c) {
    return os << "tool " << c.overlay << " over tool " << c.base;
}

class RingCleanUp : public testing::TestWithParam<OverlayCase> {};

// Places two rings at the same anchor and angle, so each vertex of the second falls on an atom of
// the first and no atoms are added. Where the new ring takes over the atoms, the old structure has
// none left and is removed if its type is 1 to 4.
TEST_P(RingCleanUp, RemovesOnlyOrphanedRingsOfTypesOneToFour) {
    const OverlayCase c = GetParam();
    Document doc;
    place(doc, c.base, {500, 500}, 30);
    const int32_t atoms = doc.atomCount;
    place(doc, c.overlay, {500, 500}, 30);
    EXPECT_EQ(doc.atomCount, atoms);
    std::vector<int32_t> types;
    for (int32_t s = 0; s < doc.structureCount; ++s)
        types.push_back(fileValue(doc.structures[at(s)].type));
    // Sorted because removing a structure can change the order of the rest, and just the set of
    // types matters.
    std::sort(types.begin(), types.end());
    EXPECT_EQ(types, c.types);
    expectConsistent(doc);
}

INSTANTIATE_TEST_SUITE_P(
    Overlays, RingCleanUp,
    testing::Values(OverlayCase{11, 11, {2}}, OverlayCase{3, 11, {2}}, OverlayCase{5, 11, {2}},
                    OverlayCase{11, 5, {1}}, OverlayCase{9, 9, {3}}, OverlayCase{10, 10, {3}},
                    OverlayCase{29, 29, {3}},
                    // Benzene type 1 leaves reused atoms where they were: its own ring goes.
                    OverlayCase{11, 3, {2}}, OverlayCase{3, 3, {4}},
                    // Cyclopropane and cyclobutane rings are never cleaned up.
                    OverlayCase{25, 25, {13, 13}}, OverlayCase{26, 26, {14, 14}}));

TEST(CleanUpRings, KeepsNamedRingsAndEveryOtherType) {
    Document doc;
    ensureHeadroom(doc);
    // Orphans first and last, so removals move orphans into the holes.
    const std::vector<int32_t> types{1, 2, 13, 3, 5, 14, 4, 24, 2, 3, 21, 1, 4};
    // Only structures 3 and 8 get an atom. Types 1 to 4 without one are at 0, 1, 6, 9, 11 and 12
    // and must go; 3 and 8 have such types too but stay because they are named. The others stay on
    // account of their type.
    const std::vector<bool> named{false, false, false, true,  false, false, false,
                                  false, true,  false, false, false, false};
    // The slots have to exist before the loop writes to them; structureCount is raised afterwards,
    // once they are filled.
    growStructures(doc, static_cast<int32_t>(types.size()));
    for (size_t s = 0; s < types.size(); ++s) {
        doc.structures[s].type = objectTypeOf(types[s]);
        doc.structures[s].x = static_cast<float>(s); // identifies the structure
        if (named[s]) addAtom(doc, {0, 0}, static_cast<int32_t>(s));
    }
    doc.structureCount = static_cast<int32_t>(types.size());
    cleanUpRings(doc);

    std::vector<int32_t> left;
    for (int32_t s = 0; s < doc.structureCount; ++s)
        left.push_back(static_cast<int32_t>(doc.structures[at(s)].x));
    // Filling holes from the end changes the order, so the surviving markers are compared as a
    // set.
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<int32_t>{2, 3, 4, 5, 7, 8, 10}));
    // A structure that moved has a new index, and atoms naming it must be updated. The x marker
    // moves along with the structure, so it shows whether each atom still reaches one of the two
    // that were named at the start.
    for (int32_t a = 0; a < doc.atomCount; ++a) {
        const int32_t s = doc.atoms[at(a)].structure;
        ASSERT_GE(s, 0);
        EXPECT_TRUE(named[at(static_cast<int32_t>(doc.structures[at(s)].x))]);
    }
}

struct BondToolCase {
    int32_t tool, type, typeex;
    // True when the tool overwrites a bond already present between the two atoms, false when that
    // bond is left as it was.
    bool replaces;
};

std::ostream& operator<<(std::ostream& os, const BondToolCase& c) {
    return os << "tool " << c.tool;
}

class BondOverBond : public testing::TestWithParam<BondToolCase> {};

// Draws a bond where one exists, for both directions of the old bond. No atom or bond may be added
// in either case, and the unrelated bond from other to a must stay type 2.
TEST_P(BondOverBond, KeepsOrReplacesTheExistingBond) {
    const BondToolCase c = GetParam();
    for (const bool reversed : {false, true}) {
        SCOPED_TRACE(reversed);
        Document doc;
        const int32_t a = addAtom(doc, {100, 100});
        // The dragged bond ends at (100, 125), so this atom is off by 0.5 and 1. It is found
        // through the match window, not by equal coordinates.
        const int32_t b = addAtom(doc, {100.5f, 124});
        const int32_t other = addAtom(doc, {60, 60});
        // Width, rate and colour differ from what a commit writes, which makes an untouched bond
        // recognisable.
        ASSERT_TRUE(addBond(doc, reversed ? b : a, reversed ? a : b, 1, 0, 9.0f, 0.5f, 7, 7, 7));
        ASSERT_TRUE(addBond(doc, other, a, 2, 0, 9.0f, 0.5f, 7, 7, 7));
        place(doc, c.tool, {100, 100}, 0); // straight down onto b
        EXPECT_EQ(doc.atomCount, 3);
        ASSERT_EQ(doc.bondCount, 2);
        const Bond& bond = doc.bonds[at(findBond(doc, a, b))];
        if (c.replaces) {
            // A replaced bond runs from the pressed atom whichever way the old one ran; a bond
            // that is kept also keeps its direction.
            EXPECT_EQ(bond.start, a);
            EXPECT_EQ(bond.end, b);
            EXPECT_EQ(bond.type, c.type);
            EXPECT_EQ(bond.typeex, c.typeex);
            EXPECT_EQ(bond.width, style.width);
            EXPECT_EQ(bond.rate, 1.0f);
            EXPECT_EQ(bond.colorg, style.colorg);
        } else {
            EXPECT_EQ(bond.start, reversed ? b : a);
            EXPECT_EQ(bond.type, 1);
            EXPECT_EQ(bond.width, 9.0f);
        }
        EXPECT_EQ(bondType(doc, other, a), 2);
        expectConsistent(doc);
    }
}

// Tool 12 would draw type 3 but still leaves the type 1 bond alone, so replacement depends on the
// tool and not on whether the types differ.
INSTANTIATE_TEST_SUITE_P(Tools, BondOverBond,
                         testing::Values(BondToolCase{4, 2, 0, true}, BondToolCase{6, 1, 0, false},
                                         BondToolCase{12, 3, 0, false},
                                         BondToolCase{19, 1, 1, true}, BondToolCase{20, 1, 2, true},
                                         BondToolCase{27, 1, 3, true}, BondToolCase{28, 1, 4, true},
                                         BondToolCase{39, 1, 5, true}));

struct BondEndsCase {
    DocPoint nearStart, nearEnd; ///< existing atoms, offsets from S and E; NaN for none
    // Tells whether the atom placed near that end should be reused; false also covers the case
    // without an atom.
    bool startMatches, endMatches;
};

std::ostream& operator<<(std::ostream& os, const BondEndsCase& c) {
    return os << "start (" << c.nearStart.x << "," << c.nearStart.y << ") end (" << c.nearEnd.x
              << "," << c.nearEnd.y << ")";
}

class BondEnds : public testing::TestWithParam<BondEndsCase> {};

// An end reuses an atom less than 4 units away on both axes; otherwise a new carbon is made there.
// start and end hold the expected indices, with -1 until it is clear that the end needs a new
// atom.
TEST_P(BondEnds, JoinTheAtomsInTheMatchWindowsOrNewCarbons) {
    const BondEndsCase c = GetParam();
    const DocPoint s{200, 200};
    for (const int32_t tool : {4, 6, 12, 19, 20, 27, 28, 39}) {
        SCOPED_TRACE(tool);
        const DocPoint e{200, 200 - L}; // dragged straight up
        Document doc;
        int32_t start = -1, end = -1;
        if (!std::isnan(c.nearStart.x)) {
            const int32_t a = addAtom(doc, {s.x + c.nearStart.x, s.y + c.nearStart.y});
            if (c.startMatches) start = a;
        }
        if (!std::isnan(c.nearEnd.x)) {
            const int32_t a = addAtom(doc, {e.x + c.nearEnd.x, e.y + c.nearEnd.y});
            if (c.endMatches) end = a;
        }
        const int32_t before = doc.atomCount;
        const TemplatePreview figure = place(doc, tool, s, 180);
        // The sine of a float π isn't exactly 0, so the end is only close to e. Later checks
        // compare with the figure's own coordinates for that reason.
        ASSERT_LT(std::hypot(figure.segments[0].x2 - e.x, figure.segments[0].y2 - e.y), 1e-4);
        ASSERT_EQ(doc.atomCount, before + (c.startMatches ? 0 : 1) + (c.endMatches ? 0 : 1));
        // New ends come in order: the start's, then the end's.
        int32_t next = before;
        if (start < 0) start = next++;
        if (end < 0) end = next++;
        for (int32_t a = before; a < doc.atomCount; ++a) {
            EXPECT_EQ(doc.atoms[at(a)].type, Element::C);
            // Bonds don't create a structure, so their new atoms belong to none.
            EXPECT_EQ(doc.atoms[at(a)].structure, -1);
        }
        if (start >= before) {
            EXPECT_EQ(doc.atoms[at(start)].x, s.x);
            EXPECT_EQ(doc.atoms[at(start)].y, s.y);
        }
        if (end >= before) {
            EXPECT_EQ(doc.atoms[at(end)].x, figure.segments[0].x2);
            EXPECT_EQ(doc.atoms[at(end)].y, figure.segments[0].y2);
        }
        ASSERT_EQ(doc.bondCount, 1);
        EXPECT_EQ(doc.bonds[0].start, start);
        EXPECT_EQ(doc.bonds[0].end, end);
        EXPECT_EQ(doc.bonds[0].typeex, templateTool(toolNumbered(tool)).typeex);
        expectConsistent(doc);
    }
}

// NaN marks "no atom" because 0, 0 is a meaningful offset: an atom exactly on the end.
constexpr float none = std::numeric_limits<float>::quiet_NaN();

INSTANTIATE_TEST_SUITE_P(MatchWindow, BondEnds,
                         testing::Values(BondEndsCase{{none, none}, {none, none}, false, false},
                                         BondEndsCase{{0, 0}, {none, none}, true, false},
                                         BondEndsCase{{none, none}, {0, 0}, false, true},
                                         BondEndsCase{{3.9f, -3.9f}, {-3.9f, 3.9f}, true, true},
                                         BondEndsCase{{4, 0}, {0, 0}, false, true},
                                         BondEndsCase{{0, -4}, {none, none}, false, false},
                                         BondEndsCase{{0, 0}, {-4, 0}, true, false},
                                         BondEndsCase{{none, none}, {0, 4}, false, false}));

// Both atoms are in the window, and the later one wins although it is farther away: offset (-1, 2)
// against (1, -1). The count of 3 is these two plus the new end to the left.
TEST(BondCommit, TheLastAtomInTheWindowWins) {
    Document doc;
    addAtom(doc, {51, 49});
    const int32_t later = addAtom(doc, {49, 52});
    place(doc, 6, {50, 50}, 90);
    ASSERT_EQ(doc.bondCount, 1);
    EXPECT_EQ(doc.bonds[0].start, later);
    EXPECT_EQ(doc.atomCount, 3);
}

TEST(BondCommit, ClickWithoutMovingPointsStraightDown) {
    Document doc;
    ensureHeadroom(doc);
    Gesture g;
    buildPreview(g.preview, Tool::SingleBond, {{80, 90}, 80, 90, 80, 90, g.drag.radians, L});
    release(doc, 6, g);
    ASSERT_EQ(doc.atomCount, 2);
    EXPECT_EQ(doc.atoms[1].x, 80.0f);
    // Exact comparison works at angle 0, where the sine is 0 and the cosine is 1.
    EXPECT_EQ(doc.atoms[1].y, 90.0f + L);
}

struct TwoPointCase {
    int32_t dx, dy;
    // True when both offsets are smaller than 4 in size. The axes are tested separately, so (3, 3)
    // is too short although its length is 4.2.
    bool tooShort;
};

std::ostream& operator<<(std::ostream& os, const TwoPointCase& c) {
    return os << "offset " << c.dx << "," << c.dy;
}

class TwoPointCommit : public testing::TestWithParam<TwoPointCase> {};

// A drag that is too short gives a default object, 50 units to the right at angle 0, and box tools
// also get a height of 20. From (300, 400) that ends at (350, 400), or at (350, 420) for a box.
// Longer drags keep the pointer position and the drag angle.
TEST_P(TwoPointCommit, TooShortBecomesTheDefaultObject) {
    const TwoPointCase c = GetParam();
    struct Tool {
        int32_t tool, type;
        bool box;
    };
    for (const Tool t : {Tool{16, 7, false},
                         {18, 8, false},
                         {21, 9, false},
                         {22, 10, false},
                         {23, 11, true},
                         {24, 12, true},
                         {30, 15, false},
                         {31, 16, false},
                         {32, 17, false},
                         {33, 18, false},
                         {34, 19, false},
                         {37, 20, false},
                         {38, 24, true},
                         {40, 23, true}}) {
        SCOPED_TRACE(t.tool);
        Document doc;
        ensureHeadroom(doc);
        Gesture g = press(t.tool, {300, 400}, 0, 300 + c.dx, 400 + c.dy);
        // Changed after the preview was built with angle 0, so the stored angle must come from the
        // drag and not from the preview.
        g.drag.radians = radiansOf(75);
        release(doc, t.tool, g);
        ASSERT_EQ(doc.structureCount, 1);
        EXPECT_EQ(doc.atomCount, 0);
        const Structure& s = doc.structures[0];
        EXPECT_EQ(fileValue(s.type), t.type);
        EXPECT_EQ(s.x, 300.0f);
        EXPECT_EQ(s.y, 400.0f);
        if (c.tooShort) {
            EXPECT_EQ(s.x2, 350.0f);
            EXPECT_EQ(s.y2, t.box ? 420.0f : 400.0f);
            EXPECT_EQ(s.angle, 0.0);
        } else {
            EXPECT_EQ(s.x2, 300.0f + c.dx);
            EXPECT_EQ(s.y2, 400.0f + c.dy);
            EXPECT_EQ(s.angle, static_cast<double>(radiansOf(75)));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Offsets, TwoPointCommit,
                         testing::Values(TwoPointCase{0, 0, true}, TwoPointCase{3, 3, true},
                                         TwoPointCase{-3, -3, true}, TwoPointCase{3, -3, true},
                                         TwoPointCase{-2, 1, true}, TwoPointCase{4, 0, false},
                                         TwoPointCase{0, 4, false}, TwoPointCase{-4, -3, false},
                                         TwoPointCase{3, -4, false},
                                         TwoPointCase{120, -40, false}));

// The drag angle of 60 degrees must be ignored, and the second point must keep the default of a
// new Structure, since these objects have just one position.
TEST(OnePointCommit, PlacesTheSignAtThePressPointAtAngleZero) {
    for (const auto& [tool, type] : {std::pair{13, 5}, {15, 6}, {35, 21}, {36, 22}}) {
        Document doc;
        ensureHeadroom(doc);
        Gesture g = press(tool, {150, 250}, 0);
        g.drag.radians = radiansOf(60);
        release(doc, tool, g);
        ASSERT_EQ(doc.structureCount, 1);
        const Structure& s = doc.structures[0];
        EXPECT_EQ(fileValue(s.type), type);
        EXPECT_EQ(s.x, 150.0f);
        EXPECT_EQ(s.y, 250.0f);
        EXPECT_EQ(s.angle, 0.0);
        EXPECT_EQ(s.x2, Structure{}.x2);
        EXPECT_EQ(s.y2, Structure{}.y2);
    }
}

// Builds a real preview for each number and then switches it off, so filled-in segments can't
// cause a commit by themselves. It calls commitTemplate directly because release() expects a
// reset, while here even the drag angle has to survive.
TEST(CommitTemplate, DoesNothingWithoutAnActivePreview) {
    for (int32_t tool = -1; tool <= 44; ++tool) {
        SCOPED_TRACE(tool);
        Document doc;
        addAtom(doc, {100, 100});
        ensureHeadroom(doc);
        Gesture g = press(tool, {100, 100}, 0, 160, 100);
        g.preview.active = false;
        g.drag.radians = radiansOf(30);
        commitTemplate(doc, g.preview, g.drag, toolNumbered(tool), style);
        EXPECT_EQ(doc.atomCount, 1);
        EXPECT_EQ(doc.bondCount, 0);
        EXPECT_EQ(doc.structureCount, 0);
        EXPECT_EQ(g.drag.radians, radiansOf(30));
    }
}

// The preview comes from tool 6 and is a complete bond, but the tool given at commit time decides,
// and these have nothing to place.
TEST(CommitTemplate, ToolsWithoutTemplateIgnoreAnActivePreview) {
    for (const int32_t tool : {1, 2, 7, 8, 14, 17, 41, 42, 43}) {
        Document doc;
        ensureHeadroom(doc);
        Gesture g = press(6, {100, 100}, 0);
        commitTemplate(doc, g.preview, g.drag, toolNumbered(tool), style);
        EXPECT_TRUE(isEmpty(doc)) << tool;
    }
}

TEST(CommitTemplate, GrowsTablesThatHaveNoHeadroom) {
    // Covers rings, a bond, a two-point and a one-point object, as each fills different tables. A
    // six-membered ring needs six atoms and six bonds, more than the initial capacity of 2, so the
    // commit has to grow them itself.
    for (const int32_t tool : {3, 5, 11, 6, 21, 13}) {
        Document doc; // capacity 2 everywhere, no headroom ensured
        Gesture g = press(tool, {100, 100}, 0, 180, 100);
        release(doc, tool, g);
        // A default ObjectType means that the tool creates no structure, as with the bond of tool
        // 6.
        EXPECT_EQ(doc.structureCount,
                  templateTool(toolNumbered(tool)).structureType != ObjectType{} ? 1 : 0)
            << tool;
        expectConsistent(doc);
    }
}

} // namespace
} // namespace kestro
