// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/model/molecule.h"

#include "core/model/store.h"
#include "support/store_invariants.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kestro {
namespace {

// Exercises both directions between a drawing and a Molecule: moleculeOf reads element, charge,
// isotope, bond order and stereo out of a Document, addMolecule places a Molecule into one, and
// labelFor picks what an atom should display. Test drawings are built by appending atoms, bonds
// and labels that refer to one another by index, so an atom has to exist before a bond or label
// names it. One Molfile unit is 30 drawing units and the y axis is flipped between the two, which
// is where the expected coordinates come from.
int32_t addAtom(Document& d, int32_t type, float x, float y) {
    const int32_t index = appendAtom(d);
    Atom& a = d.atoms[size_t(index)];
    a.type = type;
    a.x = x;
    a.y = y;
    return index;
}

// Links label and atom in both directions. The atom's own type stays as it was, which lets a case
// pair a nitrogen type with the text "Fe2+" to see which one wins.
void label(Document& d, int32_t atom, const std::string& text) {
    const int32_t index = appendLabel(d);
    Label& l = d.labels[size_t(index)];
    l.text = text;
    l.atom = atom;
    d.atoms[size_t(atom)].label = index;
}

struct AtomCase {
    int32_t type;
    const char* text; ///< the atom's label; nullptr for none
    // A hydrogens value of -1 leaves the count to the atom's valence, while 0 states that there
    // are none.
    int32_t element, charge, isotope, hydrogens;
    AtomText kind;
};

TEST(MoleculeOf, AtomsFromTypesAndLabels) {
    const AtomCase cases[] = {
        {Element::C, nullptr, 6, 0, 0, -1, AtomText::Symbol},
        {Element::NoElement, nullptr, 6, 0, 0, -1, AtomText::Symbol},
        {Element::Cl, nullptr, 17, 0, 0, -1, AtomText::Symbol},
        {Element::N, "H2N", 7, 0, 0, -1, AtomText::Symbol}, // the generated label
        {Element::N, "NH2", 7, 0, 0, 2, AtomText::Symbol},  // facing away from its bond
        {Element::N, "NH3+", 7, 1, 0, 3, AtomText::Symbol},
        {Element::NoElement, "Na+", 11, 1, 0, 0, AtomText::Symbol},
        {Element::NoElement, "PH2", 15, 0, 0, 2, AtomText::Symbol},
        {Element::C, "13CH3", 6, 0, 13, 3, AtomText::Symbol},
        {Element::NoElement, "D", 1, 0, 2, 0, AtomText::Symbol},
        {Element::S, "S", 16, 0, 0, -1, AtomText::Symbol},   // generated: a thiol
        {Element::C, "O", 8, 0, 0, 0, AtomText::Symbol},     // not what O would get here
        {Element::C, "HO", 8, 0, 0, -1, AtomText::Symbol},   // what O would get here
        {Element::N, "Fe2+", 26, 2, 0, 0, AtomText::Symbol}, // the label decides
        {Element::NoElement, "SO3H", 16, 0, 0, -1, AtomText::Group},
        {Element::C, "R1", 0, 0, 0, -1, AtomText::Pseudo},
        {Element::NoElement, "Ph", 0, 0, 0, -1, AtomText::Pseudo},
        {Element::NoElement, " ", 6, 0, 0, -1, AtomText::Symbol},
    };
    for (const AtomCase& c : cases) {
        Document d;
        // The atom under test has index 0 and gets one single bond to a carbon on its right. That
        // bond decides the expected hydrogens: nitrogen with one bond would show H2N anyway, so
        // "H2N" gives -1, while "NH2" counts as a stated 2.
        const int32_t a = addAtom(d, c.type, 60, 30);
        addAtom(d, Element::C, 90, 30);
        addBond(d, a, 1, 1, 0, 1, 1, 0, 0, 0);
        if (c.text) label(d, a, c.text);
        // Copied by value, because the molecule returned by moleculeOf is a temporary that is gone
        // at the end of this statement.
        const MolAtom m = moleculeOf(d).molecule.atoms[0];
        const std::string name = c.text ? c.text : "type " + std::to_string(c.type);
        EXPECT_EQ(m.element, c.element) << name;
        EXPECT_EQ(m.charge, c.charge) << name;
        EXPECT_EQ(m.isotope, c.isotope) << name;
        EXPECT_EQ(m.hydrogens, c.hydrogens) << name;
        EXPECT_EQ(m.kind, c.kind) << name;
        if (c.kind != AtomText::Symbol) {
            EXPECT_EQ(m.text, c.text);
        }
        // Molfile units, y up.
        EXPECT_DOUBLE_EQ(m.x, 2.0);
        EXPECT_DOUBLE_EQ(m.y, -1.0);
    }
}

TEST(MoleculeOf, BondsWithOrderAndStereo) {
    Document d;
    for (int i = 0; i < 9; ++i)
        addAtom(d, Element::C, float(i) * 25, 0);
    const int32_t types[][2] = {{1, 0}, {2, 0}, {3, 0}, {4, 0}, {1, 1}, {1, 2}, {1, 6}, {1, 3}};
    // Bond i starts at atom i + 1 and ends at atom i, so the check for first == i + 1 below would
    // fail if the ends were sorted by index.
    for (int i = 0; i < 8; ++i)
        addBond(d, i + 1, i, types[i][0], types[i][1], 1, 1, 0, 0, 0);
    addAtom(d, Element::C, 300, 0);
    addBond(d, 8, 9, 7, 0, 1, 1, 0, 0, 0); // a type nothing draws
    const DrawnMolecule drawn = moleculeOf(d);
    ASSERT_EQ(drawn.molecule.bonds.size(), 8u);
    const BondOrder orders[] = {BondOrder::Single, BondOrder::Double, BondOrder::Triple,
                                BondOrder::Aromatic};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(drawn.molecule.bonds[size_t(i)].order, orders[i]);
    // The last pair, {1, 3}, is a single bond whose band style has no stereo value: it stays in
    // the molecule as None and is counted in lost.bandBonds. The bond of type 7 is dropped, which
    // is why 9 added bonds give 8.
    const BondStereo stereo[] = {BondStereo::None, BondStereo::None,  BondStereo::None,
                                 BondStereo::None, BondStereo::Wedge, BondStereo::Hash,
                                 BondStereo::Wavy, BondStereo::None};
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(drawn.molecule.bonds[size_t(i)].stereo, stereo[i]) << i;
        EXPECT_EQ(drawn.molecule.bonds[size_t(i)].first, i + 1); // the narrow end first
    }
    EXPECT_EQ(drawn.lost.bandBonds, 1);
    EXPECT_EQ(drawn.lost.unknownBonds, 1);
}

