// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/canvas/selection.h"

#include "canvas_harness.h"
#include "core/canvas/view_state.h"
#include "core/commands.h"
#include "core/model/label_metrics.h"
#include "core/model/selection_bounds.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace kestro::test {
namespace {

// Drives the select and position tools with simulated mouse gestures and checks what they leave in
// the drawing, the selection state and the host. A fixture builds a small drawing, a gesture such
// as click or drag runs on it, and the test then compares selected flags, coordinates, the
// selection box, command states and the overlay mode. Moves are measured from anchors stored in
// the document, so several tests also check that the anchors are taken again when a gesture ends.
// Select All and Deselect All are called directly and their results passed to apply.
constexpr ObjectType cyclohexane = ObjectType::Cyclohexane, arrow = ObjectType::Arrow;

/// A cyclohexane ring (atoms 0..5 round (200, 200), atom 3 labelled) and, far from it, a
/// two-atom chain (atoms 6 and 7).
struct Drawing : Canvas {
    // Indices into doc.structures and doc.labels, set by the constructor; the tests use them to
    // reach the ring and its label.
    int32_t ring = -1, label = -1;
    Drawing() {
        for (int32_t k = 0; k < 6; ++k) {
            // Steps of 60 degrees, starting at the top because y is subtracted: atom 0 is at (200,
            // 175), atom 1 near (221.7, 187.5) and atom 3 at (200, 225). The click and drag
            // positions in the tests depend on these places.
            const double a = k * std::numbers::pi / 3;
            addAtom(doc, float(200 + 25 * std::sin(a)), float(200 - 25 * std::cos(a)));
        }
        // The remainder closes the ring: k = 5 bonds atom 5 to atom 0.
        for (int32_t k = 0; k < 6; ++k)
            addPlainBond(doc, k, (k + 1) % 6);
        // Adding the structure does not link the atoms to it here; the loop below stores its index
        // in each of the six.
        ring = addStructure(doc, cyclohexane, 200, 200);
        for (int32_t k = 0; k < 6; ++k)
            doc.atoms[at(k)].structure = ring;
        const Atom& a3 = doc.atoms[3];
        // The box runs from (196, 217) to (212, 233), so it covers atom 3 at (200, 225), and the
        // last argument ties the label to that atom.
        label = addLabel(doc, a3.x - 4, a3.y - 8, a3.x + 12, a3.y + 8, 3);
        // The chain must be added after the ring, since the tests count on it having indices 6 and
        // 7.
        addAtom(doc, 500, 500);
        addAtom(doc, 525, 500);
        addPlainBond(doc, 6, 7);
    }
    // Indices come out in ascending order, so the result can be compared directly with a written
    // list.
    std::vector<int32_t> selectedAtoms() const {
        std::vector<int32_t> out;
        for (int32_t i = 0; i < doc.atomCount; ++i)
            if (doc.atoms[at(i)].selected) out.push_back(i);
        return out;
    }
    // The list comparison is exact, so this is also false when a chain atom is selected along with
    // the ring.
    bool ringSelected() const {
        return doc.structures[at(ring)].selected && doc.labels[at(label)].selected &&
               selectedAtoms() == std::vector<int32_t>{0, 1, 2, 3, 4, 5};
    }
};

// A command the host was never told about fails for both values of enabled. Passing false
// therefore proves that Copy, Cut and DeselectAll were explicitly switched off, not just left
// alone.
bool selectionCommandsAre(const CommandHost& host, bool enabled) {
    for (const int32_t id : {cmd::Copy, cmd::Cut, cmd::DeselectAll}) {
        const auto it = host.commands.find(id);
        if (it == host.commands.end() || it->second != enabled) return false;
    }
    return true;
}

struct ClickTarget {
    // Becomes the last part of the test's name, so it must be unique among the targets and hold
    // only letters, digits or underscores.
    const char* name;
    int32_t x, y;
};

class ClickSelects : public ::testing::TestWithParam<ClickTarget> {};

TEST_P(ClickSelects, TheWholeMoleculeWithItsLabelsAndRing) {
    Drawing c;
    // Each target touches one part of the molecule, yet the outcome must be the same: the ring
    // atoms, the label and the ring structure are selected, and the chain is not.
    const ClickTarget t = GetParam();
    c.click(t.x, t.y);
    EXPECT_TRUE(c.ringSelected());
    EXPECT_FALSE(c.doc.atoms[6].selected);
    EXPECT_TRUE(c.state.selection.exists);
    // The stored box must equal one computed afresh from the document, so it cannot be left over
    // from an earlier state.
    EXPECT_EQ(c.state.selection.box, selectionBounds(c.doc));
    EXPECT_TRUE(selectionCommandsAre(c.host, true));
    expectConsistent(c.doc);
}

INSTANTIATE_TEST_SUITE_P(Selection, ClickSelects,
                         ::testing::Values(ClickTarget{"RingAtom", 200, 175},
                                           // The midpoint of the bond between atoms 0 and 1.
                                           ClickTarget{"Bond", 210, 181},
                                           // Atom 3 (200, 225) is shown by its label.
                                           ClickTarget{"LabelledAtom", 200, 225}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Selection, ClickShowsTheMoveTextInTheLanguage) {
    for (const int32_t language : {English, Russian}) {
        Drawing c;
        c.language = language;
        c.move(200, 175);
        // There is no release: the text has to be in the status bar while the button is still
        // down.
        c.press(200, 175);
        EXPECT_EQ(c.host.status[0], moveStructureText.in(language));
    }
}

TEST(Selection, AClickOutsideTheBoxOnlyDeselects) {
    Drawing c;
    c.click(200, 175);
    // Atom 6 is exactly here, but it lies outside the ring's box, so this click is used up by the
    // deselection and a further one would be needed to select the chain.
    c.click(500, 500); // on the chain
    EXPECT_TRUE(c.selectedAtoms().empty());
    EXPECT_FALSE(c.doc.labels[at(c.label)].selected);
    EXPECT_FALSE(c.doc.structures[at(c.ring)].selected);
    EXPECT_FALSE(c.state.selection.exists);
    EXPECT_TRUE(selectionCommandsAre(c.host, false));
}

TEST(Selection, ARubberBandSelectsWhatItTouchesExtendedToMolecules) {
    struct Band {
        // Start and end of the drag, in the order made. In the second band the end is left of and
        // above the start, so the corners have to be sorted before anything is tested against
        // them.
        int32_t x1, y1, x2, y2;
    };
    // Around atom 0 (200, 175) only, dragged both ways.
    for (const Band b : {Band{190, 165, 210, 180}, Band{210, 180, 190, 165}}) {
        Drawing c;
        c.drag(b.x1, b.y1, b.x2, b.y2);
        EXPECT_FALSE(c.state.selection.band.active);
        // The band holds atom 0 but not atom 1 near (221.7, 187.5), so the other five atoms, the
        // label and the ring structure can only come from extending the selection to the molecule.
        EXPECT_TRUE(c.ringSelected());
        EXPECT_FALSE(c.doc.atoms[6].selected);
        EXPECT_TRUE(c.state.selection.exists);
        EXPECT_EQ(c.state.selection.box, selectionBounds(c.doc));
        EXPECT_EQ(c.overlayMode, Overlay::Shown);
    }
}

TEST(Selection, ARubberBandOverNothingSelectsNothing) {
    Drawing c;
    c.drag(600, 600, 700, 700);
    EXPECT_TRUE(c.selectedAtoms().empty());
    EXPECT_FALSE(c.state.selection.exists);
    // Nothing was selected before either, so the host must receive no command update at all, not
    // even one that disables.
    EXPECT_TRUE(c.host.commands.empty());
}

TEST(Selection, ARubberBandLeftOfTheWindowEndsAtZero) {
    Drawing c;
    c.move(50, 50);
    c.press(50, 50);
    // As signed 16-bit values these are -1 and -2, a pointer just left of and above the window.
    // The band has to end at 0 and not far to the right and below.
    c.move(65535, 65534);
    EXPECT_EQ(c.state.selection.band.endx, 0);
    EXPECT_EQ(c.state.selection.band.endy, 0);
}

TEST(Selection, DraggingMovesEverySelectedObjectFromTheAnchors) {
    Drawing c;
    // An untouched drawing built the same way, which supplies the starting coordinates to compare
    // with.
    const Drawing before;
    c.drag(200, 175, 230, 195); // selects the ring and moves it by (30, 20)
    c.drag(205, 205, 235, 225); // inside the box: moves it again
    for (int32_t i = 0; i < c.doc.atomCount; ++i) {
        // The two drags add up to 30 + 30 = 60 across and 20 + 20 = 40 down for the ring's atoms.
        // Atoms 6 and 7 must not move. If the second drag started from old anchors, the ring would
        // end at half that distance.
        const float shift = i < 6 ? 60.0f : 0.0f, down = i < 6 ? 40.0f : 0.0f;
        EXPECT_FLOAT_EQ(c.doc.atoms[at(i)].x, before.doc.atoms[at(i)].x + shift) << i;
        EXPECT_FLOAT_EQ(c.doc.atoms[at(i)].y, before.doc.atoms[at(i)].y + down) << i;
    }
    EXPECT_FLOAT_EQ(c.doc.structures[0].x, 260.0f);
    EXPECT_FLOAT_EQ(c.doc.structures[0].y, 240.0f);
    const Label& l = c.doc.labels[at(c.label)];
    const Label& l0 = before.doc.labels[at(c.label)];
    EXPECT_FLOAT_EQ(l.left, l0.left + 60);
    EXPECT_FLOAT_EQ(l.top, l0.top + 40);
    EXPECT_FLOAT_EQ(l.bottom, l0.bottom + 40);
    // The right edge is not shifted like the other three but set from the measured text width, so
    // it always fits the text after a move.
    EXPECT_FLOAT_EQ(l.right, l.left + static_cast<float>(textWidth(c.measure, l)));
    // The box follows and the next gesture starts from the moved drawing.
    EXPECT_EQ(c.state.selection.box, selectionBounds(c.doc));
    // The anchor has caught up with the atom, which is what lets the next drag start from here.
    EXPECT_FLOAT_EQ(c.doc.atoms[0].anchorx, c.doc.atoms[0].x);
    // Zero means that no handle is held; it must be back to this after the release.
    EXPECT_EQ(c.state.selection.grabbedHandle, 0);
    expectConsistent(c.doc);
}

TEST(Selection, TheBoxFollowsThePointerDuringTheDrag) {
    Drawing c;
    c.click(200, 175);
    const Box saved = c.state.selection.box;
    c.move(205, 205);
    c.press(205, 205);
    // Handle 1 is the inside of the box, which moves the selection instead of resizing it.
    EXPECT_EQ(c.state.selection.grabbedHandle, 1);
    // From (205, 205) to (215, 200) is +10 across and -5 down, added to the box as it was at the
    // press. The button is still down, so this is the state in the middle of a drag.
    c.move(215, 200);
    EXPECT_EQ(c.state.selection.box,
              (Box{saved.left + 10, saved.top - 5, saved.right + 10, saved.bottom - 5}));
    EXPECT_EQ(c.overlayMode, Overlay::Suppressed);
}

TEST(Selection, APressOnAResizeHandleGrabsIt) {
    Drawing c;
    c.click(200, 175);
    const Box b = c.state.selection.box;
    // The press is exactly on the corner, so the right and bottom edges count as part of the
    // handle.
    c.move(b.right, b.bottom);
    c.press(b.right, b.bottom);
    // Handle 9 is the bottom right corner. The resizing flag lasts only from the press to the
    // release.
    EXPECT_EQ(c.state.selection.grabbedHandle, 9);
    EXPECT_TRUE(c.state.selection.resizing);
    c.release();
    EXPECT_FALSE(c.state.selection.resizing);
}

TEST(Selection, TheCursorFollowsTheHandles) {
    // A default Selection has no box, so the cursor stays an arrow wherever the pointer is.
    Selection s;
    EXPECT_EQ(chooseCursor(s, 10, 10), CanvasCursor::Arrow);
    Drawing c;
    // The chain spans x 500 to 525 at y 500, so with margins of 15 and 10 the box is (485, 490) to
    // (540, 510), and its middle is (512, 500).
    c.click(500, 500);
    const Box b = c.state.selection.box;
    const int32_t mx = (b.left + b.right) / 2, my = (b.top + b.bottom) / 2;
    // Opposite corners and opposite edges share a cursor. The last row is one unit past the right
    // edge, where the box no longer counts.
    const struct {
        int32_t x, y;
        CanvasCursor cursor;
    } rows[] = {
        {b.left, b.top, CanvasCursor::DiagonalDown},
        {b.right, b.bottom, CanvasCursor::DiagonalDown},
        {b.left, b.bottom, CanvasCursor::DiagonalUp},
        {b.right, b.top, CanvasCursor::DiagonalUp},
        {b.left, my, CanvasCursor::LeftRight},
        {b.right, my, CanvasCursor::LeftRight},
        {mx, b.top, CanvasCursor::UpDown},
        {mx, b.bottom, CanvasCursor::UpDown},
        {mx, my, CanvasCursor::Move},
        {b.right + 1, my, CanvasCursor::Arrow},
    };
    for (const auto& r : rows)
        EXPECT_EQ(chooseCursor(c.state.selection, r.x, r.y), r.cursor) << r.x << ',' << r.y;
    // A held handle decides the cursor by itself: (0, 0) is outside the box, yet handle 4 still
    // gives UpDown, so the cursor does not flicker when the pointer leaves the handle during a
    // drag.
    c.state.selection.grabbedHandle = 4;
    EXPECT_EQ(chooseCursor(c.state.selection, 0, 0), CanvasCursor::UpDown);
}

// Select All and Deselect All

TEST(SelectAll, OnAnEmptyDrawingDoesNothing) {
    Canvas c;
    c.apply(selectAll(c.doc, c.state.selection, English, c.host));
    EXPECT_FALSE(c.state.selection.exists);
    EXPECT_EQ(c.host.status[0], "");
    EXPECT_TRUE(c.host.commands.empty());
    EXPECT_EQ(c.host.invalidations, 0);
}

TEST(SelectAll, SelectsEverythingAndShowsTheBox) {
    for (const int32_t language : {English, Russian}) {
        Drawing c;
        addLabel(c.doc, 600, 600, 640, 615); // a free label
        // Differs from what the anchor held before, so the check on anchorwidth below shows that
        // selecting everything takes the anchors of bonds too.
        c.doc.bonds[0].width = 3.0f;
        c.apply(selectAll(c.doc, c.state.selection, language, c.host));
        EXPECT_EQ(c.selectedAtoms().size(), 8u);
        EXPECT_TRUE(c.doc.structures[0].selected);
        EXPECT_TRUE(c.doc.labels[0].selected && c.doc.labels[1].selected);
        EXPECT_FLOAT_EQ(c.doc.bonds[0].anchorwidth, 3.0f);
        EXPECT_TRUE(c.state.selection.exists);
        EXPECT_EQ(c.state.selection.box, selectionBounds(c.doc));
        // A move starts from savedBox, so it has to match the visible box as soon as the selection
        // exists.
        EXPECT_EQ(c.state.selection.savedBox, c.state.selection.box);
        EXPECT_TRUE(selectionCommandsAre(c.host, true));
        // The wording is written out here, while the click test compares with moveStructureText,
        // so a change to that text shows up in this test.
        EXPECT_EQ(c.host.status[0], language == Russian
                                        ? "Переместите мышь для изменения положения структуры"
                                        : "Move mouse to move structure");
    }
}

TEST(SelectAll, ThenADragMovesEverything) {
    Drawing c;
    c.apply(selectAll(c.doc, c.state.selection, English, c.host));
    // No atom or bond is near (300, 300). The drag works because the point is inside the box round
    // the ring and the chain, and it moves both by 10.
    c.drag(300, 300, 310, 300);
    EXPECT_FLOAT_EQ(c.doc.atoms[6].x, 510.0f);
    EXPECT_FLOAT_EQ(c.doc.atoms[0].x, 210.0f);
}

TEST(DeselectAll, ClearsTheSelection) {
    Drawing c;
    c.apply(selectAll(c.doc, c.state.selection, English, c.host));
    // Changed by hand, so that an anchor still at 200 can be told from one taken again at 210.
    c.doc.atoms[0].x = 210; // moved since the anchors were taken
    // Set to something other than Shown, so that the check below proves deselectAll restores it.
    c.overlayMode = Overlay::Suppressed;
    c.apply(deselectAll(c.doc, c.state.selection, c.host));
    EXPECT_TRUE(c.selectedAtoms().empty());
    EXPECT_FALSE(c.doc.structures[0].selected);
    EXPECT_FALSE(c.doc.labels[0].selected);
    EXPECT_FLOAT_EQ(c.doc.atoms[0].anchorx, 210.0f);
    EXPECT_FALSE(c.state.selection.exists);
    EXPECT_EQ(c.overlayMode, Overlay::Shown);
    EXPECT_TRUE(selectionCommandsAre(c.host, false));
}

// The position tool

/// A chain 0-1 and, apart, a chain 2-3-4; atom 1 is dragged.
struct Chains : Canvas {
    Chains() {
        tool = Tool::Position;
        // A value the bonds are not given here, so a fused bond with this width must have taken it
        // from the settings.
        settings.width = 2.5f;
        addAtom(doc, 100, 100);
        addAtom(doc, 125, 100);
        addAtom(doc, 200, 100);
        addAtom(doc, 225, 100);
        addAtom(doc, 250, 100);
        // Type 2 marks this bond, so the fusing test can see that the type survives when the bond
        // is rebuilt.
        addPlainBond(doc, 0, 1, 2);
        addPlainBond(doc, 2, 3);
        addPlainBond(doc, 3, 4);
    }
};

TEST(PositionTool, DropsAnAtomWithinFiveUnitsOfAnotherAndFusesThem) {
    const struct {
        int32_t dropx, dropy;
        bool fused;
    } rows[] = {{205, 95, true}, {195, 105, true}, {206, 100, false}, {200, 94, false}};
    for (const auto& r : rows) {
        Chains c;
        // Starts on atom 1, the end of the chain 0-1.
        c.drag(125, 100, r.dropx, r.dropy);
        expectConsistent(c.doc);
        for (int32_t i = 0; i < c.doc.atomCount; ++i)
            EXPECT_FALSE(c.doc.atoms[at(i)].selected);
        if (r.fused) {
            ASSERT_EQ(c.doc.atomCount, 4) << r.dropx << ',' << r.dropy;
            // Atom 4 took the dragged atom's place; atom 0 is now bonded to atom 2.
            const int32_t k = findBond(c.doc, 0, 2);
            ASSERT_GE(k, 0);
            EXPECT_EQ(c.doc.bonds[at(k)].type, 2);
            EXPECT_FLOAT_EQ(c.doc.bonds[at(k)].width, 2.5f);
            // Fusing removes an atom but no bond here: 0-1 becomes 0-2, and the two bonds of the
            // other chain stay.
            EXPECT_EQ(c.doc.bondCount, 3);
        } else {
            ASSERT_EQ(c.doc.atomCount, 5) << r.dropx << ',' << r.dropy;
            EXPECT_FLOAT_EQ(c.doc.atoms[1].x, float(r.dropx));
            EXPECT_FLOAT_EQ(c.doc.atoms[1].y, float(r.dropy));
        }
    }
}

TEST(PositionTool, FusingOntoANeighbourOfBothReplacesItsBond) {
    Chains c;
    // Makes a fourth bond. After the fusion both 1-3 and 2-3 would join atoms 2 and 3, so one has
    // to go and three remain.
    addPlainBond(c.doc, 1, 3);  // 1 is bonded to 0 and 3
    c.drag(125, 100, 200, 100); // onto atom 2, which is bonded to 3 too
    expectConsistent(c.doc);
    EXPECT_EQ(c.doc.atomCount, 4);
    EXPECT_GE(findBond(c.doc, 0, 2), 0);
    EXPECT_GE(findBond(c.doc, 2, 3), 0);
    EXPECT_EQ(c.doc.bondCount, 3);
}

// The drop is exactly on atom 2, well within the fusing distance, yet all three atoms stay. With a
// single bond in the document the tool only moves the atom, leaving two atoms in one place.
TEST(PositionTool, InADocumentWithOneBondNothingFuses) {
    Canvas c;
    c.tool = Tool::Position;
    addAtom(c.doc, 100, 100);
    addAtom(c.doc, 125, 100);
    addAtom(c.doc, 200, 100);
    addPlainBond(c.doc, 0, 1);
    c.drag(125, 100, 200, 100);
    EXPECT_EQ(c.doc.atomCount, 3);
    EXPECT_FLOAT_EQ(c.doc.atoms[1].x, 200.0f);
}

TEST(PositionTool, DraggingARingAtomDropsTheRingStructure) {
    Drawing c;
    c.tool = Tool::Position;
    c.drag(200, 175, 200, 160);
    // Moving one ring atom alone breaks the regular shape, so the ring structure is removed, while
    // its atoms and bonds stay as an ordinary molecule.
    EXPECT_EQ(c.doc.structureCount, 0);
    EXPECT_EQ(c.doc.atomCount, 8);
    EXPECT_FLOAT_EQ(c.doc.atoms[0].y, 160.0f);
    // The neighbour must not move with it; a fresh Drawing supplies its original position.
    EXPECT_FLOAT_EQ(c.doc.atoms[1].y, Drawing().doc.atoms[1].y);
    expectConsistent(c.doc);
}

TEST(PositionTool, SnapsAnEndPointWithinSevenUnits) {
    // The first arrow ends at (100, 100) and (200, 100). The limit of 7 applies to each axis:
    // (207, 93) snaps to (200, 100), (208, 100) stays where it was dropped, and (105, 104) snaps
    // to the arrow's other end.
    const struct {
        int32_t dropx, dropy;
        float x, y;
    } rows[] = {
        {207, 93, 200, 100}, {193, 107, 200, 100}, {208, 100, 208, 100}, {105, 104, 100, 100}};
    for (const auto& r : rows) {
        Canvas c;
        c.tool = Tool::Position;
        addStructure(c.doc, arrow, 100, 100, 200, 100);
        addStructure(c.doc, arrow, 300, 300, 400, 300);
        c.drag(300, 300, r.dropx, r.dropy); // the second arrow's first point
        const Structure& s = c.doc.structures[1];
        EXPECT_FLOAT_EQ(s.x, r.x) << r.dropx << ',' << r.dropy;
        EXPECT_FLOAT_EQ(s.y, r.y) << r.dropx << ',' << r.dropy;
        // Only the grabbed end moves; the other keeps its place even when the first one snaps.
        EXPECT_FLOAT_EQ(s.x2, 400.0f);
        EXPECT_FALSE(s.selected);
    }
}

TEST(PositionTool, DragsTheSecondPointWhenGrabbedThere) {
    Canvas c;
    c.tool = Tool::Position;
    addStructure(c.doc, arrow, 100, 100, 200, 100);
    c.drag(200, 100, 220, 130);
    EXPECT_FLOAT_EQ(c.doc.structures[0].x, 100.0f);
    EXPECT_FLOAT_EQ(c.doc.structures[0].x2, 220.0f);
    EXPECT_FLOAT_EQ(c.doc.structures[0].y2, 130.0f);
}

} // namespace
} // namespace kestro::test
