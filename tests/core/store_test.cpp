// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/model/store.h"

#include "support/store_invariants.h"

#include <gtest/gtest.h>

namespace kestro {
namespace {

using test::expectConsistent;

// Checks the edits on a document's tables, in which live entries come first, up to a count, and
// free entries follow. Atoms, bonds, labels and structures refer to one another by index, and a
// removal fills the hole with the last live entry, so references to the moved entry must be
// rewritten. addAtom and addLabel build small documents by making headroom and then appending. The
// tests check single edits first, and the closing one mixes thousands of them before testing the
// invariants.
struct Capacities {
    size_t atoms, bonds, structures, labels;
    friend bool operator==(const Capacities&, const Capacities&) = default;
};

// Measures the length of the tables including free entries, not the number of live ones.
Capacities capacities(const Document& d) {
    return {d.atoms.size(), d.bonds.size(), d.structures.size(), d.labels.size()};
}

// Headroom comes before the append, and the reference is taken after both, since growing a table
// can move its entries.
int32_t addAtom(Document& d, float x, float y) {
    ensureHeadroom(d);
    const int32_t index = appendAtom(d);
    Atom& a = d.atoms[static_cast<size_t>(index)];
    a.type = Element::C;
    a.x = x;
    a.y = y;
    return index;
}

// Links label and atom in both directions; a negative atom makes a free-standing label. The atom
// must not have a label yet, or the old one would go on naming an atom that no longer names it.
int32_t addLabel(Document& d, int32_t atom, const char* text) {
    ensureHeadroom(d);
    const int32_t index = appendLabel(d);
    Label& l = d.labels[static_cast<size_t>(index)];
    setLabelText(l, text);
    l.atom = atom;
    l.align = 3;
    if (atom >= 0) d.atoms[static_cast<size_t>(atom)].label = index;
    return index;
}

TEST(Store, ResetAndFirstHeadroom) {
    Document d;
    EXPECT_EQ(capacities(d), (Capacities{2, 2, 2, 2}));
    EXPECT_TRUE(isEmpty(d));
    ensureHeadroom(d);
    // From 2 entries each, atoms and bonds grow by 10, structures and labels by 5.
    EXPECT_EQ(capacities(d), (Capacities{12, 12, 7, 7}));
}

TEST(Store, HeadroomGrowthRule) {
    struct Case {
        int32_t count, capacity;
        size_t expected;
    };
    // A table grows when count + 10 exceeds its capacity, to the larger of capacity + 10 and count
    // + 10. So 5 of 12 gives 22 and 30 of 12 gives 40, while 2 of 12 and 3 of 13 just fit and
    // stay.
    for (const Case c : {Case{12, 12, 22}, Case{5, 12, 22}, Case{2, 12, 12}, Case{0, 2, 12},
                         Case{30, 12, 40}, Case{3, 13, 13}}) {
        Document d;
        // A new document already has 2 bond entries, so growing by the difference gives the wanted
        // capacity.
        growBonds(d, c.capacity - 2);
        d.bondCount = c.count;
        ensureHeadroom(d);
        EXPECT_EQ(d.bonds.size(), c.expected) << c.count << "/" << c.capacity;
    }
}

TEST(Store, GrowKeepsEntriesAndFillsFreeValues) {
    Document d;
    addAtom(d, 3, 4);
    // addAtom has already brought the table to 12, so 7 more make 19. The neighbour lists must
    // grow along with it, one per atom entry.
    growAtoms(d, 7);
    EXPECT_EQ(d.atoms.size(), 19u);
    EXPECT_EQ(d.neighbours.size(), d.atoms.size());
    EXPECT_EQ(d.atoms[0].x, 3.0f);
    EXPECT_EQ(d.atoms[18].structure, -1);
}

TEST(Store, AddAndRemoveBond) {
    Document d;
    addAtom(d, 0, 0);
    addAtom(d, 10, 0);
    // The colour 0x1FF does not fit a byte and is stored as 0xFF.
    ASSERT_TRUE(addBond(d, 0, 1, 2, 0, 1.3f, 1.0f, 0x1FF, 2, 3));
    EXPECT_EQ(bondType(d, 0, 1), 2);
    EXPECT_EQ(bondType(d, 1, 0), 2);
    EXPECT_EQ(degree(d, 0), 1);
    EXPECT_EQ(degree(d, 1), 1);
    EXPECT_EQ(d.bonds[0].colorr, 0xFF);
    // The ends are given in reverse on purpose: a bond belongs to an unordered pair.
    removeBond(d, 1, 0);
    EXPECT_EQ(bondType(d, 0, 1), 0);
    EXPECT_EQ(degree(d, 0), 0);
    EXPECT_EQ(d.bondCount, 0);
    EXPECT_EQ(d.bonds[0].start, -1);
    EXPECT_EQ(d.bonds[0].rate, 1.0f);
    EXPECT_EQ(findBond(d, 0, 1), -1);
}

TEST(Store, AddBondRefusesWhatWouldBreakTheTables) {
    Document d;
    addAtom(d, 0, 0);
    addAtom(d, 10, 0);
    ASSERT_TRUE(addBond(d, 0, 1, 1, 0, 1, 1, 0, 0, 0));
    EXPECT_FALSE(addBond(d, 1, 0, 2, 0, 1, 1, 0, 0, 0)); // pair already bonded
    EXPECT_FALSE(addBond(d, 0, 0, 1, 0, 1, 1, 0, 0, 0)); // both ends the same atom
    EXPECT_FALSE(addBond(d, 0, 2, 1, 0, 1, 1, 0, 0, 0)); // no atom 2
    EXPECT_FALSE(addBond(d, -1, 0, 1, 0, 1, 1, 0, 0, 0));
    // A refused call must leave the count and the tables as they were.
    EXPECT_EQ(d.bondCount, 1);
    expectConsistent(d);
}

TEST(Store, RemovingAMiddleBondMovesTheLastIntoItsPlace) {
    Document d;
    for (int i = 0; i < 4; ++i)
        addAtom(d, float(i), 0);
    addBond(d, 0, 1, 1, 0, 1, 1, 0, 0, 0);
    addBond(d, 1, 2, 2, 0, 1, 1, 0, 0, 0);
    addBond(d, 2, 3, 3, 0, 1, 1, 0, 0, 0);
    d.bonds[0].anchorwidth = 7; // the hole keeps its own anchors
    // Bond 2, between atoms 2 and 3, moves to index 0, and the neighbour lists of its atoms must
    // follow for findBond to return 0.
    removeBond(d, 0, 1);
    EXPECT_EQ(d.bondCount, 2);
    EXPECT_EQ(d.bonds[0].start, 2);
    EXPECT_EQ(d.bonds[0].type, 3);
    EXPECT_EQ(d.bonds[0].anchorwidth, 7);
    EXPECT_EQ(findBond(d, 3, 2), 0);
    expectConsistent(d);
}

TEST(Store, RemoveAtomMovesLastAtomWithItsBondsAndLabel) {
    Document d;
    addAtom(d, 0, 0);
    addAtom(d, 10, 0);
    addAtom(d, 20, 0);
    addBond(d, 0, 1, 1, 0, 1, 1, 0, 0, 0);
    addBond(d, 2, 1, 2, 5, 1.5f, 0.5f, 9, 8, 7);
    d.atoms[2].type = Element::N;
    addLabel(d, 2, "NH2");

    // Bond 0-1 goes with its atom and the other bond moves to index 0. Atom 2 becomes atom 0, so
    // that bond's start changes from 2 to 0, and the label's atom changes likewise.
    removeAtom(d, 0);
    EXPECT_EQ(d.atomCount, 2);
    EXPECT_EQ(d.atoms[0].x, 20.0f);
    EXPECT_EQ(d.atoms[0].type, Element::N);
    EXPECT_EQ(d.labels[0].atom, 0);
    EXPECT_EQ(d.atoms[0].label, 0);
    ASSERT_EQ(d.bondCount, 1);
    const Bond& b = d.bonds[0];
    EXPECT_EQ(b.start, 0); // roles kept: the moved atom stays the start
    EXPECT_EQ(b.end, 1);
    EXPECT_EQ(b.type, 2);
    EXPECT_EQ(b.typeex, 5);
    EXPECT_EQ(b.rate, 0.5f);
    EXPECT_EQ(b.colorr, 9);
    expectConsistent(d);
}

// The label outlives its atom as free-standing text: its link is cleared and the alignment of 3
// set by addLabel goes back to 0.
TEST(Store, RemoveAtomDetachesItsLabel) {
    Document d;
    addAtom(d, 0, 0);
    addAtom(d, 10, 0);
    addLabel(d, 1, "OH");
    removeAtom(d, 1);
    EXPECT_EQ(d.labelCount, 1);
    EXPECT_EQ(d.labels[0].atom, -1);
    EXPECT_EQ(d.labels[0].align, 0);
    expectConsistent(d);
}

TEST(Store, RemoveLabelTurnsItsAtomBackIntoCarbon) {
    Document d;
    addAtom(d, 0, 0);
    addAtom(d, 10, 0);
    d.atoms[0].type = Element::N;
    addLabel(d, 0, "NH2");
    addLabel(d, 1, "X");
    // Label 1 moves to index 0, so atom 1 has to be pointed at its new place.
    removeLabel(d, 0);
    EXPECT_EQ(d.atoms[0].type, Element::C);
    EXPECT_EQ(d.atoms[0].label, -1);
    EXPECT_EQ(d.labels[0].text, "X");
    EXPECT_EQ(d.atoms[1].label, 0);
    expectConsistent(d);
}

TEST(Store, RemoveStructureRedirectsAndUnbindsAtoms) {
    Document d;
    addAtom(d, 0, 0);
    addAtom(d, 1, 0);
    for (int32_t type : {2, 3, 13}) {
        ensureHeadroom(d);
        d.structures[static_cast<size_t>(appendStructure(d))].type = objectTypeOf(type);
    }
    d.atoms[0].structure = 0;
    d.atoms[1].structure = 2;
    // Atom 0 loses its structure and gets -1. The last structure moves from index 2 to 0, so atom
    // 1 is redirected there.
    removeStructure(d, 0);
    EXPECT_EQ(d.structureCount, 2);
    EXPECT_EQ(d.structures[0].type, ObjectType::Cyclopropane);
    EXPECT_EQ(d.atoms[0].structure, -1);
    EXPECT_EQ(d.atoms[1].structure, 0);
    EXPECT_EQ(d.structures[2].type, ObjectType{});
}

TEST(Store, LabelAndInfoTextsAreCutAtTheirWidths) {
    Label l;
    setLabelText(l, std::string(255, 'a'));
    EXPECT_EQ(l.text.size(), 255u);
    setLabelText(l, std::string(300, 'b'));
    EXPECT_EQ(l.text, std::string(255, 'b'));
    // The length is passed explicitly because a plain literal would already end at the embedded
    // NUL; the text must be cut there.
    setLabelText(l, std::string_view("ab\0cd", 5));
    EXPECT_EQ(l.text, "ab");
    std::string title;
    setInfoText(title, std::string(200, 't'));
    EXPECT_EQ(title.size(), 95u);
}

TEST(Store, AnchorsCopyPositionsAndSizes) {
    Document d;
    addAtom(d, 5, 6);
    addAtom(d, 7, 8);
    addBond(d, 0, 1, 1, 0, 2.5f, 1.5f, 0, 0, 0);
    addLabel(d, -1, "x");
    d.labels[0].size = 14;
    // With false the bonds' anchors are left alone, so the width anchor is still 0 after this
    // call.
    setAnchors(d, false);
    EXPECT_EQ(d.atoms[1].anchory, 8.0f);
    EXPECT_EQ(d.labels[0].anchorsize, 14);
    EXPECT_EQ(d.bonds[0].anchorwidth, 0.0f);
    setAnchors(d, true);
    EXPECT_EQ(d.bonds[0].anchorwidth, 2.5f);
    setResizeAnchors(d);
    EXPECT_EQ(d.bonds[0].anchorrate, 1.5f);
}

/// Random edits against the invariants: the swap rule must never leave a dangling index.
TEST(Store, RandomEditsKeepEveryInvariant) {
    Document d;
    // A fixed seed makes a failing run repeatable.
    uint32_t rng = 12345;
    auto next = [&](uint32_t n) {
        rng = rng * 1103515245u + 12345u;
        // Takes the upper bits because the low bits of such a generator repeat after short cycles.
        // n must not be 0, hence the count checks before the calls below.
        return (rng >> 16) % n;
    };
    for (int step = 0; step < 3000; ++step) {
        switch (next(6)) {
        case 0:
        case 1:
            addAtom(d, float(next(800)), float(next(800)));
            break;
        case 2:
            // The two ends are drawn independently and may be equal or already bonded; addBond
            // then refuses, which is part of the trial.
            if (d.atomCount > 1)
                addBond(d, int32_t(next(uint32_t(d.atomCount))),
                        int32_t(next(uint32_t(d.atomCount))), 1 + int32_t(next(4)), 0, 1.3f, 1.0f,
                        0, 0, 0);
            break;
        case 3:
            if (d.atomCount > 0) removeAtom(d, int32_t(next(uint32_t(d.atomCount))));
            break;
        case 4:
            if (d.atomCount > 0 && next(2)) {
                const int32_t a = int32_t(next(uint32_t(d.atomCount)));
                // A second label on the same atom would leave the first with a one-sided link.
                if (d.atoms[size_t(a)].label < 0) addLabel(d, a, "N");
            } else if (d.labelCount > 0) {
                removeLabel(d, int32_t(next(uint32_t(d.labelCount))));
            }
            break;
        case 5:
            if (d.bondCount > 0) {
                // Copied, because removeBond overwrites the entry from which the ends are read.
                const Bond b = d.bonds[next(uint32_t(d.bondCount))];
                removeBond(d, b.start, b.end);
            }
            break;
        }
    }
    expectConsistent(d);
}

} // namespace
} // namespace kestro