TEST(MoleculeOf, SelectedAtomsAndTheBondsBetweenThem) {
    Document d;
    // Gives oxygen, sulfur and fluorine, as their type numbers follow one another; the first
    // selected atom is therefore element 16.
    for (int i = 0; i < 3; ++i)
        addAtom(d, Element::O + i, float(i) * 25, 0);
    addBond(d, 0, 1, 1, 0, 1, 1, 0, 0, 0);
    addBond(d, 1, 2, 2, 0, 1, 1, 0, 0, 0);
    d.atoms[1].selected = d.atoms[2].selected = true;
    setInfoText(d.title, "Name");
    const DrawnMolecule drawn = moleculeOf(d, true);
    ASSERT_EQ(drawn.molecule.atoms.size(), 2u);
    EXPECT_EQ(drawn.molecule.atoms[0].element, 16);
    // source maps a molecule index back to the drawing: 0 to atom 1 and 1 to atom 2. Bonds use the
    // new numbers, so the surviving bond 1-2 has first equal to 0.
    EXPECT_EQ(drawn.source, (std::vector<int32_t>{1, 2}));
    ASSERT_EQ(drawn.molecule.bonds.size(), 1u);
    EXPECT_EQ(drawn.molecule.bonds[0].first, 0);
    EXPECT_EQ(drawn.molecule.bonds[0].order, BondOrder::Double);
    EXPECT_EQ(drawn.molecule.name, "Name");
}

