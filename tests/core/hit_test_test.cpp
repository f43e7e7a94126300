// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/canvas/hit_test.h"

#include "canvas_harness.h"
#include "core/canvas/hover.h"
#include "support/fixtures.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace kestro {
namespace {

using test::addAtom;
using test::addLabel;
using test::addPlainBond;
using test::addStructure;
using test::at;

// Checks what the pointer finds in a drawing and what follows from it: the name shown in the
// status line, the decision to repaint, the atom taken by a press, and two operations on bonds.
// Hover keeps one target and one fake host over a series of moves, so each at() starts from the
// hit flags and status text the last one left. Tests where such leftovers would matter move to an
// empty place first or take a new Hover, and the results therefore depend on the order of the
// calls.
struct Hover {
    HoverTarget target;
    test::FakeHost host;

    void at(const Document& doc, int32_t x, int32_t y, int32_t language = English) {
        updateHoverTarget(target, doc, x, y, language, host);
    }
    const std::string& status() const { return host.status[0]; }
};

// The pointer at (101, 101) is nearer to the carbon, 1 unit off on both axes, than to the
// nitrogen, 2 and 1 units off. The nitrogen still wins, so the order in the document decides and
// not the distance.
TEST(HoverTarget, OfTwoAtomsInRangeTheLaterWins) {
    Document doc;
    addAtom(doc, 100, 100);
    addAtom(doc, 103, 102, Element::N);
    Hover h;
    h.at(doc, 101, 101);
    EXPECT_EQ(h.target.kind, HoverKind::Atom);
    EXPECT_EQ(h.target.atom, 1);
    EXPECT_EQ(h.status(), "Nitrogen");
}

// An offset from the truncated atom position (200, 300) and whether a pointer there finds the
// atom.
struct WindowCase {
    int32_t dx, dy;
    bool hit;
};

class AtomWindow : public testing::TestWithParam<WindowCase> {};

// The limit holds for each axis by itself, so the window is a square: (-4, 4) hits although its
// straight distance is about 5.7, while 5 on one axis alone misses.
TEST_P(AtomWindow, IsStrictAtFiveUnits) {
    const WindowCase c = GetParam();
    Document doc;
    addAtom(doc, 200.7f, 300.2f); // truncated to (200, 300) before it meets the pointer
    Hover h;
    // The offsets also prove the truncation. Measured from 200.7 the pointer at x = 205 would be
    // only 4.3 away and would hit, but the case {5, 0} expects a miss.
    h.at(doc, 200 + c.dx, 300 + c.dy);
    EXPECT_EQ(h.target.kind, c.hit ? HoverKind::Atom : HoverKind::None);
    EXPECT_EQ(h.target.overObject, c.hit);
}

INSTANTIATE_TEST_SUITE_P(Units, AtomWindow,
                         testing::Values(WindowCase{4, 0, true}, WindowCase{-4, 4, true},
                                         WindowCase{5, 0, false}, WindowCase{-5, 0, false},
                                         WindowCase{0, 5, false}, WindowCase{0, -5, false}));

// The bond's middle is (130, 100), so the first pointer is 4 units off on both axes and the second
// is 15 off. Type 2 gives the name "Double bond".
TEST(HoverTarget, FindsABondOnlyNearItsMidpoint) {
    Document doc;
    addAtom(doc, 100, 100);
    addAtom(doc, 160, 100);
    addPlainBond(doc, 0, 1, 2);
    Hover h;
    h.at(doc, 134, 104);
    EXPECT_EQ(h.target.kind, HoverKind::Bond);
    // The ends come back as 1 and 0 although the bond was added from 0 to 1, so a caller must not
    // read the order of the arguments out of the target.
    EXPECT_EQ(h.target.bondFirst, 1);
    EXPECT_EQ(h.target.bondSecond, 0);
    EXPECT_EQ(h.status(), "Double bond");

    h.at(doc, 115, 100); // on the bond line, far from its middle and from both atoms
    EXPECT_EQ(h.target.kind, HoverKind::None);
    // A miss resets the bond's ends to -1 and empties the status text, so nothing of the earlier
    // find can be taken for a current one.
    EXPECT_EQ(h.target.bondFirst, -1);
    EXPECT_EQ(h.status(), "");
}

// Both end atoms are 20 units from the pointer, which leaves only the bond's middle at (120, 100)
// and the oxygen one unit from it as candidates.
TEST(HoverTarget, AnAtomFoundAfterABondReplacesIt) {
    Document doc;
    addAtom(doc, 100, 100);
    addAtom(doc, 140, 100);
    addPlainBond(doc, 0, 1);
    addAtom(doc, 121, 101, Element::O); // on the bond's middle
    Hover h;
    h.at(doc, 120, 100);
    EXPECT_EQ(h.target.kind, HoverKind::Atom);
    EXPECT_EQ(h.target.atom, 2);
    EXPECT_TRUE(h.target.bondHit); // taken on the way, then replaced
}

// The fifth argument of addLabel ties a label to an atom, and the last one selects between "Label"
// and "Formula". Both names stay English here even though Russian is asked for, unlike those of
// free labels.
TEST(HoverTarget, AnAtomWithALabelIsTheLabelNamedInEnglish) {
    Document doc;
    addAtom(doc, 100, 100, Element::O);
    addLabel(doc, 94, 94, 110, 106, 0, 0);
    addAtom(doc, 200, 100, Element::N);
    addLabel(doc, 194, 94, 214, 106, 1, 1);
    Hover h;
    h.at(doc, 100, 100, Russian);
    EXPECT_EQ(h.target.kind, HoverKind::Label);
    EXPECT_EQ(h.target.label, 0);
    EXPECT_TRUE(h.target.labelHit);
    EXPECT_FALSE(h.target.atomHit);
    EXPECT_EQ(h.status(), "Label");
    // No miss lies between the two moves, so this also shows that a labelHit left by one find does
    // not keep the next from reaching another atom's label.
    h.at(doc, 200, 100, Russian);
    EXPECT_EQ(h.target.label, 1);
    EXPECT_EQ(h.status(), "Formula");
}

// The value -1 marks a label as tied to no atom. Each find of a free label here comes right after
// a miss, so none of them starts with hit flags from an earlier object.
TEST(HoverTarget, AFreeLabelCountsOnlyWhenNothingElseIsHit) {
    Document doc;
    addLabel(doc, 50, 50, 90, 64, -1, 0);
    addLabel(doc, 300, 50, 340, 64, -1, 1);
    addAtom(doc, 52, 52);
    Hover h;
    // The point lies on the label's left edge and 2 units from the atom, so both could be taken
    // and the atom wins.
    h.at(doc, 50, 52);
    EXPECT_EQ(h.target.kind, HoverKind::Atom);
    h.at(doc, 200, 200); // a miss clears the hit flags
    h.at(doc, 90, 64);   // the box's corner belongs to it
    EXPECT_EQ(h.target.kind, HoverKind::Label);
    EXPECT_EQ(h.target.label, 0);
    EXPECT_EQ(h.status(), "Text");
    // One unit past the right edge at 90, where the box ends.
    h.at(doc, 91, 64);
    EXPECT_EQ(h.target.kind, HoverKind::None);
    h.at(doc, 300, 50, Russian);
    EXPECT_EQ(h.target.label, 1);
    EXPECT_EQ(h.status(), "Формула");
    h.at(doc, 200, 200);
    // Inside the first label's box but 8 units from the atom at (52, 52), so the atom cannot take
    // it this time.
    h.at(doc, 60, 60, Russian);
    EXPECT_EQ(h.status(), "Текст");
}

// A find leaves its flag set, and the next call reads it before it tests the later kinds. Going
// straight from an atom to a bond therefore takes two moves: the first finds nothing and clears
// the flag, the second finds the bond at its middle (100, 120).
TEST(HoverTarget, TheHitFlagsOfTheLastFindSkipTheNextKinds) {
    Document doc;
    addAtom(doc, 100, 100);
    addAtom(doc, 100, 140);
    addPlainBond(doc, 0, 1);
    Hover h;
    h.at(doc, 100, 100);
    ASSERT_TRUE(h.target.atomHit);
    h.at(doc, 100, 120); // the bond test is skipped: nothing is found and the flags go
    EXPECT_EQ(h.target.kind, HoverKind::None);
    EXPECT_FALSE(h.target.atomHit);
    h.at(doc, 100, 120);
    EXPECT_EQ(h.target.kind, HoverKind::Bond);
}

// The meaning of type follows kind: an atom's element, a bond's type, or the number handed to
// objectTypeOf. Empty names stand for objects that are found but have no text.
struct NameCase {
    int32_t kind; ///< 1 atom, 2 bond, 3 structure at its first point, 4 at its second
    int32_t type;
    const char *en, *ru;
};

class StatusText : public testing::TestWithParam<NameCase> {};

// Each kind is laid out so that the pointer at (100, 100) meets it: the atom lies there, the bond
// runs from x = 80 to 120 and has its middle there, and the structure has its first or second
// point there with the other at x = 40.
TEST_P(StatusText, NamesTheObjectInEitherLanguage) {
    const NameCase c = GetParam();
    Document doc;
    if (c.kind == 1) {
        addAtom(doc, 100, 100, c.type);
    } else if (c.kind == 2) {
        addAtom(doc, 80, 100);
        addAtom(doc, 120, 100);
        addPlainBond(doc, 0, 1, c.type);
    } else {
        addStructure(doc, objectTypeOf(c.type), c.kind == 3 ? 100 : 40, 100, c.kind == 3 ? 40 : 100,
                     100);
    }
    for (const auto& [language, text] : {std::pair<int32_t, const char*>{English, c.en},
                                         std::pair<int32_t, const char*>{Russian, c.ru}}) {
        // A new Hover for each language keeps the flags of the first find from influencing the
        // second.
        Hover h;
        // The old text makes the empty names meaningful: they pass only if the find really
        // overwrites the status with an empty string.
        h.host.status[0] = "before";
        h.at(doc, 100, 100, language);
        EXPECT_EQ(h.target.overObject, true);
        EXPECT_EQ(h.status(), text);
    }
}

// Types 12 and 24 are listed once for each point because their English text depends on the point,
// as in "Dashed rectangle" at the first and "Dashed Rectangle" at the second.
INSTANTIATE_TEST_SUITE_P(
    Names, StatusText,
    testing::Values(NameCase{1, 1, "Carbon", "Углерод"}, NameCase{1, 7, "Bromine", "Бром"},
                    NameCase{1, 9, "", ""}, NameCase{2, 1, "Single bond", "Одинарная связь"},
                    NameCase{2, 4, "Aromatic bond", "Ароматическая связь"},
                    NameCase{3, 5, "Plus", "Плюс"}, NameCase{3, 22, "Minus", "Минус"},
                    NameCase{3, 24, "Cricle", "Круг"}, NameCase{4, 24, "Circle", "Круг"},
                    NameCase{3, 12, "Dashed rectangle", "Прерывистый прямоугольник"},
                    NameCase{4, 12, "Dashed Rectangle", "Прерывистый прямоугольник"},
                    NameCase{4, 18, "Counterclockwise circle arrow",
                             "Круглая стрелка против часовой стрелки"},
                    NameCase{3, 30, "", ""}));

// A structure's ends reach further than an atom does: 7 units off on both axes still hits, 8 units
// off misses.
TEST(HoverTarget, StructureEndsSetWhichPointWasGrabbed) {
    Document doc;
    addStructure(doc, ObjectType::Arrow, 100, 100, 200, 100); // an arrow
    Hover h;
    h.at(doc, 107, 93);
    EXPECT_EQ(h.target.kind, HoverKind::Structure);
    EXPECT_TRUE(h.target.grabbedFirstPoint);
    EXPECT_EQ(h.status(), "Arrow");
    h.at(doc, 193, 107);
    EXPECT_FALSE(h.target.grabbedFirstPoint);
    h.at(doc, 208, 100);
    EXPECT_EQ(h.target.kind, HoverKind::None);

    // A marker text tells a status that was left alone from one that was cleared. The pointer is
    // then 3 and 4 units from the arrow's middle at (150, 100).
    h.host.status[0] = "kept";
    h.at(doc, 153, 96); // the middle takes the arrow but names nothing
    EXPECT_EQ(h.target.kind, HoverKind::Structure);
    EXPECT_FALSE(h.target.grabbedFirstPoint);
    EXPECT_EQ(h.status(), "kept");
}

// The largest float fits no int32_t, so converting it unchecked would be undefined, and adding two
// of them overflows to infinity. The bond's middle has x = 0, so for the pointers near the origin
// only its y keeps it out of reach.
TEST(HoverTarget, HugeCoordinatesStayFarFromEveryPointer) {
    Document doc;
    constexpr float huge = std::numeric_limits<float>::max();
    addAtom(doc, huge, huge);
    addAtom(doc, -huge, huge);
    addPlainBond(doc, 0, 1); // its middle is (0, huge)
    addStructure(doc, ObjectType::Arrow, -huge, -huge, huge, -huge);
    Hover h;
    for (const auto& [x, y] : {std::pair{0, 0}, std::pair{65535, 70000}, std::pair{-1, 1}}) {
        h.at(doc, x, y);
        EXPECT_EQ(h.target.kind, HoverKind::None) << x << "," << y;
    }
}

TEST(HoverRepaint, RepaintsOnEnteringChangingAndLeavingATarget) {
    Document doc;
    addAtom(doc, 100, 100);
    addAtom(doc, 200, 100);
    Hover h;
    Overlay mode = Overlay::Suppressed;
    // The decision comes before the new position is looked up, so it judges the target of the
    // previous move and every repaint is one step late. Swapping the two would shift all the
    // counts below.
    const auto step = [&](int32_t x, int32_t y) {
        const EditResult decided = hoverRepaintDecision(h.target);
        if (decided.overlay) mode = *decided.overlay;
        if (decided.repaint) h.host.invalidate();
        h.at(doc, x, y);
    };
    step(100, 100);
    EXPECT_EQ(h.host.invalidations, 0);
    step(101, 100); // decides on the atom found by the previous move
    EXPECT_EQ(h.host.invalidations, 1);
    EXPECT_EQ(mode, Overlay::Gesture);
    step(102, 100);
    EXPECT_EQ(h.host.invalidations, 1);
    // Resetting the mode lets the later check tell a newly set Gesture from the one left by the
    // first atom.
    mode = Overlay::Suppressed;
    step(200, 100);
    // The pointer has just reached the second atom, but this step still decided on the first,
    // which was already repainted.
    EXPECT_EQ(h.host.invalidations, 1);
    step(300, 300); // now the other atom
    EXPECT_EQ(h.host.invalidations, 2);
    EXPECT_EQ(mode, Overlay::Gesture);
    mode = Overlay::Suppressed;
    step(300, 300); // left every object
    // Leaving repaints once more so that the old highlight can go, but it does not switch the
    // overlay to Gesture. The step after it repaints nothing.
    EXPECT_EQ(h.host.invalidations, 3);
    EXPECT_EQ(mode, Overlay::Suppressed);
    step(300, 300);
    EXPECT_EQ(h.host.invalidations, 3);
}

// At x = 103 both atoms are in range and the later is taken. At 97 only the first is, and its
// stored 100.5 comes back unrounded. At 96 a press finds nothing, while hovering there still finds
// atom 0.
TEST(PressAtom, IsOneUnitNarrowerThanTheHoverWindow) {
    Document doc;
    addAtom(doc, 100.5f, 100.5f);
    addAtom(doc, 102, 100);
    const PressAtom later = findPressAtom(doc, 103, 100);
    EXPECT_TRUE(later.found);
    EXPECT_EQ(later.x, 102.0f);
    const PressAtom first = findPressAtom(doc, 97, 97);
    EXPECT_TRUE(first.found);
    EXPECT_EQ(first.x, 100.5f);
    EXPECT_FALSE(findPressAtom(doc, 96, 100).found);

    Hover h;
    h.at(doc, 96, 100);
    EXPECT_EQ(h.target.atom, 0);
}

TEST(BondOperations, ReverseSwapsTheEndsAndTypeexReadsTheBond) {
    Document doc;
    addAtom(doc, 0, 0);
    addAtom(doc, 10, 0);
    addAtom(doc, 20, 0);
    ensureHeadroom(doc);
    ASSERT_TRUE(addBond(doc, 0, 1, 1, 2, 1.3f, 1.0f, 0, 0, 0));
    // The ends are given against the stored order, which shows that the bond is found from either
    // side. Its index in the neighbour list stays valid after the swap.
    reverseBond(doc, 1, 0);
    EXPECT_EQ(doc.bonds[0].start, 1);
    EXPECT_EQ(doc.bonds[0].end, 0);
    EXPECT_EQ(doc.neighbours[0].front().bond, 0);
    EXPECT_EQ(bondTypeex(doc, 0, 1), 2);
    // Atoms 1 and 2 share no bond: reading the value gives 0, and reversing below leaves the
    // document consistent with its one bond.
    EXPECT_EQ(bondTypeex(doc, 1, 2), 0);
    reverseBond(doc, 1, 2);
    EXPECT_EQ(doc.bondCount, 1);
    test::expectConsistent(doc);
}

} // namespace
} // namespace kestro
