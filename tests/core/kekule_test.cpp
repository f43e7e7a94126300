// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/model/kekule.h"

#include "core/model/molecule.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace kestro {
namespace {

/// A ring of aromatic bonds with the given elements; `hydrogens` (-1 implied) per atom.
Molecule ring(std::vector<int32_t> elements, std::vector<int32_t> hydrogens = {}) {
    Molecule m;
    for (size_t i = 0; i < elements.size(); ++i) {
        MolAtom a;
        a.element = elements[i];
        // A list shorter than the ring is allowed, and the remaining atoms keep MolAtom's default.
        if (i < hydrogens.size()) a.hydrogens = hydrogens[i];
        m.atoms.push_back(a);
    }
    const int32_t n = static_cast<int32_t>(elements.size());
    // The remainder closes the ring: with six atoms the last bond joins 5 and 0.
    for (int32_t i = 0; i < n; ++i)
        m.bonds.push_back({i, (i + 1) % n, BondOrder::Aromatic, BondStereo::None});
    return m;
}

// Counts all bonds of the molecule, including double bonds that were there before kekulize ran.
int32_t count(const Molecule& m, BondOrder order) {
    int32_t n = 0;
    for (const MolBond& b : m.bonds)
        n += b.order == order;
    return n;
}

/// Every atom that got a double bond has exactly one.
void expectAlternating(const Molecule& m) {
    std::vector<int32_t> doubles(m.atoms.size(), 0);
    for (const MolBond& b : m.bonds) {
        if (b.order != BondOrder::Double) continue;
        ++doubles[size_t(b.first)];
        ++doubles[size_t(b.second)];
    }
    // Zero is accepted because atoms such as the oxygen of furan take no double bond. The tests
    // therefore also check the total, without which a molecule with no double bonds at all would
    // pass.
    for (int32_t d : doubles)
        EXPECT_LE(d, 1);
}

TEST(Kekule, RingsThatAlternate) {
    struct Case {
        const char* name;
        Molecule mol;
        int32_t doubles;
    };
    // The constants are atomic numbers, the form in which MolAtom holds its element.
    const int32_t C = 6, N = 7, O = 8, S = 16;
    std::vector<Case> cases = {
        {"benzene", ring({C, C, C, C, C, C}), 3},
        {"pyridine", ring({N, C, C, C, C, C}), 3},
        {"pyrrole with NH", ring({N, C, C, C, C}, {1}), 2},
        {"furan", ring({O, C, C, C, C}), 2},
        {"thiophene", ring({S, C, C, C, C}), 2},
        {"cyclopentadienide", ring({C, C, C, C, C}, {1, -1, -1, -1, -1}), 2},
    };
    // ring() takes no charges, so the charge is added afterwards. This relies on cyclopentadienide
    // staying the last entry of the list.
    cases.back().mol.atoms[0].charge = -1;
    for (Case& c : cases) {
        // kekulize rewrites the bonds in place and returns how many stay aromatic. In the
        // five-membered rings atom 0 takes no double bond, and the other four atoms pair up into
        // two.
        EXPECT_EQ(kekulize(c.mol), 0) << c.name;
        EXPECT_EQ(count(c.mol, BondOrder::Double), c.doubles) << c.name;
        EXPECT_EQ(count(c.mol, BondOrder::Aromatic), 0) << c.name;
        expectAlternating(c.mol);
    }
}

TEST(Kekule, NaphthaleneAndAnExocyclicDoubleBond) {
    // The ten atoms form the outer ring, and the bond from 0 to 5 divides it into two six-membered
    // rings. Five double bonds mean that each atom has one.
    Molecule m = ring({6, 6, 6, 6, 6, 6, 6, 6, 6, 6});
    m.bonds.push_back({0, 5, BondOrder::Aromatic, BondStereo::None}); // the fused bond
    EXPECT_EQ(kekulize(m), 0);
    EXPECT_EQ(count(m, BondOrder::Double), 5);
    expectAlternating(m);

    // A quinone: the carbonyl carbons have their double bonds already, the other four pair up.
    Molecule quinone = ring({6, 6, 6, 6, 6, 6});
    // The oxygens become atoms 6 and 7, joined to the ring carbons 0 and 3.
    for (int32_t c : {0, 3}) {
        MolAtom o;
        o.element = 8;
        quinone.atoms.push_back(o);
        quinone.bonds.push_back({c, static_cast<int32_t>(quinone.atoms.size()) - 1,
                                 BondOrder::Double, BondStereo::None});
    }
    EXPECT_EQ(kekulize(quinone), 0);
    // Two of the four are the given carbonyl bonds, and two are placed by kekulize.
    EXPECT_EQ(count(quinone, BondOrder::Double), 4);
    // An end below 6 keeps only ring bonds. With carbons 0 and 3 already used, 1-2 and 4-5 are the
    // only pairs left.
    for (const MolBond& b : quinone.bonds)
        if (b.order == BondOrder::Double && b.second < 6) {
            EXPECT_TRUE((b.first == 1 && b.second == 2) || (b.first == 4 && b.second == 5));
        }
}

TEST(Kekule, RingsWithNoKekuleStructureStayAromatic) {
    // A pyrrole nitrogen whose hydrogen the drawing does not state, and an odd ring of carbons.
    Molecule pyrrole = ring({7, 6, 6, 6, 6});
    // With no hydrogen stated the nitrogen is not left out of the pairing, and five atoms cannot
    // be split into pairs, so all five bonds are counted as left. The seven carbons below fail for
    // the same reason.
    EXPECT_EQ(kekulize(pyrrole), 5);
    Molecule odd = ring({6, 6, 6, 6, 6, 6, 6});
    EXPECT_EQ(kekulize(odd), 7);
    // A system that fails keeps its bonds; a separate one that alternates still does.
    Molecule both = ring({6, 6, 6, 6, 6});
    const Molecule benzene = ring({6, 6, 6, 6, 6, 6});
    for (const MolAtom& a : benzene.atoms)
        both.atoms.push_back(a);
    // Copied by value so that the ends can be shifted by 5, past the atoms of the first ring. The
    // two rings share no bond.
    for (MolBond b : benzene.bonds) {
        b.first += 5;
        b.second += 5;
        both.bonds.push_back(b);
    }
    // The five bonds are those of the odd ring, and the three double bonds all belong to the
    // benzene, so one failure does not undo the other system.
    EXPECT_EQ(kekulize(both), 5);
    EXPECT_EQ(count(both, BondOrder::Double), 3);
}

TEST(Kekule, LongFusedStripAlternates) {
    // A linear acene of 20 rings.
    Molecule m;
    // Two rows of 41 atoms make 82. A pairing that leaves no atom out has 41 double bonds, which
    // is the number of columns.
    const int32_t rings = 20, columns = 2 * rings + 1;
    for (int32_t i = 0; i < 2 * columns; ++i)
        m.atoms.push_back(MolAtom{});
    const auto top = [](int32_t i) { return i; };
    const auto bottom = [&](int32_t i) { return columns + i; };
    for (int32_t i = 0; i + 1 < columns; ++i) {
        m.bonds.push_back({top(i), top(i + 1), BondOrder::Aromatic, BondStereo::None});
        m.bonds.push_back({bottom(i), bottom(i + 1), BondOrder::Aromatic, BondStereo::None});
    }
    // Cross bonds stand on every second column only, so two neighbouring ones enclose three atoms
    // of each row, a six-membered ring.
    for (int32_t i = 0; i < columns; i += 2)
        m.bonds.push_back({top(i), bottom(i), BondOrder::Aromatic, BondStereo::None});
    EXPECT_EQ(kekulize(m), 0);
    EXPECT_EQ(count(m, BondOrder::Double), columns);
    expectAlternating(m);
}

// A search that pairs atoms in index order may succeed with one numbering and get stuck with
// another, so each system is tried with 200 random numberings. Both have a pairing that uses all
// atoms: 16 give 8 double bonds, and 10 give 5.
TEST(Kekule, FusedSystemsAlternateWhateverTheAtomOrder) {
    struct System {
        const char* name;
        int32_t atoms, doubles;
        std::vector<std::pair<int32_t, int32_t>> bonds;
    };
    const System systems[] = {
        {"pyrene",
         16,
         8,
         {{0, 1},
          {1, 2},
          {2, 3},
          {3, 4},
          {4, 5},
          {5, 6},
          {6, 7},
          {7, 8},
          {8, 9},
          {9, 10},
          {10, 11},
          {11, 12},
          {12, 13},
          {12, 14},
          {14, 15},
          {13, 0},
          {14, 2},
          {15, 5},
          {15, 9}}},
        // Its five- and seven-membered rings make the search contract odd cycles.
        {"azulene",
         10,
         5,
         {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 6}, {6, 7}, {7, 8}, {8, 9}, {7, 3}, {9, 0}}},
    };
    // The fixed seed repeats the same numberings on each run, so the trial number in a failure
    // message can be found again.
    std::mt19937 random(7);
    for (const System& sys : systems) {
        for (int trial = 0; trial < 200; ++trial) {
            std::vector<int32_t> order(size_t(sys.atoms));
            for (int32_t i = 0; i < sys.atoms; ++i)
                order[size_t(i)] = i;
            std::shuffle(order.begin(), order.end(), random);
            // Built anew for each trial because kekulize changes the bonds. The atoms all keep
            // their defaults, so only the numbering differs.
            Molecule m;
            m.atoms.resize(size_t(sys.atoms));
            for (const auto& [x, y] : sys.bonds)
                m.bonds.push_back(
                    {order[size_t(x)], order[size_t(y)], BondOrder::Aromatic, BondStereo::None});
            ASSERT_EQ(kekulize(m), 0) << sys.name << ' ' << trial;
            EXPECT_EQ(count(m, BondOrder::Double), sys.doubles) << sys.name << ' ' << trial;
            expectAlternating(m);
        }
    }
}

} // namespace
} // namespace kestro