MolAtom atomAt(int32_t element, double x, double y) {
    MolAtom a;
    a.element = element;
    a.x = x;
    a.y = y;
    return a;
}

/// A regular ring of `n` carbons of radius 1 around (0, 0) with the given bond orders.
Molecule ringOf(int32_t n, std::vector<BondOrder> orders) {
    Molecule m;
    for (int32_t i = 0; i < n; ++i) {
        const double t = 2 * M_PI * i / n;
        m.atoms.push_back(atomAt(6, std::cos(t), std::sin(t)));
    }
    // Bond i joins atom i to the next, and the last one closes the ring at atom 0. Orders repeat
    // when there are fewer than n, so one Aromatic covers the ring; an empty list would divide by
    // zero.
    for (int32_t i = 0; i < n; ++i)
        m.bonds.push_back({i, (i + 1) % n, orders[size_t(i) % orders.size()], BondStereo::None});
    return m;
}

TEST(AddMolecule, UprightAtTheGivenCorner) {
    // The nitrogen lies above the carbon in Molfile units, where y points up.
    Molecule m;
    m.atoms = {atomAt(6, 1.0, 1.0), atomAt(7, 1.5, 2.5)};
    m.bonds = {{0, 1, BondOrder::Single, BondStereo::Wedge}};
    Document d;
    // The molecule's left and top edges go to (15, 10). The carbon lies 1.5 units below the
    // nitrogen, so its y is 10 + 1.5 * 30 = 55, and the nitrogen's x is 15 + 0.5 * 30 = 30.
    const PlacedMolecule placed = addMolecule(d, m, 15, 10, 1.3f);
    test::expectConsistent(d);
    ASSERT_EQ(d.atomCount, 2);
    EXPECT_EQ(placed.firstAtom, 0);
    EXPECT_EQ(d.atoms[0].type, Element::C);
    EXPECT_EQ(d.atoms[1].type, Element::N);
    EXPECT_FLOAT_EQ(d.atoms[1].y, 10);
    EXPECT_FLOAT_EQ(d.atoms[0].y, 55);
    EXPECT_LT(d.atoms[1].y, d.atoms[0].y);
    EXPECT_FLOAT_EQ(d.atoms[0].x, 15);
    EXPECT_FLOAT_EQ(d.atoms[1].x, 30);
    EXPECT_FLOAT_EQ(placed.left, 15);
    EXPECT_FLOAT_EQ(placed.bottom, 55);
    const Bond& b = d.bonds[0];
    EXPECT_EQ(b.start, 0);
    EXPECT_EQ(b.typeex, wedgeBond);
    EXPECT_FLOAT_EQ(b.width, 1.3f);
    EXPECT_EQ(b.colorr + b.colorg + b.colorb, 0);
}

TEST(AddMolecule, RingDoubleBondsLieInsideTheirRing) {
    // Cyclohexene and cyclohexa-1,3-diene, with each double bond written both ways round.
    for (bool reversed : {false, true}) {
        Molecule m = ringOf(6, {BondOrder::Double, BondOrder::Single, BondOrder::Double,
                                BondOrder::Single, BondOrder::Single, BondOrder::Single});
        // The inner line's side depends on the bond's direction, so addMolecule has to choose
        // start and end itself, whichever way the molecule lists them.
        if (reversed)
            for (MolBond& b : m.bonds)
                std::swap(b.first, b.second);
        Document d;
        addMolecule(d, m, 15, 10, 1);
        float cx = 0, cy = 0;
        for (int i = 0; i < 6; ++i) {
            cx += d.atoms[size_t(i)].x / 6;
            cy += d.atoms[size_t(i)].y / 6;
        }
        for (int32_t k = 0; k < d.bondCount; ++k) {
            const Bond& b = d.bonds[size_t(k)];
            if (b.type != 2) continue;
            // The value of side is a dot product with the way from the bond's middle to the ring's
            // centre, positive when the inner line faces the centre. For p = (0, 0), q = (10, 0)
            // and a centre at (5, 8) it is 10 * 8 = 80; with p and q exchanged it is -80.
            const Atom &p = d.atoms[size_t(b.start)], &q = d.atoms[size_t(b.end)];
            // The inner line is drawn on the side of (y1 - y2, x2 - x1).
            const float side =
                (p.y - q.y) * (cx - (p.x + q.x) / 2) + (q.x - p.x) * (cy - (p.y + q.y) / 2);
            EXPECT_GT(side, 0) << k << (reversed ? " reversed" : "");
        }
    }
}

