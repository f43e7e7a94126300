// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/canvas/tools.h"

#include "canvas_harness.h"
#include "core/canvas/delete_selection.h"
#include "core/canvas/template_store.h"
#include "core/canvas/view_state.h"
#include "core/commands.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

namespace kestro {
namespace {

using test::addAtom;
using test::addLabel;
using test::addPlainBond;
using test::addStructure;
using test::at;
using test::Canvas;
using test::expectConsistent;

// Gives the index of the atom found at the point, which the tests compare with bond ends. A
// negative result means no atom is there, so tests that compare two looked-up atoms first assert
// that the index is at least 0.
int32_t atomAt(const Document& doc, float x, float y) {
    return lastAtomAt(doc, {x, y});
}

/// A canvas whose new bonds are 2 wide, in the drawing colour 10, 20, 30.
struct ToolCanvas : Canvas {
    // Only the width is set here; the colour comes from the base. Width 2 and colour 10, 20, 30
    // later serve as marks that a bond was drawn by a tool.
    ToolCanvas() { settings.width = 2.0f; }
};

TEST(Tools, AClickWithTheSingleBondToolDrawsABondStraightDown) {
    ToolCanvas c;
    c.tool = Tool::SingleBond;
    c.move(100, 100);
    c.press(100, 100);
    EXPECT_EQ(c.change, Change::None); // only a preview until the release
    EXPECT_TRUE(c.state.tools.preview.active);
    c.release();
    EXPECT_EQ(c.change, Change::Draw);
    ASSERT_EQ(c.doc.atomCount, 2);
    ASSERT_EQ(c.doc.bondCount, 1);
    const Bond& b = c.doc.bonds[0];
    EXPECT_EQ(b.start, atomAt(c.doc, 100, 100));
    // Without a drag the bond goes down the page, where y grows, and is 25 long: from (100, 100)
    // to (100, 125).
    EXPECT_EQ(b.end, atomAt(c.doc, 100, 125));
    EXPECT_EQ(b.type, 1);
    EXPECT_EQ(b.typeex, 0);
    EXPECT_EQ(b.width, 2.0f);
    EXPECT_EQ((Rgb{uint8_t(b.colorr), uint8_t(b.colorg), uint8_t(b.colorb)}), c.color);
    // The release must end the gesture completely. A preview or button flag left set would let the
    // next pointer move carry on with a bond that is already drawn.
    EXPECT_FALSE(c.state.tools.preview.active);
    EXPECT_FALSE(c.state.tools.buttonDown);
    EXPECT_FALSE(c.state.tools.dragging);
    EXPECT_EQ(c.overlayMode, Overlay::Suppressed);
    expectConsistent(c.doc);
}

TEST(Tools, ABondStartsAtThePressedAtom) {
    ToolCanvas c;
    // The atom lies slightly off the press at (102, 101). The new bond has to be measured from the
    // atom and not from the pointer, so its end is (100.5, 99.5 + 25) = (100.5, 124.5).
    addAtom(c.doc, 100.5f, 99.5f);
    c.tool = Tool::TripleBond;
    c.click(102, 101);
    ASSERT_EQ(c.doc.bondCount, 1);
    EXPECT_EQ(c.doc.bonds[0].start, 0);
    const Atom& end = c.doc.atoms[at(c.doc.bonds[0].end)];
    EXPECT_EQ(end.x, 100.5f);
    EXPECT_EQ(end.y, 124.5f);
    EXPECT_EQ(c.change, Change::Draw);
}

// One ring tool by its number, the file value of the structure it must leave, and the expected
// bond type of the six edges. Entry j belongs to the edge from vertex j to vertex j + 1.
struct BenzeneCase {
    int32_t tool, structureType;
    std::vector<int32_t> bondTypes; ///< from the anchor round the ring
};

// GoogleTest prints a parameter through this operator when a case fails; without it the message
// would show the raw bytes of the struct.
std::ostream& operator<<(std::ostream& os, const BenzeneCase& c) {
    return os << "tool " << c.tool;
}

class DraggedBenzene : public testing::TestWithParam<BenzeneCase> {};

TEST_P(DraggedBenzene, LiesTowardsThePointer) {
    const BenzeneCase& bc = GetParam();
    ToolCanvas c;
    c.tool = toolNumbered(bc.tool);
    c.move(200, 200);
    c.press(200, 200);
    // The pointer is one unit below the horizontal on purpose. Followed exactly, that direction
    // would put the centre near y = 200.25; the check for 200 within 0.001 shows that the
    // direction is rounded.
    c.move(300, 201); // to the right: 270 degrees
    EXPECT_EQ(c.overlayMode, Overlay::Gesture);
    c.release();
    ASSERT_EQ(c.doc.structureCount, 1);
    const Structure& ring = c.doc.structures[0];
    EXPECT_EQ(fileValue(ring.type), bc.structureType);
    EXPECT_NEAR(ring.x, 225.0f, 1e-3);
    EXPECT_NEAR(ring.y, 200.0f, 1e-3);
    ASSERT_EQ(c.doc.atomCount, 6);
    ASSERT_EQ(c.doc.bondCount, 6);
    // Vertex j at 270 + 60j degrees around the centre, vertex 0 on the anchor.
    const auto vertex = [&](size_t j) {
        // The remainder lets edge 5 close the ring from vertex 5 back to vertex 0. Cosine is
        // subtracted because y grows downwards: vertex 1 is at 330 degrees, so it lies at (225 -
        // 12.5, 200 - 21.65) = (212.5, 178.35).
        const double a = (270.0 + 60.0 * double(j % 6)) * 3.14159265358979 / 180.0;
        return atomAt(c.doc, static_cast<float>(225 + 25 * std::sin(a)),
                      static_cast<float>(200 - 25 * std::cos(a)));
    };
    EXPECT_EQ(vertex(0), atomAt(c.doc, 200, 200));
    for (size_t j = 0; j < 6; ++j) {
        // Stops before the bond is looked up, since a negative index names no atom.
        ASSERT_GE(vertex(j), 0) << "vertex " << j;
        EXPECT_EQ(bondType(c.doc, vertex(j), vertex(j + 1)), bc.bondTypes[j]) << "edge " << j;
    }
    expectConsistent(c.doc);
}

// Tool 3 must give alternating double and single edges, starting with a double one at the anchor;
// tool 5 must give type 4 on all six edges, together with a different structure type.
INSTANTIATE_TEST_SUITE_P(Benzenes, DraggedBenzene,
                         testing::Values(BenzeneCase{3, 4, {2, 1, 2, 1, 2, 1}},
                                         BenzeneCase{5, 1, {4, 4, 4, 4, 4, 4}}));

TEST(Tools, ARingDraggedFromARingAtomFusesOntoItsEdge) {
    ToolCanvas c;
    c.tool = Tool::Cyclohexane;
    c.click(200, 200); // centre straight below the anchor
    ASSERT_EQ(c.doc.atomCount, 6);
    // The first ring has its centre at (200, 225), so vertex 0 is the anchor on top and vertex 1,
    // at 60 degrees, is (200 + 21.65, 225 - 12.5) = (221.65, 212.5).
    const int32_t v0 = atomAt(c.doc, 200, 200), v1 = atomAt(c.doc, 221.65f, 212.5f);
    ASSERT_GE(v1, 0);
    c.drag(221, 212, 222, 150); // from vertex 1 upwards: the new ring shares the edge v1-v0
    // Two separate rings would have 12 atoms and 12 bonds. The shared edge saves two atoms and one
    // bond, which leaves 10 and 11, and its two ends then have three neighbours while the edge
    // itself stays a single bond.
    EXPECT_EQ(c.doc.atomCount, 10);
    EXPECT_EQ(c.doc.bondCount, 11);
    EXPECT_EQ(c.doc.structureCount, 2);
    EXPECT_EQ(degree(c.doc, v0), 3);
    EXPECT_EQ(degree(c.doc, v1), 3);
    EXPECT_EQ(bondType(c.doc, v0, v1), 1);
    expectConsistent(c.doc);
}

// The type and typeex that the bond must have after the click, and whether the tool drew it anew
// or left the old one in place.
struct OverBondCase {
    int32_t tool, type, typeex;
    bool replaced;
};

class BondOverBond : public testing::TestWithParam<OverBondCase> {};

TEST_P(BondOverBond, KeepsOrReplacesTheBondThere) {
    const OverBondCase bc = GetParam();
    ToolCanvas c;
    addAtom(c.doc, 100, 100);
    addAtom(c.doc, 100, 125);
    // A double bond exactly where a click on the first atom puts a new one, from (100, 100) down
    // to (100, 125). The tool therefore meets an existing bond and must not add a second one
    // between the same atoms.
    addPlainBond(c.doc, 0, 1, 2);
    c.tool = toolNumbered(bc.tool);
    c.click(100, 100);
    ASSERT_EQ(c.doc.atomCount, 2);
    ASSERT_EQ(c.doc.bondCount, 1);
    const Bond& b = c.doc.bonds[0];
    EXPECT_EQ(b.type, bc.type);
    EXPECT_EQ(b.typeex, bc.typeex);
    // The colour tells a replaced bond from a kept one: the plain bond has red 0, a bond drawn by
    // the tool has red 10.
    EXPECT_EQ(b.colorr, bc.replaced ? 10 : 0);
    EXPECT_EQ(b.start, 0);
    expectConsistent(c.doc);
}

// Tools 6 and 12 leave the double bond alone, the other four replace it. Tool 4 ends with type 2
// and typeex 0 just like the kept cases, so there the colour is the sole sign that the bond was
// redrawn.
INSTANTIATE_TEST_SUITE_P(Tools, BondOverBond,
                         testing::Values(OverBondCase{6, 2, 0, false},
                                         OverBondCase{12, 2, 0, false}, OverBondCase{4, 2, 0, true},
                                         OverBondCase{19, 1, 1, true}, OverBondCase{28, 1, 4, true},
                                         OverBondCase{39, 1, 5, true}));

// x2 and y2 are the second point expected after a click at (300, 400) without a drag.
struct ObjectClickCase {
    int32_t tool, structureType;
    float x2, y2;
};

class ObjectClick : public testing::TestWithParam<ObjectClickCase> {};

TEST_P(ObjectClick, PlacesTheDefaultObjectAtThePress) {
    const ObjectClickCase oc = GetParam();
    ToolCanvas c;
    c.tool = toolNumbered(oc.tool);
    c.click(300, 400);
    ASSERT_EQ(c.doc.structureCount, 1);
    const Structure& s = c.doc.structures[0];
    EXPECT_EQ(fileValue(s.type), oc.structureType);
    EXPECT_EQ(s.x, 300.0f);
    EXPECT_EQ(s.y, 400.0f);
    EXPECT_EQ(s.x2, oc.x2);
    EXPECT_EQ(s.y2, oc.y2);
    EXPECT_EQ(c.doc.atomCount, 0);
    EXPECT_EQ(c.overlayMode, Overlay::Suppressed);
}

// The first two objects end 50 to the right of the press, the next two 50 to the right and 20
// below it. The last two have no second point, and their x2 and y2 stay 0.
INSTANTIATE_TEST_SUITE_P(
    Tools, ObjectClick,
    testing::Values(ObjectClickCase{21, 9, 350, 400}, ObjectClickCase{18, 8, 350, 400},
                    ObjectClickCase{23, 11, 350, 420}, ObjectClickCase{38, 24, 350, 420},
                    ObjectClickCase{13, 5, 0, 0}, ObjectClickCase{36, 22, 0, 0}));

TEST(Tools, APlusInCircleIsPlacedWhereThePressWasWhateverTheDrag) {
    ToolCanvas c;
    c.tool = Tool::CircledPlus;
    c.press(50, 60);
    EXPECT_EQ(c.overlayMode, Overlay::Suppressed);
    EXPECT_TRUE(c.state.tools.preview.active);
    // The pointer goes 70 across and 100 down before the release. For this tool that must neither
    // move the object nor turn it, so the structure still carries the press point.
    c.move(120, 160);
    c.release();
    ASSERT_EQ(c.doc.structureCount, 1);
    EXPECT_EQ(c.doc.structures[0].x, 50.0f);
    EXPECT_EQ(c.doc.structures[0].y, 60.0f);
}

TEST(Tools, ADraggedArrowEndsAtTheLastPointer) {
    ToolCanvas c;
    c.tool = Tool::Arrow;
    // The end is the pointer itself, 80 across and 41 down, without rounding to a direction or a
    // fixed length as bonds and rings have.
    c.drag(100, 100, 180, 141);
    ASSERT_EQ(c.doc.structureCount, 1);
    EXPECT_EQ(c.doc.structures[0].x2, 180.0f);
    EXPECT_EQ(c.doc.structures[0].y2, 141.0f);
}

// The text is compared byte for byte, as the label stores it for its charset, not as UTF-8.
struct DeltaCase {
    int32_t tool;
    std::string text;
};

class DeltaLabel : public testing::TestWithParam<DeltaCase> {};

TEST_P(DeltaLabel, IsAGreekFreeLabelCentredOnThePress) {
    const DeltaCase dc = GetParam();
    ToolCanvas c;
    c.tool = toolNumbered(dc.tool);
    c.click(80, 90);
    ASSERT_EQ(c.doc.labelCount, 1);
    const Label& l = c.doc.labels[0];
    EXPECT_EQ(l.text, dc.text);
    EXPECT_EQ(l.charset, 161);
    EXPECT_EQ(l.atom, -1);
    EXPECT_EQ(l.formula, 0);
    EXPECT_EQ(l.colorr, 10);
    // The box must be centred exactly on the press, so its size has to be known before it is
    // placed. An empty box at (80, 90) would pass the two centre checks too, which is why left
    // must also be less than right.
    EXPECT_EQ((l.left + l.right) / 2, 80.0f);
    EXPECT_EQ((l.top + l.bottom) / 2, 90.0f);
    EXPECT_LT(l.left, l.right);
    EXPECT_EQ(c.overlayMode, Overlay::Suppressed);
    EXPECT_EQ(c.doc.structureCount, 0);
}

INSTANTIATE_TEST_SUITE_P(Tools, DeltaLabel,
                         testing::Values(DeltaCase{41, "\x2B\xE4"}, DeltaCase{42, "\x2D\xE4"}));

TEST(Tools, APressThatChangesNothingNamesNoStep) {
    ToolCanvas c;
    c.tool = Tool::AtomNumbers;
    c.click(10, 10);
    EXPECT_EQ(c.change, Change::None);
    // The first click met an empty drawing. This atom, far from (10, 10), makes the second click
    // meet a drawing that has content but nothing under the pointer; neither may report a change.
    addAtom(c.doc, 500, 500);
    c.click(10, 10);
    EXPECT_EQ(c.change, Change::None);
    EXPECT_EQ(c.doc.atomCount, 1);
}

TEST(Tools, AReleaseWithoutAPressInTheWindowDoesNothing) {
    ToolCanvas c;
    c.tool = Tool::SingleBond;
    c.release();
    EXPECT_EQ(c.doc.atomCount, 0);
    // No repaint may be requested either, because a release that has no press before it belongs to
    // no gesture.
    EXPECT_EQ(c.host.invalidations, 0);
}

TEST(Tools, APressAfterALostReleaseStartsAFreshGesture) {
    ToolCanvas c;
    c.tool = Tool::SingleBond;
    c.press(100, 100);
    c.move(150, 101); // to the right; the release happens outside the window and is lost
    EXPECT_TRUE(c.state.tools.dragging);
    c.move(160, 102);
    EXPECT_TRUE(c.state.tools.preview.active);
    c.press(300, 300); // keeps the direction of the abandoned drag
    c.release();
    ASSERT_EQ(c.doc.bondCount, 1);
    EXPECT_EQ(c.doc.bonds[0].start, atomAt(c.doc, 300, 300));
    // The second press anchors at (300, 300), but the bond goes right to (325, 300), since the
    // direction of the first drag is kept. With the direction of a plain click it would end at
    // (300, 325).
    EXPECT_EQ(c.doc.bonds[0].end, atomAt(c.doc, 325, 300));
}

TEST(Tools, ToolFortyThreeDoesNothing) {
    ToolCanvas c;
    c.tool = Tool::Reserved;
    c.click(100, 100);
    EXPECT_TRUE(isEmpty(c.doc));
}

TEST(Tools, ThePositionToolKeepsItsTargetWhileDragging) {
    ToolCanvas c;
    addAtom(c.doc, 100, 100);
    c.tool = Tool::Position;
    c.move(100, 100);
    c.press(100, 100);
    // The pointer is now far from where the atom was pressed. The hover target must be held while
    // the button is down, or the tool would lose what it is dragging; after the release the next
    // move looks for a target again.
    c.move(300, 300);
    EXPECT_EQ(c.state.hover.kind, HoverKind::Atom);
    c.release();
    c.move(500, 500);
    EXPECT_EQ(c.state.hover.kind, HoverKind::None);
}

// Change type

TEST(ChangeType, CyclesAnAtomThroughTheSevenElementsWithTheirLabels) {
    ToolCanvas c;
    addAtom(c.doc, 100, 100);
    addAtom(c.doc, 125, 100);
    addPlainBond(c.doc, 0, 1);
    c.tool = Tool::ChangeType;
    // The states expected after successive clicks, starting from type 1. The atom has one single
    // bond, so nitrogen shows two hydrogens and oxygen one. The seventh click returns to type 1,
    // which has no label.
    const struct {
        int32_t type;
        const char* label;
    } steps[] = {{2, "NH2"}, {3, "OH"}, {4, "S"}, {5, "F"}, {6, "Cl"}, {7, "Br"}, {1, nullptr}};
    for (const auto& step : steps) {
        c.click(125, 100); // the atom, then the label showing it
        EXPECT_EQ(c.doc.atoms[1].type, step.type);
        const int32_t l = c.doc.atoms[1].label;
        if (step.label) {
            ASSERT_GE(l, 0) << step.type;
            EXPECT_EQ(c.doc.labels[at(l)].text, step.label);
        } else {
            // The label must go from both sides: the atom no longer refers to one, and the table
            // holds no leftover entry.
            EXPECT_EQ(l, -1);
            EXPECT_EQ(c.doc.labelCount, 0);
        }
        EXPECT_EQ(c.overlayMode, Overlay::Suppressed);
        expectConsistent(c.doc);
    }
}

TEST(ChangeType, CyclesABondAndTheHydrogensFollow) {
    ToolCanvas c;
    addAtom(c.doc, 100, 100);
    // With the atoms 40 apart, the click at (120, 100) is 20 from either of them and so meets the
    // bond.
    addAtom(c.doc, 140, 100);
    addPlainBond(c.doc, 0, 1);
    c.tool = Tool::ChangeType;
    c.click(140, 100); // carbon to nitrogen: "NH2"
    ASSERT_EQ(c.doc.labelCount, 1);
    c.move(0, 0);
    // The bond order goes 1, 2, 3 and back to 1, and the nitrogen label is rewritten each time
    // with 3 minus the order as its hydrogens: one for a double bond, none for a triple, two for a
    // single.
    const struct {
        int32_t type;
        const char* label;
    } steps[] = {{2, "NH"}, {3, "N"}, {1, "NH2"}};
    for (const auto& step : steps) {
        c.click(120, 100);
        EXPECT_EQ(c.doc.bonds[0].type, step.type);
        EXPECT_EQ(c.doc.labels[0].text, step.label);
        expectConsistent(c.doc);
    }
}

TEST(ChangeType, AnAromaticBondBecomesSingle) {
    ToolCanvas c;
    addAtom(c.doc, 100, 100);
    addAtom(c.doc, 140, 100);
    // Type 4 is outside the cycle of 1, 2 and 3, so it has no successor there and has to land on
    // 1.
    addPlainBond(c.doc, 0, 1, 4);
    c.tool = Tool::ChangeType;
    c.click(120, 100);
    EXPECT_EQ(c.doc.bonds[0].type, 1);
}

TEST(ChangeType, LeavesFreeLabelsAndStructuresAlone) {
    ToolCanvas c;
    addLabel(c.doc, 50, 50, 90, 64);
    addStructure(c.doc, ObjectType::Arrow, 300, 300, 400, 300);
    c.tool = Tool::ChangeType;
    // This point is inside the box of the free label, and the next click is on the start of the
    // arrow, so both clicks do meet an object and must still change nothing.
    c.click(60, 60);
    c.click(300, 300);
    EXPECT_EQ(c.doc.labels[0].text, "X");
    EXPECT_EQ(c.doc.structures[0].type, ObjectType::Arrow);
}

// Eraser

TEST(Eraser, OnTheBondOfATwoAtomMoleculeRemovesEverything) {
    ToolCanvas c;
    addAtom(c.doc, 100, 100);
    addAtom(c.doc, 140, 100);
    addPlainBond(c.doc, 0, 1);
    c.tool = Tool::Eraser;
    // The click removes the bond in the middle. Both atoms then have no bond left and go with it,
    // so the drawing ends empty.
    c.click(120, 100);
    EXPECT_TRUE(isEmpty(c.doc));
    EXPECT_EQ(c.change, Change::Erase);
    EXPECT_FALSE(c.state.hover.overObject);
    EXPECT_EQ(c.overlayMode, Overlay::Suppressed);
    for (const int32_t id : {cmd::Copy, cmd::Cut, cmd::DeselectAll}) {
        // The entry must exist before it is read: indexing a map with a missing id would insert
        // false, and the next check would pass although the command was never disabled.
        ASSERT_TRUE(c.host.commands.contains(id));
        EXPECT_FALSE(c.host.commands[id]);
    }
}

TEST(Eraser, OnOneAtomOfATwoAtomMoleculeTakesTheOtherToo) {
    ToolCanvas c;
    addAtom(c.doc, 100, 100);
    addAtom(c.doc, 140, 100);
    addPlainBond(c.doc, 0, 1);
    addAtom(c.doc, 300, 300);
    addAtom(c.doc, 340, 300);
    addPlainBond(c.doc, 2, 3);
    c.tool = Tool::Eraser;
    c.click(140, 100);
    ASSERT_EQ(c.doc.atomCount, 2);
    EXPECT_EQ(c.doc.bondCount, 1);
    // The remaining pair is looked up by position, because indices may change when entries are
    // deleted.
    EXPECT_GE(atomAt(c.doc, 300, 300), 0);
    EXPECT_EQ(c.change, Change::Erase);
    expectConsistent(c.doc);
}

TEST(Eraser, OnAnAromaticRingBondRemovesTheCircleAndLeavesSingleBonds) {
    ToolCanvas c;
    c.tool = Tool::BenzeneType2;
    c.click(200, 200);
    ASSERT_EQ(c.doc.structureCount, 1);
    ASSERT_EQ(c.doc.structures[0].type, ObjectType::BenzeneCircle);
    c.tool = Tool::Eraser;
    // Vertex 1 is at (221.65, 212.5), so the middle of this edge is about (210.8, 206.3).
    c.click(210, 206); // the middle of the edge from the anchor to vertex 1
    EXPECT_EQ(c.doc.structureCount, 0);
    EXPECT_EQ(c.doc.atomCount, 6);
    ASSERT_EQ(c.doc.bondCount, 5);
    // The five bonds left were of type 4 and must become single, since the ring is no longer
    // closed. Only the type may change: width 2 and green 20 show that they keep the look they
    // were drawn with.
    for (int32_t k = 0; k < c.doc.bondCount; ++k) {
        const Bond& b = c.doc.bonds[at(k)];
        EXPECT_EQ(b.type, 1);
        EXPECT_EQ(b.typeex, 0);
        EXPECT_EQ(b.width, 2.0f);
        EXPECT_EQ(b.colorg, 20);
    }
    // Atoms refer to their ring by index. With the circle gone that reference has to be cleared,
    // or it would name an entry that no longer exists.
    for (int32_t a = 0; a < c.doc.atomCount; ++a)
        EXPECT_EQ(c.doc.atoms[at(a)].structure, -1);
    expectConsistent(c.doc);
}

TEST(Eraser, OnEmptyPaperDeletesTheSelectionOrNothing) {
    ToolCanvas c;
    addAtom(c.doc, 100, 100);
    addAtom(c.doc, 140, 100);
    addPlainBond(c.doc, 0, 1);
    addAtom(c.doc, 300, 300);
    addAtom(c.doc, 340, 300);
    addPlainBond(c.doc, 2, 3);
    addLabel(c.doc, 500, 500, 540, 514);
    c.tool = Tool::Eraser;
    c.click(700, 700);
    EXPECT_EQ(c.doc.atomCount, 4);
    EXPECT_EQ(c.doc.bondCount, 2);
    EXPECT_EQ(c.doc.labelCount, 1);

    // Of the second pair just one atom is selected. Its partner loses its sole bond and goes too,
    // so four atoms become two. The flags are set by hand here, so selection.exists has to be set
    // as well.
    c.doc.atoms[2].selected = true;
    c.doc.labels[0].selected = true;
    c.state.selection.exists = true;
    c.click(700, 700);
    EXPECT_EQ(c.doc.atomCount, 2);
    EXPECT_EQ(c.doc.labelCount, 0);
    EXPECT_GE(atomAt(c.doc, 100, 100), 0);
    EXPECT_FALSE(c.state.selection.exists);
    EXPECT_EQ(c.change, Change::Erase);
    expectConsistent(c.doc);
}

TEST(DeleteSelection, LeavesTheLabelOfADeletedAtomAsAFreeLabel) {
    Canvas c;
    Document& doc = c.doc;
    addAtom(doc, 100, 100, Element::O);
    addAtom(doc, 125, 100);
    addPlainBond(doc, 0, 1);
    addAtom(doc, 300, 100);
    addAtom(doc, 325, 100);
    addPlainBond(doc, 2, 3);
    // Belongs to atom 0 but is not itself selected. Deleting the atom must keep the label, with
    // its atom index set to -1 and its alignment reset to 0, so that it does not point at another
    // atom that takes over index 0.
    addLabel(doc, 94, 94, 110, 106, 0);
    doc.labels[0].align = 1;
    doc.atoms[0].selected = true;
    HoverTarget& hover = c.state.hover;
    hover.overObject = true;
    Selection& selection = c.state.selection;
    selection.exists = true;
    // deleteSelection works on the drawing, the hover target and the selection; its result then
    // goes through apply, after which the change, the overlay mode and the single repaint can be
    // checked on the canvas.
    c.apply(deleteSelection(doc, hover, selection));
    EXPECT_EQ(doc.atomCount, 2);
    ASSERT_EQ(doc.labelCount, 1);
    EXPECT_EQ(doc.labels[0].atom, -1);
    EXPECT_EQ(doc.labels[0].align, 0);
    EXPECT_EQ(c.change, Change::Delete);
    EXPECT_FALSE(hover.overObject);
    EXPECT_FALSE(selection.exists);
    EXPECT_EQ(c.overlayMode, Overlay::Suppressed);
    EXPECT_EQ(c.host.invalidations, 1);
    expectConsistent(doc);
}

TEST(DeleteSelection, OfManySelectedEntriesLeavesOnlyTheOthers) {
    Document doc;
    for (int32_t i = 0; i < 12; ++i)
        addStructure(doc, ObjectType::Plus, float(i * 30), 10);
    for (int32_t i = 0; i < 12; ++i)
        addLabel(doc, float(i * 30), 50, float(i * 30 + 10), 60);
    for (int32_t i = 0; i < 12; ++i) {
        // Structures 1, 4, 7 and 10 stay and labels 0, 4 and 8 stay, so the deleted entries
        // include runs of neighbours and the last entry of both tables. x2 and bottom carry the
        // original index, which tells afterwards which entries survived wherever they now stand.
        doc.structures[at(i)].selected = i % 3 != 1;
        doc.labels[at(i)].selected = i % 4 != 0;
        doc.structures[at(i)].x2 = float(i);
        doc.labels[at(i)].bottom = float(i);
    }
    HoverTarget hover;
    Selection selection;
    (void)deleteSelection(doc, hover, selection);
    ASSERT_EQ(doc.structureCount, 4);
    ASSERT_EQ(doc.labelCount, 3);
    for (int32_t s = 0; s < doc.structureCount; ++s)
        EXPECT_EQ(int32_t(doc.structures[at(s)].x2) % 3, 1);
    for (int32_t l = 0; l < doc.labelCount; ++l)
        EXPECT_EQ(int32_t(doc.labels[at(l)].bottom) % 4, 0);
}

// Label tool

struct LabelToolCase {
    // Becomes the last part of the test name, so it must be unique in the list and hold only
    // letters, digits or underscores.
    const char* name;
    int32_t x, y;
    LabelDialogRequest request;
};

class LabelTool : public testing::TestWithParam<LabelToolCase> {};

TEST_P(LabelTool, OpensTheDialogForWhatIsUnderThePointer) {
    const LabelToolCase& lc = GetParam();
    ToolCanvas c;
    addAtom(c.doc, 100.7f, 100.2f);
    addAtom(c.doc, 160, 100);
    addPlainBond(c.doc, 0, 1);
    addAtom(c.doc, 300, 300, Element::O);
    addLabel(c.doc, 293.6f, 294.5f, 310, 306, 2);
    addStructure(c.doc, ObjectType::Arrow, 400, 400, 500, 400);
    c.tool = Tool::Label;
    c.move(lc.x, lc.y);
    c.press(lc.x, lc.y);
    // The press is finished once the dialog has been asked for; it must not stay open as a drag.
    EXPECT_FALSE(c.state.tools.dragging);
    ASSERT_EQ(c.dialogs.size(), 1u);
    EXPECT_EQ(c.dialogs[0], lc.request);
}

// On an atom the dialog opens 4 left of and 8 above the atom, with fractions dropped: (100.7,
// 100.2) gives (96, 92). On a label it opens at the top left corner, (293.6, 294.5) giving (293,
// 294), and edits label 0 although the press is also on its atom. Elsewhere it opens at the press
// itself, with -1 for both label and atom.
INSTANTIATE_TEST_SUITE_P(
    Targets, LabelTool,
    testing::Values(LabelToolCase{"atom", 101, 101, {96, 92, LabelDialogMode::New, -1, 0}},
                    LabelToolCase{"bond", 130, 100, {130, 100, LabelDialogMode::New, -1, -1}},
                    LabelToolCase{"label", 300, 300, {293, 294, LabelDialogMode::Edit, 0, -1}},
                    LabelToolCase{"structure", 400, 400, {400, 400, LabelDialogMode::New, -1, -1}},
                    LabelToolCase{"paper", 600, 700, {600, 700, LabelDialogMode::New, -1, -1}}),
    [](const testing::TestParamInfo<LabelToolCase>& info) { return info.param.name; });

} // namespace
} // namespace kestro
