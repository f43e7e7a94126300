// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/render/primitives.h"

#include "core/render/arrows.h"
#include "core/render/bond_primitives.h"
#include "core/render/recording_surface.h"
#include "core/render/shape_primitives.h"
#include "support/recorded_calls.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace kestro {
namespace {

// Checks the geometry helpers against tables of numbers, and the drawing functions by what they
// leave in a RecordingSurface, which logs its calls as lines of text. The drawing functions sit in
// one table behind a common signature, and three tests run over the whole table: pens and brushes
// are put back, absurd coordinates give a short log, and a clip box changes nothing that shows
// inside it. A function added to the table is covered by all three. The last test pins down how
// coordinates turn into integers.
constexpr double nan = std::numeric_limits<double>::quiet_NaN();
// Both values defeat ordinary range checks: every ordered comparison with nan is false, and inf
// stays infinite when divided by a piece length.
constexpr double inf = std::numeric_limits<double>::infinity();

TEST(Primitives, Segment_GuardsShortLengths) {
    struct Case {
        PointF p1, p2;
        double length;
        PointF d, n;
    };
    // Lengths under 0.01 are raised to 0.01, so the division that yields d never divides by zero.
    // The price is that d is then shorter than a unit vector: a distance of 0.005 gives 0.005 /
    // 0.01 = 0.5. n is d turned by a quarter, (-d.y, d.x).
    const Case cases[] = {
        {{0, 0}, {3, 4}, 5, {0.6, 0.8}, {-0.8, 0.6}},
        {{0, 0}, {10, 0}, 10, {1, 0}, {0, 1}}, // pointing right, n points down
        {{5, 5}, {5, 5}, 0.01, {0, 0}, {0, 0}},
        {{5, 5}, {5.005, 5}, 0.01, {0.5, 0}, {0, 0.5}},
    };
    for (const Case& c : cases) {
        const Segment seg = segmentOf(c.p1, c.p2);
        EXPECT_NEAR(seg.length, c.length, 1e-9);
        EXPECT_NEAR(seg.d.x, c.d.x, 1e-9);
        EXPECT_NEAR(seg.d.y, c.d.y, 1e-9);
        EXPECT_NEAR(seg.n.x, c.n.x, 1e-9);
        EXPECT_NEAR(seg.n.y, c.n.y, 1e-9);
    }
}

TEST(Primitives, CrossDirection_ExplicitHorizontalCases) {
    struct Case {
        const char* name;
        PointF p1, p2, e;
    };
    // For lines that are not horizontal the result does not depend on the order of the end points,
    // and its x is positive: both diagonals give (0.8, -0.6). Only horizontal lines flip the sign
    // with their direction, which is why they need cases of their own.
    const Case cases[] = {
        {"down", {0, 0}, {0, 10}, {1, 0}},
        {"up", {0, 10}, {0, 0}, {1, 0}},
        {"right", {0, 0}, {10, 0}, {0, -1}},
        {"left", {10, 0}, {0, 0}, {0, 1}},
        {"a point counts as leftwards", {3, 3}, {3, 3}, {0, 1}},
        {"diagonal", {0, 0}, {30, 40}, {0.8, -0.6}},
        {"diagonal upwards", {30, 40}, {0, 0}, {0.8, -0.6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PointF e = crossDirection(c.p1, c.p2);
        EXPECT_NEAR(e.x, c.e.x, 1e-12);
        EXPECT_NEAR(e.y, c.e.y, 1e-12);
    }
}

TEST(Primitives, PieceCount_TruncatesAndRefusesAbsurdCounts) {
    struct Case {
        double length, piece;
        int32_t count;
    };
    // The quotient is truncated, so 25 / 2.99 = 8.36 gives 8. Too large a count is refused, not
    // clamped: 500000 / 5 = 100000 is still allowed, while 500005 / 5 = 100001 gives 0. A piece
    // length of zero or less, nan and inf give 0 too.
    const Case cases[] = {
        {12, 5, 2},   {3, 5, 0},   {15, 5, 3},  {25, 2.99, 8},          {10, 0, 0},
        {0, 0, 0},    {nan, 5, 0}, {10, -5, 0}, {500000, 5, maxPieces}, {500005, 5, 0},
        {3e38, 5, 0}, {inf, 5, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(pieceCount(c.length, c.piece), c.count) << c.length << " / " << c.piece;
}

using Draw = std::function<void(Surface&, PointF, PointF)>;

// One row of the table below. Every function is called with two points; those that need only one
// ignore the second, and the ring circle takes just its x as a number.
struct Primitive {
    const char* name;
    Draw draw;
    bool ownsPen; ///< false: draws with the pen the caller selected
    // True when the function ends with the stock null brush selected in place of the caller's
    // brush.
    bool leavesNullBrush = false;
};

// Built on the first call and shared by the tests, which only read it.
const std::vector<Primitive>& allPrimitives() {
    static const std::vector<Primitive> all{
        {"line", [](Surface& s, PointF a, PointF b) { drawLine(s, a, b, 1); }, true},
        {"dashed line",
         [](Surface& s, PointF a, PointF b) {
             drawDashedLine(s, a, b, 1, 5, {9, 9, 9});
         },
         true},
        {"circle", [](Surface& s, PointF a, PointF b) { drawCircle(s, a, b, 1); }, true},
        {"ring circle",
         [](Surface& s, PointF a, PointF b) {
             drawRingCircle(s, a, b.x, 1, {9, 9, 9});
         },
         true, true},
        {"brackets", [](Surface& s, PointF a, PointF b) { drawBrackets(s, a, b, 1); }, true},
        {"plus", [](Surface& s, PointF a, PointF) { drawPlus(s, a, 1); }, true},
        {"minus", [](Surface& s, PointF a, PointF) { drawMinus(s, a, 1); }, true},
        {"circled plus", [](Surface& s, PointF a, PointF) { drawCircledPlus(s, a, 1); }, true},
        {"circled minus", [](Surface& s, PointF a, PointF) { drawCircledMinus(s, a, 1); }, true},
        {"wavy line", [](Surface& s, PointF a, PointF b) { drawWavyLine(s, a, b, 1, 5); }, true},
        {"arrow", [](Surface& s, PointF a, PointF b) { drawArrow(s, a, b, 1); }, true},
        {"dashed arrow", [](Surface& s, PointF a, PointF b) { drawDashedArrow(s, a, b, 1); }, true},
        {"cross arrow", [](Surface& s, PointF a, PointF b) { drawCrossArrow(s, a, b, 1); }, true},
        {"twin arrow", [](Surface& s, PointF a, PointF b) { drawTwinArrow(s, a, b, 1); }, true},
        {"two arrows", [](Surface& s, PointF a, PointF b) { drawTwoArrows(s, a, b, 1); }, true},
        {"counterclockwise circle arrow",
         [](Surface& s, PointF a, PointF b) { drawCounterclockwiseCircleArrow(s, a, b, 1); }, true},
        {"clockwise circle arrow",
         [](Surface& s, PointF a, PointF b) { drawClockwiseCircleArrow(s, a, b, 1); }, true},
        {"wedge",
         [](Surface& s, PointF a, PointF b) {
             drawWedge(s, a, b, 1, {9, 9, 9});
         },
         true},
        {"bold band",
         [](Surface& s, PointF a, PointF b) {
             drawBoldBand(s, a, b, 1, {9, 9, 9});
         },
         true},
        {"hashed wedge", [](Surface& s, PointF a, PointF b) { drawHashedWedge(s, a, b, 1); },
         false},
        {"hashed band", [](Surface& s, PointF a, PointF b) { drawHashedBand(s, a, b, 1); }, false},
        {"ring double bond", [](Surface& s, PointF a, PointF b) { drawRingDoubleBond(s, a, b, 1); },
         false},
        {"centred double bond",
         [](Surface& s, PointF a, PointF b) { drawCentredDoubleBond(s, a, b, 1); }, false},
        {"triple bond", [](Surface& s, PointF a, PointF b) { drawTripleBond(s, a, b, 1); }, false},
        {"bond line", [](Surface& s, PointF a, PointF b) { strokeLine(s, a, b); }, false},
    };
    return all;
}

TEST(Primitives, OwnPensAndBrushesAreSelectedBack) {
    // Width 7 and these colours differ from the width 1 and the 9,9,9 that the table passes, so a
    // pen left behind by a primitive cannot be mistaken for the caller's.
    const Pen callerPen = Pen::solid(7, {1, 2, 3});
    const Brush callerBrush = Brush::solid({4, 5, 6});
    for (const Primitive& p : allPrimitives()) {
        SCOPED_TRACE(p.name);
        RecordingSurface s;
        s.selectPen(callerPen);
        s.selectBrush(callerBrush);
        // Drops the two selections made above from the log, so that the SelectPen lines found
        // later come from the primitive alone.
        s.clear();
        p.draw(s, {10, 20}, {60, 50});
        EXPECT_EQ(s.pen(), callerPen);
        EXPECT_EQ(s.brush(), p.leavesNullBrush ? Brush::stockNull() : callerBrush);
        const auto pens = s.linesStartingWith("SelectPen");
        if (p.ownsPen) {
            ASSERT_FALSE(pens.empty());
            EXPECT_EQ(pens.back(), "SelectPen solid 7 1,2,3");
        } else {
            // A primitive that draws with the caller's pen must not select anything, not even the
            // same pen again.
            EXPECT_TRUE(pens.empty());
            EXPECT_TRUE(s.linesStartingWith("SelectBrush").empty());
        }
    }
}

TEST(Primitives, HostileCoordinatesDrawABoundedPicture) {
    // No clip box is set here, so only the limit on the piece count keeps the log short. The last
    // pair is about 2.2e9 units long; at 5 units a piece, that would be some 450 million pieces.
    const std::pair<PointF, PointF> inputs[] = {
        {{3e38, 3e38}, {-3e38, -3e38}}, {{0, 0}, {3e38, 0}},       {{0, 0}, {0, -3e38}},
        {{nan, nan}, {10, 10}},         {{10, 10}, {nan, 0}},      {{inf, 0}, {-inf, 0}},
        {{0, inf}, {0, inf}},           {{1e9, 1e9}, {-1e9, 2e9}},
    };
    for (const Primitive& p : allPrimitives()) {
        SCOPED_TRACE(p.name);
        for (const auto& [a, b] : inputs) {
            RecordingSurface s;
            p.draw(s, a, b);
            EXPECT_LT(s.lines().size(), 64u);
        }
    }
}

TEST(Primitives, ClipBox_LongLinesDrawOnlyThePiecesThatShow) {
    const ClipBox box{0, 0, 100, 80};
    // Up to 8,000 dashes, waves or hashes long.
    const std::pair<PointF, PointF> lines[] = {
        {{-20000, 40}, {20000, 40}},
        {{20000, 40.5}, {-20000, 40.5}},
        {{-15000, -15000}, {15000, 15000}},
        {{50, 40}, {30000, 37}},
        {{-30000, -2000}, {60, 70}},
        {{-30, 20}, {130, 60}},
        {{20, -1e4}, {25, 1e4}},
        {{-5000, 500}, {5000, 500}},
        {{-1e4, -1e4}, {1e4, -1e4 + 10}},
    };
    for (const Primitive& p : allPrimitives()) {
        SCOPED_TRACE(p.name);
        for (const auto& [a, b] : lines) {
            SCOPED_TRACE(::testing::Message() << a.x << "," << a.y << " to " << b.x << "," << b.y);
            // The same line is drawn once in full and once with the clip box, from the same pen
            // and brush. Reducing both logs to the marks that show in the box must give the same
            // list, so clipping may skip pieces but not shift the ones that remain.
            RecordingSurface whole, clipped;
            clipped.setClipBox(box);
            for (RecordingSurface* s : {&whole, &clipped}) {
                s->selectPen(Pen::solid(1, {1, 2, 3}));
                s->selectBrush(Brush::solid({4, 5, 6}));
                s->clear();
                p.draw(*s, a, b);
            }
            EXPECT_EQ(test::marksShownIn(clipped.lines(), box),
                      test::marksShownIn(whole.lines(), box));
            // The shorter log proves that hidden pieces were really skipped; an unclipped line can
            // leave thousands of entries.
            EXPECT_LT(clipped.lines().size(), 400u);
            // Leaving early because nothing shows must not leave out the final pen and brush
            // selections.
            EXPECT_EQ(clipped.pen(), whole.pen());
            EXPECT_EQ(clipped.brush(), whole.brush());
        }
    }
}

// Converting an out-of-range double to an integer is undefined in C++, so the values have to be
// limited first. nan becomes 0, huge values stop at the int32_t limits, and the rest is cut
// towards zero: 2.5 gives 2, and both -0.9 and 0.9 give 0.
TEST(Primitives, HostileCoordinatesSaturate) {
    const int32_t top = std::numeric_limits<int32_t>::max();
    const int32_t bottom = std::numeric_limits<int32_t>::min();
    RecordingSurface s;
    strokeLine(s, {nan, 3e38}, {-3e38, 2.5});
    strokeLine(s, {inf, -inf}, {-0.9, 0.9});
    EXPECT_EQ(s.lines(),
              (std::vector<std::string>{
                  "MoveTo 0 " + std::to_string(top), "LineTo " + std::to_string(bottom) + " 2",
                  "MoveTo " + std::to_string(top) + " " + std::to_string(bottom), "LineTo 0 0"}));
}

} // namespace
} // namespace kestro