TEST(AddMolecule, AromaticRingsGetTheirCircles) {
    // Naphthalene: two rings sharing a bond, every atom naming one of the two circles.
    Molecule m = ringOf(6, {BondOrder::Aromatic});
    // The second ring's centre mirrors the first's in the shared bond 0-1.
    const double cx2 = 1.5, cy2 = std::sqrt(3.0) / 2;
    // The shared atoms 1 and 0 sit at 180 and 240 degrees around the second centre, so these four
    // angles walk round the rest of the ring from atom 1 back to atom 0.
    for (int32_t degrees : {120, 60, 0, 300}) {
        const double t = degrees * M_PI / 180;
        m.atoms.push_back(atomAt(6, cx2 + std::cos(t), cy2 + std::sin(t)));
    }
    m.bonds.push_back({1, 6, BondOrder::Aromatic, BondStereo::None});
    for (int32_t i = 6; i < 9; ++i)
        m.bonds.push_back({i, i + 1, BondOrder::Aromatic, BondStereo::None});
    m.bonds.push_back({9, 0, BondOrder::Aromatic, BondStereo::None});
    Document d;
    addMolecule(d, m, 15, 10, 1);
    test::expectConsistent(d);
    ASSERT_EQ(d.structureCount, 2);
    std::vector<int32_t> members(2, 0);
    for (int32_t a = 0; a < d.atomCount; ++a) {
        const int32_t s = d.atoms[size_t(a)].structure;
        ASSERT_TRUE(s == 0 || s == 1) << a;
        ++members[size_t(s)];
    }
    // An atom has room for one circle. The two shared atoms stay with the first, leaving 10 - 6 =
    // 4 for the second.
    EXPECT_EQ(members[0], 6);
    EXPECT_EQ(members[1], 4);
    for (int32_t s = 0; s < 2; ++s)
        EXPECT_EQ(d.structures[size_t(s)].type, ObjectType::BenzeneCircle);
    // The first circle sits at the centre of the first ring.
    float cx = 0;
    for (int i = 0; i < 6; ++i)
        cx += d.atoms[size_t(i)].x / 6;
    EXPECT_NEAR(d.structures[0].x, cx, 0.01);
    // An aromatic bond outside any ring gets no circle.
    Molecule chain;
    chain.atoms = {atomAt(6, 0, 0), atomAt(6, 1, 0)};
    chain.bonds = {{0, 1, BondOrder::Aromatic, BondStereo::None}};
    Document c;
    addMolecule(c, chain, 15, 10, 1);
    EXPECT_EQ(c.structureCount, 0);
}

