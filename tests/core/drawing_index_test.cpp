// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/render/drawing_index.h"

#include "canvas_harness.h"
#include "core/canvas/hit_test.h"
#include "core/common/settings.h"
#include "core/formats/ksb.h"
#include "core/render/document_renderer.h"
#include "core/render/recording_surface.h"
#include "support/fixtures.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <random>
#include <string>

namespace kestro {
namespace {

using test::addAtom;
using test::addLabel;
using test::addPlainBond;
using test::addStructure;
using test::at;

Document everyKind() {
    RecordingSurface measure;
    Document doc;
    EXPECT_TRUE(readKsb(test::fixture("every_kind.ksb"), doc, {Settings{}, measure, {}}).done());
    return doc;
}

/// The fixture with what a hostile file holds besides: piled atoms, a second label on one atom,
/// coordinates that are not numbers or far away, and a free label over everything.
Document crowded() {
    Document doc = everyKind();
    std::mt19937 random(7);
    std::uniform_real_distribution<float> where(-50, 900);
    for (int i = 0; i < 300; ++i) {
        const int32_t a = addAtom(doc, where(random), where(random), 1 + i % 7);
        if (i % 3) addPlainBond(doc, a, a - 1 - i % 5, 1 + i % 4);
        if (i % 17 == 0)
            addLabel(doc, doc.atoms[at(a)].x - 6, doc.atoms[at(a)].y - 7, doc.atoms[at(a)].x + 12,
                     doc.atoms[at(a)].y + 7, a, i % 2);
        if (i % 29 == 0)
            addStructure(doc, objectTypeOf(7 + i % 18), where(random), where(random), where(random),
                         where(random));
    }
    for (int i = 0; i < 5; ++i)
        addAtom(doc, 300, 300);
    const int32_t shown = addAtom(doc, 400, 400, Element::O);
    addLabel(doc, 395, 393, 410, 407, shown);
    addLabel(doc, 380, 380, 420, 420, shown); // a second label on the same atom
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const int32_t lost = addAtom(doc, nan, 200);
    addPlainBond(doc, lost, 0);
    addAtom(doc, 3e9f, -3e9f);
    addStructure(doc, ObjectType::Circle, 500, 500, 500, nan);
    addStructure(doc, ObjectType::Line, -1e30f, 0, 1e30f, 0);
    addLabel(doc, -1e20f, -1e20f, 1e20f, 1e20f);
    return doc;
}

DrawingIndex indexOf(const Document& doc) {
    DrawingIndex index;
    index.sync(doc);
    return index;
}

/// Every field of the hover target and the status text.
std::string described(const HoverTarget& h, const test::FakeHost& host) {
    return std::to_string(int(h.kind)) + " " + std::to_string(h.atom) + " " +
           std::to_string(h.bondFirst) + "-" + std::to_string(h.bondSecond) + " " +
           std::to_string(h.structure) + " " + std::to_string(h.label) + " " +
           std::to_string(h.atomHit) + std::to_string(h.bondHit) + std::to_string(h.structureHit) +
           std::to_string(h.labelHit) + std::to_string(h.grabbedFirstPoint) + " " + host.status[0];
}

// A walk of the pointer over the drawing, the hit flags carried from move to move: with the
// index every move finds what testing every entry finds.
TEST(DrawingIndex, HitTestFindsWhatTestingEveryEntryFinds) {
    const Document doc = crowded();
    const DrawingIndex index = indexOf(doc);
    HoverTarget scanned, indexed;
    test::FakeHost scanHost, indexHost;
    int32_t found = 0;
    for (int32_t y = -60; y < 960; y += 3) {
        for (int32_t x = -60; x < 960; x += 2) {
            updateHoverTarget(scanned, doc, x, y, English, scanHost);
            updateHoverTarget(indexed, doc, x, y, English, indexHost, &index);
            ASSERT_EQ(described(indexed, indexHost), described(scanned, scanHost)) << x << "," << y;
            found += scanned.kind != HoverKind::None;
            const PressAtom a = findPressAtom(doc, x, y), b = findPressAtom(doc, x, y, &index);
            ASSERT_EQ(a.found, b.found);
            // The same atom, even at a place that is not a number.
            ASSERT_EQ(std::bit_cast<uint32_t>(a.x), std::bit_cast<uint32_t>(b.x)) << x << "," << y;
            ASSERT_EQ(std::bit_cast<uint32_t>(a.y), std::bit_cast<uint32_t>(b.y)) << x << "," << y;
        }
    }
    EXPECT_GT(found, 1000);
}

std::vector<ClipBox> views() {
    std::vector<ClipBox> boxes{
        ClipBox::unbounded(), {-10, -10, 400, 1200}, {5000, 5000, 5100, 5100}};
    for (double x = -60; x < 900; x += 130)
        for (double y = -60; y < 1200; y += 170)
            boxes.push_back({x, y, x + 120, y + 90});
    return boxes;
}

// The screen pass over the index draws the same calls, in the same order, as the one that
// looks at every entry, and leaves the same state behind.
TEST(DrawingIndex, ScreenPassDrawsWhatTheFullPassDraws) {
    const Document doc = crowded();
    const DrawingIndex index = indexOf(doc);
    Settings settings;
    for (const ClipBox& box : views()) {
        for (const auto& [ox, oy] : {std::pair{0, 0}, std::pair{37, -15}}) {
            SCOPED_TRACE(::testing::Message() << box.left << "," << box.top << " at " << ox);
            RecordingSurface full, indexed;
            full.setClipBox(box);
            indexed.setClipBox(box);
            documentPass(full, doc, RenderMode::Screen, ox, oy, settings);
            documentPass(indexed, doc, RenderMode::Screen, ox, oy, settings, &index);
            ASSERT_EQ(indexed.lines(), full.lines());
            EXPECT_EQ(indexed.font(), full.font());
            EXPECT_EQ(indexed.textColor(), full.textColor());
            EXPECT_EQ(indexed.bkMode(), full.bkMode());
            EXPECT_EQ(indexed.brush(), full.brush());
        }
    }
}

// Kept in step: after moves, removals (the last entry moving into the hole) and additions,
// a synced index answers as a new one does.
TEST(DrawingIndex, SyncFollowsMovesRemovalsAndAdditions) {
    Document doc = crowded();
    DrawingIndex index = indexOf(doc);
    std::mt19937 random(3);
    for (int round = 0; round < 6; ++round) {
        for (int32_t a = round; a < doc.atomCount; a += 7)
            doc.atoms[at(a)].x += 40;
        removeAtom(doc, round * 11);
        removeStructure(doc, 0);
        removeLabel(doc, doc.labelCount - 1 - round);
        const int32_t added = addAtom(doc, 100.0f + round, 120);
        addPlainBond(doc, added, 1 + round);
        index.sync(doc);
        const DrawingIndex fresh = indexOf(doc);
        for (const AreaD& area :
             {AreaD{90, 110, 130, 130}, AreaD{-100, -100, 2000, 2000}, AreaD{395, 395, 405, 405}}) {
            std::vector<int32_t> a, b;
            for (const auto grid : {&DrawingIndex::atoms, &DrawingIndex::bonds,
                                    &DrawingIndex::structures, &DrawingIndex::labels}) {
                (index.*grid)().query(area, a);
                (fresh.*grid)().query(area, b);
                EXPECT_EQ(a, b);
            }
        }
    }
}

} // namespace
} // namespace kestro
