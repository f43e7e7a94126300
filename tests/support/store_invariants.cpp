// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/store_invariants.h"

#include "core/model/store.h"

#include <gtest/gtest.h>

namespace kestro::test {

namespace {
size_t at(int32_t i) { return static_cast<size_t>(i); }
} // namespace

void expectConsistent(const Document& d) {
    std::vector<int32_t> degrees(at(d.atomCount), 0);
    for (int32_t k = 0; k < d.bondCount; ++k) {
        const Bond& b = d.bonds[at(k)];
        ASSERT_GE(b.start, 0);
        ASSERT_LT(b.start, d.atomCount);
        ASSERT_GE(b.end, 0);
        ASSERT_LT(b.end, d.atomCount);
        ASSERT_NE(b.start, b.end);
        EXPECT_EQ(findBond(d, b.start, b.end), k);
        EXPECT_EQ(findBond(d, b.end, b.start), k);
        ++degrees[at(b.start)];
        ++degrees[at(b.end)];
    }
    for (int32_t a = 0; a < d.atomCount; ++a) {
        EXPECT_EQ(degree(d, a), degrees[at(a)]) << "atom " << a;
        const auto& list = d.neighbours[at(a)];
        for (size_t i = 1; i < list.size(); ++i) EXPECT_LT(list[i - 1].atom, list[i].atom);
        const Atom& atom = d.atoms[at(a)];
        if (atom.structure != -1) {
            ASSERT_GE(atom.structure, 0) << "atom " << a;
            ASSERT_LT(atom.structure, d.structureCount) << "atom " << a;
            EXPECT_TRUE(isRingStructure(d.structures[at(atom.structure)].type)) << "atom " << a;
        }
        if (atom.text != -1) {
            ASSERT_GE(atom.text, 0) << "atom " << a;
            ASSERT_LT(atom.text, d.labelCount) << "atom " << a;
            EXPECT_EQ(d.labels[at(atom.text)].atom, a);
        }
    }
    for (int32_t l = 0; l < d.labelCount; ++l) {
        const int32_t a = d.labels[at(l)].atom;
        if (a == -1) continue;
        ASSERT_GE(a, 0) << "label " << l;
        ASSERT_LT(a, d.atomCount) << "label " << l;
        EXPECT_EQ(d.atoms[at(a)].text, l);
    }
    for (size_t k = at(d.bondCount); k < d.bonds.size(); ++k) {
        EXPECT_EQ(d.bonds[k].start, -1);
        EXPECT_EQ(d.bonds[k].rate, 1.0f);
    }
    for (size_t a = at(d.atomCount); a < d.atoms.size(); ++a) {
        EXPECT_EQ(d.atoms[a].text, -1);
        EXPECT_TRUE(d.neighbours[a].empty());
    }
    for (size_t l = at(d.labelCount); l < d.labels.size(); ++l) EXPECT_EQ(d.labels[l].atom, -1);
}

} // namespace kestro::test
