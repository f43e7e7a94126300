// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/canvas/keyboard.h"

#include "canvas_harness.h"
#include "core/canvas/view_state.h"
#include "core/commands.h"
#include "core/model/atom_labels.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>

namespace kestro {
namespace {

using test::addAtom;
using test::addLabel;
using test::addPlainBond;
using test::addStructure;
using test::at;
using test::Canvas;
using test::expectConsistent;

// A canvas with a view, set up for key tests. It starts with the ChangeType tool, because element,
// bond order and reverse keys do nothing with the other tools tried below.
struct KeyCanvas : Canvas {
    ViewState view;
    KeyCanvas() {
        tool = Tool::ChangeType;
        view.viewHeight = 800;
    }
    void key(int32_t virtualKey) {
        // The context is made anew for each key, so that a tool or setting changed between two
        // keys reaches handleKey.
        EditContext ctx = context();
        apply(handleKey(ctx, state, view, virtualKey));
    }
};

/// A single bond from carbon 0 at (100, 100) to carbon 1 at (140, 100), with the pointer at
/// (hoverX, 100).
void twoCarbons(KeyCanvas& c, int32_t hoverX) {
    // The objects must exist before the pointer moves, since keys act on what the last move found.
    // hoverX = 120 points at the bond, 140 at carbon 1, and 0 at nothing.
    addAtom(c.doc, 100, 100);
    addAtom(c.doc, 140, 100);
    addPlainBond(c.doc, 0, 1);
    c.move(hoverX, 100);
}

// A negative index means that the atom has no label. This gives nullopt, which stays distinct from
// a label with empty text.
std::optional<std::string> labelOf(const Document& doc, int32_t atom) {
    const int32_t l = doc.atoms[at(atom)].label;
    if (l < 0) return std::nullopt;
    return doc.labels[at(l)].text;
}

// Scrolling

struct ScrollCase {
    // The key, the scroll position before it, the height of the view and the position expected
    // after it.
    int32_t key, from, viewHeight, to;
};

class ScrollKey : public testing::TestWithParam<ScrollCase> {};

TEST_P(ScrollKey, MovesThePageALineWithinItsLimitsAndShowsTheOverlay) {
    const ScrollCase sc = GetParam();
    KeyCanvas c;
    c.tool = Tool::Select;
    c.view.scrollY = sc.from;
    c.view.viewHeight = sc.viewHeight;
    // Starting from Suppressed makes the change to Shown visible.
    c.overlayMode = Overlay::Suppressed;
    c.key(sc.key);
    EXPECT_EQ(c.view.scrollY, sc.to);
    EXPECT_EQ(c.view.scrollX, 0);
    EXPECT_EQ(c.overlayMode, Overlay::Shown);
    // One repaint is expected in every row, also where the position is already at its limit and
    // does not move.
    EXPECT_EQ(c.host.invalidations, 1);
}

// A key moves by 10 and the result is kept between 0 and the page height less the view height.
// From 365, down would give 375 but stops at 369; from 5, up stops at 0. With a view of 1200 the
// page of 1169 fits, so the upper limit is 0 and not -31.
INSTANTIATE_TEST_SUITE_P(Keys, ScrollKey,
                         testing::Values(ScrollCase{vk::up, 0, 800, 0}, // the top stays at 0
                                         ScrollCase{vk::up, 25, 800, 15},
                                         ScrollCase{vk::up, 5, 800, 0},
                                         ScrollCase{vk::down, 0, 800, 10},
                                         ScrollCase{vk::down, 365, 800, 369}, // 1169 - 800
                                         ScrollCase{vk::down, 369, 800, 369},
                                         ScrollCase{vk::down, 0, 1200, 0})); // page fits

// Keys that do nothing

class IdleKey : public testing::TestWithParam<int32_t> {};

TEST_P(IdleKey, ChangesNothingOverABondOrAnAtom) {
    // x = 120 points at the bond and 140 at an atom, so a key that worked on only one of them
    // would still be caught.
    for (const int32_t hoverX : {120, 140}) {
        KeyCanvas c;
        twoCarbons(c, hoverX);
        c.view.scrollY = 100;
        c.overlayMode = Overlay::Gesture;
        // Counted after the setup, because the pointer move may have asked for repaints of its
        // own.
        const int invalidations = c.host.invalidations;
        c.key(GetParam());
        EXPECT_EQ(c.view.scrollY, 100);
        EXPECT_EQ(c.view.scrollX, 0);
        EXPECT_EQ(c.overlayMode, Overlay::Gesture);
        EXPECT_EQ(c.host.invalidations, invalidations);
        ASSERT_EQ(c.doc.bondCount, 1);
        EXPECT_EQ(c.doc.bonds[0].type, 1);
        EXPECT_EQ(c.doc.bonds[0].start, 0);
        EXPECT_EQ(c.doc.atoms[1].type, Element::C);
        EXPECT_EQ(c.doc.labelCount, 0);
    }
}

// The digits of the number pad are not bond order keys: numpad0 + 2 does nothing, while '2' does.
// '0' and '5' lie just outside the orders 1 to 4.
INSTANTIATE_TEST_SUITE_P(Keys, IdleKey,
                         testing::Values(vk::left, vk::right, vk::pageUp, vk::pageDown, vk::home,
                                         vk::end, vk::numpad0 + 2, '0', '5', 'A', 'H', 'I', 'X',
                                         0));

// Element keys

struct ElementCase {
    // Keys pressed one after the other on the same atom, then the element and label it must end
    // with. No label is expected for carbon.
    std::string keys;
    int32_t type;
    std::optional<std::string> label;
};

class ElementKeys : public testing::TestWithParam<ElementCase> {};

TEST_P(ElementKeys, SetTheElementOfThePointedAtomWithItsLabel) {
    const ElementCase ec = GetParam();
    KeyCanvas c;
    twoCarbons(c, 140);
    // The pointer is not moved between keys, so the atom stays the target even after the first key
    // has given it a label.
    for (const char k : ec.keys)
        c.key(k);
    EXPECT_EQ(c.doc.atoms[1].type, ec.type) << ec.keys;
    // Hydrogens fill what the one single bond leaves free: nitrogen gets 3 - 1 = 2 and reads NH2,
    // oxygen gets 2 - 1 = 1 and reads OH. Sulfur and the halogens show the bare symbol.
    EXPECT_EQ(labelOf(c.doc, 1), ec.label) << ec.keys;
    EXPECT_EQ(c.doc.atoms[0].type, Element::C);
    EXPECT_EQ(c.overlayMode, Overlay::Suppressed);
    // At least one repaint for each key, also for one that leaves the element as it was, like C on
    // carbon.
    EXPECT_GE(c.host.invalidations, static_cast<int>(ec.keys.size()));
    EXPECT_EQ(c.change, Change::Element);
    expectConsistent(c.doc);
}

// Going through carbon is what makes chlorine possible again: in "OCL" the C takes the oxygen away
// first, while in "OL" the L finds oxygen and leaves it.
INSTANTIATE_TEST_SUITE_P(
    Keys, ElementKeys,
    testing::Values(ElementCase{"N", Element::N, "NH2"}, ElementCase{"O", Element::O, "OH"},
                    ElementCase{"S", Element::S, "S"}, ElementCase{"F", Element::F, "F"},
                    ElementCase{"L", Element::Cl, "Cl"}, ElementCase{"B", Element::Br, "Br"},
                    ElementCase{"C", Element::C, std::nullopt},
                    ElementCase{"NC", Element::C, std::nullopt},
                    ElementCase{"ON", Element::N, "NH2"},
                    ElementCase{"OL", Element::O, "OH"}, // chlorine only from carbon
                    ElementCase{"OCL", Element::Cl, "Cl"}));

TEST(ElementKeys, OnTheLabelOfAnAtomSetItsElementChlorineFromAnyElement) {
    KeyCanvas c;
    twoCarbons(c, 0);
    // The label is made while the pointer is away, so that the move below finds the label and not
    // the bare atom. Through the label, L turns oxygen into chlorine, which it does not do when
    // the atom itself is pointed at.
    setAtomElement(c.measure, c.doc, labelDefaults(c.settings, c.color), 1, Element::O);
    c.move(140, 100);
    ASSERT_EQ(c.state.hover.kind, HoverKind::Label);
    c.key('L');
    EXPECT_EQ(c.doc.atoms[1].type, Element::Cl);
    EXPECT_EQ(labelOf(c.doc, 1), "Cl");
    c.key('N');
    EXPECT_EQ(c.doc.atoms[1].type, Element::N);
    EXPECT_EQ(labelOf(c.doc, 1), "NH2");
    expectConsistent(c.doc);
}

TEST(ElementKeys, LeaveBondsFreeLabelsAndStructuresAloneButRepaint) {
    KeyCanvas c;
    twoCarbons(c, 0);
    addLabel(c.doc, 50, 200, 90, 214);
    addStructure(c.doc, ObjectType::Arrow, 300, 300, 400, 300);
    // One point on the bond, one within the free label and one at the start of the arrow.
    for (const auto& [x, y] : {std::pair{120, 100}, std::pair{60, 205}, std::pair{300, 300}}) {
        c.move(0, 0); // a miss first, so that every kind is tested again
        c.move(x, y);
        ASSERT_TRUE(c.state.hover.overObject);
        c.overlayMode = Overlay::Shown;
        const int invalidations = c.host.invalidations;
        c.key('N');
        EXPECT_EQ(c.overlayMode, Overlay::Suppressed);
        // Exactly one more repaint, and the overlay is suppressed, although nothing in the
        // document changes. Over empty space the same key does neither.
        EXPECT_EQ(c.host.invalidations, invalidations + 1);
    }
    EXPECT_EQ(c.doc.atoms[0].type, Element::C);
    EXPECT_EQ(c.doc.atoms[1].type, Element::C);
    EXPECT_EQ(c.doc.labels[0].text, "X");
    EXPECT_EQ(c.doc.labelCount, 1);
    EXPECT_EQ(c.doc.structures[0].type, ObjectType::Arrow);
}

TEST(ElementKeys, WorkOnlyWithTheChangeTypeToolAndOverAnObject) {
    for (const Tool tool : {Tool::Select, Tool::SingleBond, Tool::Eraser, Tool::Label,
                            Tool::Position, Tool::Reserved}) {
        KeyCanvas c;
        c.tool = tool;
        twoCarbons(c, 140);
        // One key of each kind: an element, a bond order and the reversal.
        for (const int32_t k : {'N', '2', 'D'})
            c.key(k);
        EXPECT_EQ(c.doc.atoms[1].type, Element::C) << toolNumber(tool);
        EXPECT_EQ(c.doc.labelCount, 0) << toolNumber(tool);
    }
    KeyCanvas c;
    twoCarbons(c, 140);
    // The tool is right this time, but the pointer has left the atom. Without an object under it
    // the key is ignored completely, overlay and repaint included.
    c.move(0, 0);
    c.overlayMode = Overlay::Shown;
    const int invalidations = c.host.invalidations;
    c.key('N');
    EXPECT_EQ(c.doc.atoms[1].type, Element::C);
    EXPECT_EQ(c.overlayMode, Overlay::Shown);
    EXPECT_EQ(c.host.invalidations, invalidations);
}

// Bond keys

struct OrderCase {
    // The order key, the bond type expected from it and the label that the nitrogen at its end
    // must then have.
    int32_t key, type;
    std::optional<std::string> nitrogenLabel;
};

class BondOrderKey : public testing::TestWithParam<OrderCase> {};

TEST_P(BondOrderKey, ReplacesThePointedBondByAPlainOneAtTheEndOfTheTable) {
    const OrderCase oc = GetParam();
    KeyCanvas c;
    addAtom(c.doc, 100, 100);
    addAtom(c.doc, 140, 100, Element::N);
    addAtom(c.doc, 100, 200);
    addAtom(c.doc, 140, 200);
    // Room is made in the tables before addBond is called directly, and its result is checked
    // because it can refuse.
    ensureHeadroom(c.doc);
    // A wedge drawn from the nitrogen, the higher index of the pair.
    ASSERT_TRUE(addBond(c.doc, 1, 0, 1, 1, 2.5f, 0.75f, 10, 20, 30));
    addPlainBond(c.doc, 2, 3);
    // The atom was added as nitrogen without a label. Setting the element again makes the label,
    // so the key has an NH2 to rewrite.
    setAtomElement(c.measure, c.doc, labelDefaults(c.settings, c.color), 1, Element::N);
    ASSERT_EQ(labelOf(c.doc, 1), "NH2");
    c.move(120, 100);
    ASSERT_EQ(c.state.hover.kind, HoverKind::Bond);
    c.key(oc.key);
    // The bond is removed and added again, so the count stays 2 but the places change: the bond
    // between atoms 2 and 3 is now first and the new one last. An index held across the key would
    // point at the wrong bond.
    ASSERT_EQ(c.doc.bondCount, 2);
    EXPECT_EQ(c.doc.bonds[0].start, 2); // the other bond moved into the hole
    const Bond& b = c.doc.bonds[1];
    EXPECT_EQ(b.start, 1);
    EXPECT_EQ(b.end, 0);
    EXPECT_EQ(b.type, oc.type);
    // Only the drawing variant is reset, which turns the wedge into a plain bond. Direction,
    // width, rate and colour come from the old bond.
    EXPECT_EQ(b.typeex, 0);
    EXPECT_FLOAT_EQ(b.width, 2.5f);
    EXPECT_FLOAT_EQ(b.rate, 0.75f);
    EXPECT_EQ(b.colorr, 10);
    EXPECT_EQ(b.colorg, 20);
    EXPECT_EQ(b.colorb, 30);
    // The label follows the new order: a double bond leaves 3 - 2 = 1 hydrogen, so NH, and a
    // triple bond none, so N.
    EXPECT_EQ(labelOf(c.doc, 1), oc.nitrogenLabel);
    EXPECT_EQ(labelOf(c.doc, 0), std::nullopt);
    EXPECT_EQ(c.overlayMode, Overlay::Suppressed);
    EXPECT_GE(c.host.invalidations, 1);
    expectConsistent(c.doc);
}

// An aromatic bond has no hydrogen rule, so the label keeps its text.
INSTANTIATE_TEST_SUITE_P(Keys, BondOrderKey,
                         testing::Values(OrderCase{'1', 1, "NH2"}, OrderCase{'2', 2, "NH"},
                                         OrderCase{'3', 3, "N"}, OrderCase{'4', 4, "NH2"}));

// Unlike an element key over a bond, a bond key over an atom does not even touch the overlay.
TEST(BondKeys, OverAnAtomDoNothing) {
    KeyCanvas c;
    twoCarbons(c, 140);
    c.overlayMode = Overlay::Shown;
    for (const int32_t k : {'2', 'D'})
        c.key(k);
    EXPECT_EQ(c.doc.bonds[0].type, 1);
    EXPECT_EQ(c.doc.bonds[0].start, 0);
    EXPECT_EQ(c.overlayMode, Overlay::Shown);
}

TEST(BondKeys, DReversesTheBondSoAWedgeFlips) {
    KeyCanvas c;
    addAtom(c.doc, 100, 100);
    addAtom(c.doc, 140, 100);
    ensureHeadroom(c.doc);
    ASSERT_TRUE(addBond(c.doc, 0, 1, 1, 1, 1.3f, 1.0f, 0, 0, 0));
    c.move(120, 100);
    // Start and end change places while typeex stays 1. The wedge is drawn from the start, so it
    // now points the other way.
    c.key('D');
    EXPECT_EQ(c.doc.bonds[0].start, 1);
    EXPECT_EQ(c.doc.bonds[0].end, 0);
    EXPECT_EQ(c.doc.bonds[0].typeex, 1);
    EXPECT_EQ(c.overlayMode, Overlay::Suppressed);
    // A second D without a pointer move works on the same bond, so the hover is still valid after
    // the first, and the direction returns to 0 to 1.
    c.key('D');
    EXPECT_EQ(c.doc.bonds[0].start, 0);
    expectConsistent(c.doc);
}

// Delete

struct DeleteCase {
    // A name for the failure output, the point to delete at, and how many objects of each kind
    // must remain.
    const char* name;
    int32_t x, y;
    int32_t atoms, bonds, structures, labels;
};

class DeleteKey : public testing::TestWithParam<DeleteCase> {};

/// A two-atom molecule at (100, 100)-(140, 100), a chain (100, 300)-(140, 300)-(180, 300), an
/// arrow from (300, 300) and a selected free label at (50, 200).
TEST_P(DeleteKey, RemovesThePointedObjectOrTheSelectionWithEveryTool) {
    const DeleteCase dc = GetParam();
    // Delete does not depend on the tool, unlike the element and bond keys, so the same drawing is
    // built for each one.
    for (const Tool tool : {Tool::Select, Tool::ChangeType, Tool::Eraser, Tool::Label}) {
        KeyCanvas c;
        c.tool = tool;
        addAtom(c.doc, 100, 100);
        addAtom(c.doc, 140, 100);
        addPlainBond(c.doc, 0, 1);
        addAtom(c.doc, 100, 300);
        addAtom(c.doc, 140, 300);
        addAtom(c.doc, 180, 300);
        addPlainBond(c.doc, 2, 3);
        addPlainBond(c.doc, 3, 4);
        addStructure(c.doc, ObjectType::Arrow, 300, 300, 400, 300);
        addLabel(c.doc, 50, 200, 90, 214);
        // A selection is recorded twice, as a flag on the object and as a mark in the canvas
        // state. Both are set here and both must be gone after the key.
        c.doc.labels[0].selected = true;
        c.state.selection.exists = true;
        c.move(dc.x, dc.y);
        c.key(vk::del);
        // The drawing starts with 5 atoms and 3 bonds. Atoms left without a bond go as well:
        // deleting atom 1, or the bond of the pair, removes both carbons and leaves 3 and 2.
        // Deleting the bond at (120, 300) frees atom 2, while atom 3 stays on its other bond,
        // leaving 4 and 2.
        EXPECT_EQ(c.doc.atomCount, dc.atoms) << dc.name << toolNumber(tool);
        EXPECT_EQ(c.doc.bondCount, dc.bonds) << dc.name << toolNumber(tool);
        EXPECT_EQ(c.doc.structureCount, dc.structures) << dc.name << toolNumber(tool);
        EXPECT_EQ(c.doc.labelCount, dc.labels) << dc.name << toolNumber(tool);
        for (int32_t i = 0; i < c.doc.atomCount; ++i)
            EXPECT_FALSE(c.doc.atoms[at(i)].selected);
        for (int32_t l = 0; l < c.doc.labelCount; ++l)
            EXPECT_FALSE(c.doc.labels[at(l)].selected);
        EXPECT_FALSE(c.state.selection.exists);
        // The pointed object may no longer exist, so a hover kept here could make the next key use
        // a stale index.
        EXPECT_FALSE(c.state.hover.overObject);
        EXPECT_EQ(c.change, Change::Delete);
        EXPECT_EQ(c.overlayMode, Overlay::Suppressed);
        for (const int32_t id : {cmd::Copy, cmd::Cut, cmd::DeselectAll}) {
            // Presence is checked first, because reading a missing id with [] would create a false
            // entry and pass.
            ASSERT_TRUE(c.host.commands.contains(id));
            EXPECT_FALSE(c.host.commands[id]);
        }
        expectConsistent(c.doc);
    }
}

// Whatever is pointed, the selected label goes too.
INSTANTIATE_TEST_SUITE_P(Keys, DeleteKey,
                         testing::Values(DeleteCase{"nothing", 600, 600, 5, 3, 1, 0},
                                         DeleteCase{"atom", 140, 100, 3, 2, 1, 0},
                                         DeleteCase{"bond of a two-atom molecule", 120, 100, 3, 2,
                                                    1, 0},
                                         DeleteCase{"bond to a chain", 120, 300, 4, 2, 1, 0},
                                         DeleteCase{"structure", 300, 300, 5, 3, 0, 0},
                                         DeleteCase{"label", 60, 205, 5, 3, 1, 0}));

TEST(DeleteKey, OverARingAtomTakesTheRingsCircle) {
    KeyCanvas c;
    c.tool = Tool::BenzeneType2;
    // One click places a whole ring: six atoms and the circle, which is stored as a structure.
    c.click(200, 200);
    ASSERT_EQ(c.doc.structureCount, 1);
    ASSERT_EQ(c.doc.atomCount, 6);
    c.move(200, 200);
    c.key(vk::del);
    EXPECT_EQ(c.doc.structureCount, 0);
    EXPECT_EQ(c.doc.atomCount, 5);
    // The atom under the pointer takes its two ring bonds with it, 6 - 2 = 4. Without the circle
    // the rest is a plain chain, so these bonds must all be single.
    ASSERT_EQ(c.doc.bondCount, 4);
    for (int32_t k = 0; k < c.doc.bondCount; ++k)
        EXPECT_EQ(c.doc.bonds[at(k)].type, 1);
    expectConsistent(c.doc);
}

TEST(DeleteKey, OfTheLastObjectIsADeleteStep) {
    KeyCanvas c;
    // The pointer is on the only bond. Deleting it leaves both carbons without a bond, so they go
    // too and the document ends up empty.
    twoCarbons(c, 120);
    c.key(vk::del);
    EXPECT_TRUE(isEmpty(c.doc));
    // Emptying the document this way still counts as a deletion and not as some other kind of
    // change.
    EXPECT_EQ(c.change, Change::Delete);
}

} // namespace
} // namespace kestro
