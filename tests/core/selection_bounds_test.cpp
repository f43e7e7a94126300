// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/model/selection_bounds.h"

#include "core/model/store.h"

#include <gtest/gtest.h>

namespace kestro {
namespace {

// Checks selectionBounds, which turns the selected entries of a Document into one integer Box with
// margins, and selectEverything, which sets their selected flags. The documents are filled by
// hand: ensureHeadroom runs first, then entries are written by index and the counts are set to
// match.
Document withStructure(Structure s) {
    Document d;
    ensureHeadroom(d);
    s.selected = true;
    d.structures[0] = s;
    d.structureCount = 1;
    return d;
}

TEST(SelectionBounds, MarginsByKind) {
    struct Case {
        const char* name;
        Document doc;
        Box expected;
    };
    Document atoms;
    ensureHeadroom(atoms);
    // Atoms get a margin of 15 across and 10 down, and the fraction is dropped: 100.9 - 15 gives
    // left 85, and 160 + 15 gives right 175.
    atoms.atoms[0] = {.type = 1, .x = 100.9f, .y = 200, .selected = true};
    atoms.atoms[1] = {.type = 1, .x = 160, .y = 250, .selected = true};
    atoms.atoms[2] = {.type = 1, .x = 900, .y = 900}; // not selected
    atoms.atomCount = 3;

    Document label;
    ensureHeadroom(label);
    label.labels[0].left = 50.5f;
    label.labels[0].right = 120;
    label.labels[0].top = 30;
    label.labels[0].bottom = 44.7f;
    label.labels[0].selected = true;
    label.labelCount = 1;

    // A Circle is centred on its first point and passes through the second: (100, 100) to (130,
    // 140) is radius 50, so left is 100 - 50 - 15 = 35. For the CounterclockwiseArrow the two
    // points are the ends of a diameter. With nothing selected, left is greater than right.
    Case cases[] = {
        {"two atoms", atoms, {85, 190, 175, 260}},
        {"arrow counts both points",
         withStructure({.type = ObjectType::Arrow, .x = 10, .y = 20, .x2 = 110, .y2 = 60}),
         {-5, 10, 125, 70}},
        {"plus counts one point",
         withStructure({.type = ObjectType::Plus, .x = 10, .y = 20, .x2 = 500, .y2 = 500}),
         {-5, 10, 25, 30}},
        {"circle arrow counts its circle",
         withStructure(
             {.type = ObjectType::CounterclockwiseArrow, .x = 0, .y = 100, .x2 = 100, .y2 = 100}),
         {-15, 40, 115, 160}},
        {"circle counts its circle",
         withStructure({.type = ObjectType::Circle, .x = 100, .y = 100, .x2 = 130, .y2 = 140}),
         {35, 40, 165, 160}},
        {"label box with its margins; a low box grows", label, {47, 22, 123, 52}},
        {"nothing selected", Document{}, {9992, 9994, 8, 6}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(selectionBounds(c.doc), c.expected) << c.name;
}

TEST(SelectionBounds, HugeCoordinatesStayInRange) {
    // These values fit a float but lie far outside int32_t, so they must be limited before
    // conversion; the signs show that neither edge wrapped.
    Document d = withStructure(
        {.type = ObjectType::Arrow, .x = -3e38f, .y = 3e38f, .x2 = 3e38f, .y2 = -3e38f});
    const Box b = selectionBounds(d);
    EXPECT_LT(b.left, 0);
    EXPECT_GT(b.right, 0);
}

TEST(SelectionBounds, SelectEverything) {
    Document d;
    ensureHeadroom(d);
    d.atomCount = 2;
    d.structureCount = 1;
    d.labelCount = 1;
    selectEverything(d);
    EXPECT_TRUE(d.atoms[1].selected && d.structures[0].selected && d.labels[0].selected);
    // Entry 2 lies past atomCount, so it must stay untouched although its storage exists.
    EXPECT_FALSE(d.atoms[2].selected);
}

} // namespace
} // namespace kestro