TEST(AddMolecule, BondsTheDrawingCannotHoldAreSkipped) {
    Molecule m;
    m.atoms = {atomAt(6, 0, 0), atomAt(6, 1, 0)};
    // Only the first bond fits: the second repeats the same pair the other way round, the third
    // joins an atom to itself and the fourth names atom 5 of a two-atom molecule.
    m.bonds = {{0, 1, BondOrder::Single, BondStereo::None},
               {1, 0, BondOrder::Double, BondStereo::None},
               {0, 0, BondOrder::Single, BondStereo::None},
               {0, 5, BondOrder::Single, BondStereo::None}};
    Document d;
    // An atom already present shifts the new ones to 1 and 2, so bond 0-1 has to be stored as 1-2.
    addAtom(d, Element::O, 0, 0);
    const PlacedMolecule placed = addMolecule(d, m, 100, 100, 1);
    test::expectConsistent(d);
    EXPECT_EQ(placed.firstAtom, 1);
    EXPECT_EQ(d.atomCount, 3);
    ASSERT_EQ(d.bondCount, 1);
    EXPECT_EQ(d.bonds[0].start, 1);
    EXPECT_EQ(d.bonds[0].end, 2);
}

struct LabelCase {
    const char* name;
    MolAtom atom;
    int32_t neighbours; ///< carbons bonded to it by single bonds, to its right
    AtomLabelChoice::Kind kind;
    const char* text;
};

MolAtom with(int32_t element, int32_t charge = 0, int32_t isotope = 0, int32_t hydrogens = -1) {
    MolAtom a;
    a.element = element;
    a.charge = charge;
    a.isotope = isotope;
    a.hydrogens = hydrogens;
    return a;
}

TEST(LabelFor, WhatAChemistWouldWrite) {
    MolAtom group = with(16);
    group.kind = AtomText::Group;
    group.text = "SO3H";
    MolAtom pseudo = with(0);
    pseudo.kind = AtomText::Pseudo;
    pseudo.text = "R1";
    // Hydrogens go on the side away from the neighbours, which lie to the right, hence "H3N+" with
    // one carbon but "NH4+" with none. A mass number keeps the symbol in front, as in "13CH3".
    const LabelCase cases[] = {
        {"carbon in a chain", with(6), 2, AtomLabelChoice::None, ""},
        {"lone carbon", with(6), 0, AtomLabelChoice::Text, "CH4"},
        {"carbon radical", with(6, 0, 0, 2), 1, AtomLabelChoice::Text, "H2C"},
        {"labelled carbon", with(6, 0, 13), 1, AtomLabelChoice::Text, "13CH3"},
        {"amine", with(7), 1, AtomLabelChoice::Generated, ""},
        {"ammonium", with(7, 1), 0, AtomLabelChoice::Text, "NH4+"},
        {"ammonio", with(7, 1), 1, AtomLabelChoice::Text, "H3N+"},
        {"oxide", with(8, -1), 1, AtomLabelChoice::Text, "O-"},
        {"water", with(8), 0, AtomLabelChoice::Text, "OH2"},
        {"thiol", with(16), 1, AtomLabelChoice::Text, "HS"},
        {"sulfide", with(16), 2, AtomLabelChoice::Generated, ""},
        {"phosphine", with(15), 1, AtomLabelChoice::Text, "H2P"},
        {"sodium ion", with(11, 1, 0, 0), 0, AtomLabelChoice::Text, "Na+"},
        {"iron", with(26, 2), 0, AtomLabelChoice::Text, "Fe2+"},
        {"deuterium", with(1, 0, 2, 0), 1, AtomLabelChoice::Text, "D"},
        {"group", group, 1, AtomLabelChoice::Text, "SO3H"},
        {"pseudo-atom", pseudo, 1, AtomLabelChoice::Text, "R1"},
    };
    for (const LabelCase& c : cases) {
        Document d;
        const int32_t a = addAtom(d, atomTypeOf(c.atom.element), 100, 100);
        for (int32_t i = 0; i < c.neighbours; ++i) {
            addAtom(d, Element::C, 125, 100 + 20 * float(i));
            addBond(d, a, d.atomCount - 1, 1, 0, 1, 1, 0, 0, 0);
        }
        const AtomLabelChoice choice = labelFor(d, a, c.atom);
        EXPECT_EQ(choice.kind, c.kind) << c.name;
        if (c.kind == AtomLabelChoice::Text) {
            EXPECT_EQ(choice.text, c.text) << c.name;
        }
    }
}

} // namespace
} // namespace kestro
