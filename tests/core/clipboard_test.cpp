// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/model/clipboard.h"

#include "canvas_harness.h"
#include "core/canvas/selection.h"

#include <gtest/gtest.h>

namespace kestro::test {
namespace {

// Checks copying a selection to a Clipboard and pasting it into a document. copySelection stores
// positions relative to the scroll offset it is given; pasteClipboard adds its own scroll offset
// and 10 units each way, then appends the items after the existing ones. Links between atoms,
// bonds, labels and rings are indices, so they must be renumbered on the way, and a link to
// something not copied is cut. After a paste the tests run expectConsistent to see that the tables
// still agree.
constexpr ObjectType benzene = ObjectType::Benzene;

/// Atoms 0 and 1 selected and bonded (a red double bond of width 2.5, rate 0.8), atom 0 shown
/// by label 0; atom 2 unselected, bonded to atom 1 and shown by label 1, which is selected.
struct Pair {
    Document doc;
    Pair() {
        addAtom(doc, 100, 120, Element::N);
        addAtom(doc, 130, 120);
        addAtom(doc, 160, 120, Element::O);
        ensureHeadroom(doc);
        // Added directly, since addPlainBond fixes width, rate and colour; values unlike its own
        // show whether a paste loses any of them.
        addBond(doc, 0, 1, 2, 0, 2.5f, 0.8f, 255, 0, 0);
        addPlainBond(doc, 1, 2);
        addLabel(doc, 95, 112, 110, 128, 0);
        addLabel(doc, 155, 112, 170, 128, 2);
        doc.labels[0].text = "NH";
        doc.labels[1].text = "OH";
        doc.atoms[0].selected = doc.atoms[1].selected = true;
        doc.labels[0].selected = doc.labels[1].selected = true;
    }
};

TEST(Clipboard, CopyKeepsOnlyTheSelectionWithPositionsRelativeToTheScroll) {
    Pair p;
    Clipboard clip;
    copySelection(clip, p.doc, 40, 100);
    ASSERT_EQ(clip.atoms.size(), 2u);
    // The bond from atom 1 to atom 2 is left out because atom 2 is not selected; a bond needs both
    // of its ends.
    ASSERT_EQ(clip.bonds.size(), 1u);
    ASSERT_EQ(clip.labels.size(), 2u);
    EXPECT_TRUE(clip.structures.empty());
    EXPECT_EQ(clip.atoms[1].source, 1);
    // 100 - 40 = 60 across and 120 - 100 = 20 down; the label's box is shifted by the same
    // amounts.
    EXPECT_FLOAT_EQ(clip.atoms[0].x, 60);
    EXPECT_FLOAT_EQ(clip.atoms[0].y, 20);
    EXPECT_FLOAT_EQ(clip.labels[0].left, 55);
    EXPECT_FLOAT_EQ(clip.labels[0].bottom, 28);
    EXPECT_FALSE(clip.labels[0].selected);
    EXPECT_FLOAT_EQ(clip.labels[0].anchorleft, 0);
}

TEST(Clipboard, CopyReplacesWhatWasThere) {
    Pair p;
    Clipboard clip;
    copySelection(clip, p.doc, 0, 0);
    clearSelectedFlags(p.doc);
    // Copying with nothing selected empties the clipboard instead of leaving the earlier contents.
    copySelection(clip, p.doc, 0, 0);
    EXPECT_TRUE(clip.atoms.empty());
    EXPECT_TRUE(clip.bonds.empty());
    EXPECT_TRUE(clip.labels.empty());
}

TEST(Clipboard, PasteAddsASelectedCopyTenUnitsDownRightWithIndicesRemapped) {
    Pair p;
    Clipboard clip;
    copySelection(clip, p.doc, 0, 0);
    pasteClipboard(clip, p.doc, 0, 0);
    expectConsistent(p.doc);

    // Two atoms, one bond and two labels join the 3, 2 and 2 already there. Later lines index the
    // new entries, so a wrong count must stop the test.
    ASSERT_EQ(p.doc.atomCount, 5);
    ASSERT_EQ(p.doc.bondCount, 3);
    ASSERT_EQ(p.doc.labelCount, 4);
    const Atom &n = p.doc.atoms[3], &c = p.doc.atoms[4];
    EXPECT_EQ(n.type, Element::N);
    EXPECT_FLOAT_EQ(n.x, 110);
    EXPECT_FLOAT_EQ(n.y, 130);
    // The anchor is set to the pasted position, 130 + 10, not to the copied one.
    EXPECT_FLOAT_EQ(c.anchorx, 140);
    EXPECT_TRUE(n.selected && c.selected);

    const Bond& b = p.doc.bonds[2];
    // Clipboard atoms 0 and 1 became 3 and 4, and the bond between them has to name the new
    // indices.
    EXPECT_EQ(findBond(p.doc, 3, 4), 2);
    EXPECT_EQ(b.type, 2);
    EXPECT_FLOAT_EQ(b.width, 2.5f);
    EXPECT_FLOAT_EQ(b.rate, 0.8f);
    EXPECT_EQ(b.colorr, 255);
    EXPECT_EQ(b.colorg, 0);

    // The label of a copied atom follows it; the one of an atom left behind comes back free.
    EXPECT_EQ(p.doc.labels[2].atom, 3);
    EXPECT_EQ(n.label, 2);
    EXPECT_EQ(p.doc.labels[2].text, "NH");
    EXPECT_FLOAT_EQ(p.doc.labels[2].left, 105);
    EXPECT_FLOAT_EQ(p.doc.labels[2].anchortop, 122);
    EXPECT_TRUE(p.doc.labels[2].selected);
    EXPECT_EQ(p.doc.labels[3].atom, -1);
    EXPECT_EQ(c.label, -1);
}

TEST(Clipboard, PastePlacesCopiesByTheViewItLandsIn) {
    struct Row {
        int32_t copyX, copyY, pasteX, pasteY;
        float x, y;
    };
    // A result is the atom's place minus the copy scroll, plus the paste scroll, plus 10. In the
    // second row x is 100 - 0 + 50 + 10 = 160 and y is 120 - 0 + 200 + 10 = 330; in the third,
    // equal scrolls cancel out.
    for (const Row& r :
         {Row{0, 0, 0, 0, 110, 130}, Row{0, 0, 50, 200, 160, 330}, Row{30, 40, 30, 40, 110, 130}}) {
        Pair p;
        Clipboard clip;
        copySelection(clip, p.doc, r.copyX, r.copyY);
        pasteClipboard(clip, p.doc, r.pasteX, r.pasteY);
        EXPECT_FLOAT_EQ(p.doc.atoms[3].x, r.x) << r.pasteX;
        EXPECT_FLOAT_EQ(p.doc.atoms[3].y, r.y) << r.pasteY;
    }
}

TEST(Clipboard, TwoPastesLandOnTheSameSpot) {
    Pair p;
    Clipboard clip;
    copySelection(clip, p.doc, 0, 0);
    pasteClipboard(clip, p.doc, 0, 0);
    // The shift of 10 does not add up over pastes, so the copies coincide. The second one gets
    // atoms 5 and 6 and bond 3.
    pasteClipboard(clip, p.doc, 0, 0);
    expectConsistent(p.doc);
    ASSERT_EQ(p.doc.atomCount, 7);
    EXPECT_FLOAT_EQ(p.doc.atoms[5].x, p.doc.atoms[3].x);
    EXPECT_FLOAT_EQ(p.doc.atoms[5].y, p.doc.atoms[3].y);
    EXPECT_EQ(findBond(p.doc, 5, 6), 3);
}

TEST(Clipboard, ARingKeepsItsCircle) {
    Document doc;
    for (int32_t k = 0; k < 6; ++k)
        addAtom(doc, float(200 + 20 * k), float(200 + (k % 2) * 10));
    // The remainder closes the ring by joining atom 5 to atom 0.
    for (int32_t k = 0; k < 6; ++k)
        addPlainBond(doc, k, (k + 1) % 6, 4);
    const int32_t ring = addStructure(doc, benzene, 250, 205, 260, 215);
    doc.structures[at(ring)].angle = 0.5;
    for (int32_t k = 0; k < 6; ++k) {
        doc.atoms[at(k)].structure = ring;
        doc.atoms[at(k)].selected = true;
    }
    doc.structures[at(ring)].selected = true;
    // It takes index 1, so the pasted ring lands at 2, and atoms that kept the old index 0 would
    // be noticed.
    addStructure(doc, benzene, 600, 600); // not copied

    Clipboard clip;
    copySelection(clip, doc, 0, 0);
    pasteClipboard(clip, doc, 0, 0);
    expectConsistent(doc);
    ASSERT_EQ(doc.structureCount, 3);
    const Structure& s = doc.structures[2];
    EXPECT_EQ(s.type, benzene);
    EXPECT_TRUE(s.selected);
    EXPECT_FLOAT_EQ(s.x, 260);
    EXPECT_FLOAT_EQ(s.y2, 225);
    EXPECT_FLOAT_EQ(s.anchorx2, 270);
    EXPECT_DOUBLE_EQ(s.angle, 0.5);
    EXPECT_EQ(doc.bondCount, 12);
    for (int32_t k = 6; k < 12; ++k)
        EXPECT_EQ(doc.atoms[at(k)].structure, 2) << k;
}

TEST(Clipboard, AnAtomWhoseRingWasNotCopiedComesBackWithoutOne) {
    Document doc;
    addAtom(doc, 10, 10);
    // The ring stays unselected, so the copied atom refers to a structure the clipboard does not
    // hold.
    const int32_t ring = addStructure(doc, benzene, 10, 10);
    doc.atoms[0].structure = ring;
    doc.atoms[0].selected = true;
    Clipboard clip;
    copySelection(clip, doc, 0, 0);
    pasteClipboard(clip, doc, 0, 0);
    expectConsistent(doc);
    // Index 0 would still name a ring in this document, but it would tie the copy to the
    // original's ring.
    EXPECT_EQ(doc.atoms[1].structure, -1);
}

TEST(Clipboard, PasteGrowsFullTables) {
    Document doc;
    for (int32_t k = 0; k < 30; ++k) {
        addAtom(doc, float(10 * k), 50);
        doc.atoms[at(k)].selected = true;
        if (k > 0) addPlainBond(doc, k - 1, k);
    }
    Clipboard clip;
    copySelection(clip, doc, 0, 0);
    for (int32_t round = 0; round < 3; ++round)
        pasteClipboard(clip, doc, 0, 0);
    expectConsistent(doc);
    // The copy and the original make 30 * (1 + 3) = 120 atoms. Each chain has 29 bonds, and 29 * 4
    // = 116, as pastes are not bonded to each other.
    EXPECT_EQ(doc.atomCount, 120);
    EXPECT_EQ(doc.bondCount, 116);
    // The table must stay longer than the count in use, leaving at least one spare entry after the
    // last paste.
    EXPECT_GT(static_cast<int32_t>(doc.atoms.size()), doc.atomCount);
}

TEST(Clipboard, AnEmptyClipboardPastesNothing) {
    Pair p;
    const Clipboard clip;
    pasteClipboard(clip, p.doc, 0, 0);
    expectConsistent(p.doc);
    EXPECT_EQ(p.doc.atomCount, 3);
    EXPECT_EQ(p.doc.labelCount, 2);
}

} // namespace
} // namespace kestro::test
