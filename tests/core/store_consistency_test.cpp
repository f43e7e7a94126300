// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/model/store_consistency.h"

#include "core/model/store.h"

#include <gtest/gtest.h>

namespace kestro {
namespace {

/// Three atoms, bonds 0-1 and 1-2, a benzene ring holding atom 0 and a label on atom 2.
Document drawing() {
    Document d;
    d.atomCount = 3;
    d.structureCount = 1;
    d.labelCount = 1;
    // The counts are set first because headroom is measured from them and addBond refuses an atom
    // index at or past atomCount. A new document's tables are too short for three atoms.
    ensureHeadroom(d);
    EXPECT_TRUE(addBond(d, 0, 1, 1, 0, 1, 1, 0, 0, 0));
    EXPECT_TRUE(addBond(d, 1, 2, 1, 0, 1, 1, 0, 0, 0));
    d.structures[0].type = ObjectType::Cyclohexane;
    d.atoms[0].structure = 0;
    // The link between atom and label is stored on both sides; setting one side alone is itself
    // one of the broken rules below.
    d.atoms[2].label = 0;
    d.labels[0].atom = 2;
    return d;
}

// One defect can break several rules, and the text names the first one found. Swapped neighbours,
// for example, show up as a bond that cannot be found from its ends.
TEST(StoreConsistency, NamesTheFirstBrokenRule) {
    const struct {
        const char* name;
        // A plain function pointer, so the lambdas in the table must not capture anything.
        void (*breakIt)(Document&);
        const char* problem;
    } cases[] = {
        {"intact", [](Document&) {}, ""},
        {"count past the table", [](Document& d) { d.labelCount = int32_t(d.labels.size()) + 1; },
         "a table shorter than its count"},
        {"lists per atom", [](Document& d) { d.neighbours.pop_back(); },
         "not one neighbour list per atom entry"},
        {"dead end", [](Document& d) { d.bonds[1].end = 3; }, "bond 1: an end is no live atom"},
        {"loop", [](Document& d) { d.bonds[0].end = 0; }, "bond 0: both ends are one atom"},
        {"unlisted bond", [](Document& d) { d.neighbours[0].clear(); },
         "bond 0: not found from its ends"},
        {"stray neighbour",
         [](Document& d) {
             // Both bonds can still be found from their ends, so the surplus entry has to be
             // noticed from the atom's side.
             d.neighbours[0].push_back({2, 1});
         },
         "atom 0: its neighbour list does not match its bonds"},
        {"unsorted neighbours",
         [](Document& d) { std::swap(d.neighbours[1][0], d.neighbours[1][1]); },
         "bond 0: not found from its ends"},
        {"not a ring", [](Document& d) { d.structures[0].type = ObjectType::Arrow; },
         "atom 0: its ring is no live ring structure"},
        {"one-sided label", [](Document& d) { d.labels[0].atom = -1; },
         "atom 2: its label does not name it"},
        {"one-sided atom", [](Document& d) { d.atoms[2].label = -1; },
         "label 0: its atom does not name it"},
        {"used free bond", [](Document& d) { d.bonds[2].rate = 2; },
         "bond 2: a free entry holds values"},
        {"used free atom", [](Document& d) { d.atoms[3].label = 0; },
         "atom 3: a free entry holds values"},
        {"used free label", [](Document& d) { d.labels[1].atom = 0; },
         "label 1: a free entry holds values"},
    };
    for (const auto& c : cases) {
        // A fresh drawing for each case keeps one defect from hiding the next.
        Document d = drawing();
        c.breakIt(d);
        EXPECT_EQ(storeInconsistency(d), c.problem) << c.name;
    }
    EXPECT_EQ(storeInconsistency(Document{}), "");
}

} // namespace
} // namespace kestro
