// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/render/bond_primitives.h"

#include "core/render/recording_surface.h"

#include "support/recorded_calls.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace kestro {
namespace {

using test::callerBrush;
using test::callerPen;
using test::expectAll;
using test::Lines;
using test::record;
using Case = test::RecordedCase;

// Checks the exact drawing calls of each bond shape: wedges, bands, hashed strokes, and double and
// triple bonds. Each case pairs a function that draws on a Surface with the lines expected from
// it, and expectAll compares them. Coordinates are worked out in fractions and truncated toward
// zero at the end or, for some offsets, earlier, so many expected values look lopsided by one
// unit. filled() wraps a polygon in the pen and brush calls around it, ending with the caller's
// own pen and brush selected again.
Lines filled(const std::string& polygon) {
    return {"SelectPen solid 1 10,20,30", "SelectBrush solid 10,20,30", polygon, callerPen,
            callerBrush};
}

TEST(BondPrimitives, Wedge_IsAsWideAtEveryAngle) {
    const auto wedge = [](PointF p1, PointF p2) {
        // The points are captured by value because the returned function runs after wedge() has
        // ended and its parameters are gone.
        return [=](Surface& s) { drawWedge(s, p1, p2, 2, {10, 20, 30}); };
    };
    // 4.6 across at p2 in every direction (9 after truncation). The stored 3pi/2 is a little
    // short of the true value, so rightwards the corner at 50 - 2e-14 truncates to 49.
    expectAll({
        {"vertical down", wedge({20, 0}, {20, 50}), filled("Polygon 20,0 15,50 24,50")},
        {"vertical up", wedge({20, 50}, {20, 0}), filled("Polygon 20,50 15,0 24,0")},
        {"horizontal right", wedge({0, 20}, {50, 20}), filled("Polygon 0,20 50,24 49,15")},
        {"horizontal left", wedge({50, 20}, {0, 20}), filled("Polygon 50,20 0,15 0,24")},
        {"diagonal", wedge({0, 0}, {30, 40}), filled("Polygon 0,0 26,42 33,37")},
    });
}

TEST(BondPrimitives, BoldBand_IsABandOfTheWedgesWidth) {
    // The half width is 2.3 * 2 = 4.6. Along (30, 40) the normal is (-0.8, 0.6), so the offset is
    // (-3.68, 2.76). At the origin that truncates to -3,2 and, on the other side, 3,-2; at the far
    // end 26.32,42.76 becomes 26,42.
    expectAll({
        {"diagonal",
         [](Surface& s) {
             drawBoldBand(s, {0, 0}, {30, 40}, 2, {10, 20, 30});
         },
         filled("Polygon -3,2 26,42 33,37 3,-2")},
        {"vertical",
         [](Surface& s) {
             drawBoldBand(s, {20, 0}, {20, 50}, 2, {10, 20, 30});
         },
         filled("Polygon 15,0 15,50 24,50 24,0")},
    });
}

TEST(BondPrimitives, HashedStrokes_StartAtTheWideEndWithTheSelectedPen) {
    // 25 long with w 1.3: trunc(25 / 2.99) = 8 strokes every 3.125 units.
    expectAll({
        {"hashed wedge",
         [](Surface& s) {
             // The half width is 2.3 * 1.3 = 2.99 at y 25 and shrinks evenly with each stroke. The
             // fifth stroke, at y 12.5, has 1.495 left, so x runs from 8.505 to 11.495 and is
             // drawn from 8 to 11.
             drawHashedWedge(s, {10, 0}, {10, 25}, 1.3);
         },
         {"MoveTo 7 25", "LineTo 12 25", "MoveTo 7 21", "LineTo 12 21", "MoveTo 7 18",
          "LineTo 12 18", "MoveTo 8 15", "LineTo 11 15", "MoveTo 8 12", "LineTo 11 12",
          "MoveTo 8 9", "LineTo 11 9", "MoveTo 9 6", "LineTo 10 6", "MoveTo 9 3", "LineTo 10 3"}},
        {"hashed band",
         [](Surface& s) {
             // The strokes sit where the wedge has them, but each keeps the full 2.99 on both
             // sides: 7.01 to 12.99, drawn from 7 to 12.
             drawHashedBand(s, {10, 0}, {10, 25}, 1.3);
         },
         {"MoveTo 7 25", "LineTo 12 25", "MoveTo 7 21", "LineTo 12 21", "MoveTo 7 18",
          "LineTo 12 18", "MoveTo 7 15", "LineTo 12 15", "MoveTo 7 12", "LineTo 12 12",
          "MoveTo 7 9", "LineTo 12 9", "MoveTo 7 6", "LineTo 12 6", "MoveTo 7 3", "LineTo 12 3"}},
        {"shorter than one spacing",
         [](Surface& s) {
             // The spacing is 2.3 here, and trunc(2 / 2.3) is 0, so no stroke is drawn at all.
             drawHashedWedge(s, {0, 0}, {2, 0}, 1);
         },
         {}},
        {"zero length",
         [](Surface& s) {
             // A bond without length has no direction to take a normal from, and it must come out
             // as no strokes.
             drawHashedBand(s, {5, 5}, {5, 5}, 1);
         },
         {}},
    });
}

TEST(BondPrimitives, RingDoubleBond_InnerLineOnThePlusNormalSide) {
    const auto ring = [](PointF p1, PointF p2, double rate) {
        return [=](Surface& s) { drawRingDoubleBond(s, p1, p2, rate); };
    };
    // The inner line is 5 shorter at each end for a bond 50 long, at rate 1 and at rate 2 alike.
    // Truncation makes the two sides uneven: an offset between 4 and 5 gives 54 below the line at
    // 50 but 45 above it. The closing MoveTo leaves the current position at p2, where the outer
    // line ended.
    expectAll({
        {"left to right: below",
         ring({10, 50}, {60, 50}, 1),
         {"MoveTo 10 50", "LineTo 60 50", "MoveTo 15 54", "LineTo 55 54", "MoveTo 60 50"}},
        {"right to left: above",
         ring({60, 50}, {10, 50}, 1),
         {"MoveTo 60 50", "LineTo 10 50", "MoveTo 55 45", "LineTo 15 45", "MoveTo 10 50"}},
        {"vertical down: left",
         ring({40, 10}, {40, 60}, 2),
         {"MoveTo 40 10", "LineTo 40 60", "MoveTo 30 15", "LineTo 30 55", "MoveTo 40 60"}},
        {"vertical up: right",
         ring({40, 60}, {40, 10}, 2),
         {"MoveTo 40 60", "LineTo 40 10", "MoveTo 49 55", "LineTo 49 15", "MoveTo 40 10"}},
        {"a point takes the vertical rule",
         ring({40, 60}, {40, 60}, 2),
         {"MoveTo 40 60", "LineTo 40 60", "MoveTo 49 60", "LineTo 49 60", "MoveTo 40 60"}},
    });
}

TEST(BondPrimitives, CentredDoubleBond_TruncatesTheOffsetFirst) {
    const auto centred = [](PointF p1, PointF p2, double rate) {
        return [=](Surface& s) { drawCentredDoubleBond(s, p1, p2, rate); };
    };
    // The offset is made whole before it is added, so both lines lie equally far from the axis:
    // 30,40 goes to 27,42 and 33,38, which is 3 and 2 away each time. The line on the plus normal
    // side comes first, so reversing a bond swaps the order. Both run from p2 back to p1.
    expectAll({
        {"horizontal: 2 either side",
         centred({10, 50}, {60, 50}, 1),
         {"MoveTo 60 52", "LineTo 10 52", "MoveTo 60 48", "LineTo 10 48"}},
        {"horizontal leftwards",
         centred({60, 50}, {10, 50}, 1),
         {"MoveTo 10 48", "LineTo 60 48", "MoveTo 10 52", "LineTo 60 52"}},
        {"vertical",
         centred({20, 0}, {20, 50}, 1),
         {"MoveTo 18 50", "LineTo 18 0", "MoveTo 22 50", "LineTo 22 0"}},
        {"diagonal: each component truncated",
         centred({0, 0}, {30, 40}, 2),
         {"MoveTo 27 42", "LineTo -3 2", "MoveTo 33 38", "LineTo 3 -2"}},
    });
}

TEST(BondPrimitives, TripleBond_OffsetsInThousandths) {
    const auto triple = [](PointF p1, PointF p2) {
        return [=](Surface& s) { drawTripleBond(s, p1, p2, 1); };
    };
    // The middle line is drawn first, then the outer two from p2 back to p1. In the nearly
    // horizontal case the normal leans by about 0.025 in x, which would turn 60.01 into 59.985 and
    // so 59; keeping the end's own x gives 60. The y values still move by 2.47: 50.7 becomes
    // 53.17, drawn at 53.
    expectAll({
        {"horizontal: 52.47 and 47.53",
         triple({10, 50}, {60, 50}),
         {"MoveTo 10 50", "LineTo 60 50", "MoveTo 60 52", "LineTo 10 52", "MoveTo 60 47",
          "LineTo 10 47"}},
        {"vertical",
         triple({20, 0}, {20, 50}),
         {"MoveTo 20 0", "LineTo 20 50", "MoveTo 17 50", "LineTo 17 0", "MoveTo 22 50",
          "LineTo 22 0"}},
        {"diagonal: negative thousandths truncate toward zero",
         triple({0, 0}, {50, 20}),
         {"MoveTo 0 0", "LineTo 50 20", "MoveTo 49 22", "LineTo 0 2", "MoveTo 50 17",
          "LineTo 0 -2"}},
        {"nearly horizontal keeps the ends' x",
         triple({10.01, 50.2}, {60.01, 50.7}),
         {"MoveTo 10 50", "LineTo 60 50", "MoveTo 60 53", "LineTo 10 52", "MoveTo 60 48",
          "LineTo 10 47"}},
        {"nearly vertical keeps the ends' y",
         triple({20.3, 0.01}, {20.8, 50.01}),
         {"MoveTo 20 0", "LineTo 20 50", "MoveTo 18 50", "LineTo 17 0", "MoveTo 23 50",
          "LineTo 22 0"}},
    });
}

} // namespace
} // namespace kestro
