// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/render/shape_primitives.h"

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

// Runs the shape functions against a recording surface and compares the calls they issue, as text,
// with an exact list, so both the order and the number of calls count. A table row holds a name, a
// lambda that draws and the expected lines, and expectAll takes the rows. The ring circle drives
// its own surface because it also checks which brush is left behind. Inputs are floating point
// while recorded coordinates are integers, so the lists fix the truncation too. callerPen follows
// the last stroke in the lists, so a shape that leaves its own pen selected fails.
TEST(ShapePrimitives, Line_TruncatesTowardZeroInABlackPen) {
    expectAll({
        {"fractions and negatives",
         [](Surface& s) {
             // Fractions are dropped toward zero: 1.9 gives 1, the width 2.9 gives 2, and -3.7
             // gives -3, where rounding down would give -4.
             drawLine(s, {1.9, 2.9}, {-3.7, 4.2}, 2.9);
         },
         {"SelectPen solid 2 0,0,0", "MoveTo 1 2", "LineTo -3 4", callerPen}},
        {"width below one is GDI's one-pixel pen",
         [](Surface& s) {
             // Width 0.5 truncates to 0 and is passed on as 0, not raised to 1, because GDI draws
             // a zero-width pen one pixel wide.
             drawLine(s, {0, 0}, {10, 10}, 0.5);
         },
         {"SelectPen solid 0 0,0,0", "MoveTo 0 0", "LineTo 10 10", callerPen}},
    });
}

// A pen is selected before each piece: the coloured one for a dash, the null pen for a gap. Gaps
// are drawn as invisible lines, so the current position moves on without a MoveTo.
TEST(ShapePrimitives, DashedLine_AlternatesAndEndsWithTheNextState) {
    const std::string red = "SelectPen solid 1 200,0,0";
    const auto dashed = [](PointF p1, PointF p2, double w) {
        // Captures by value because the returned lambda runs after this call has ended; references
        // to the parameters would dangle.
        return [=](Surface& s) { drawDashedLine(s, p1, p2, w, 5, {200, 0, 0}); };
    };
    // Whole pieces of 5 are followed by one closing piece in whichever state comes next. Length 12
    // has whole pieces ending at 5 and 10, so the closing piece to 12 is a dash. Length 15 has
    // three whole pieces, so the closing piece is a gap of no length at 15. Lengths 3 and 0
    // consist of the closing piece alone.
    expectAll({
        {"length 12: dash, gap, partial dash",
         dashed({0, 0}, {12, 0}, 1),
         {"MoveTo 0 0", red, "LineTo 5 0", "SelectPen stock-null", "LineTo 10 0", red,
          "LineTo 12 0", callerPen}},
        {"length 3 is drawn whole",
         dashed({0, 0}, {3, 0}, 1),
         {"MoveTo 0 0", red, "LineTo 3 0", callerPen}},
        {"whole dashes leave an empty gap piece",
         dashed({0, 0}, {15, 0}, 1),
         {"MoveTo 0 0", red, "LineTo 5 0", "SelectPen stock-null", "LineTo 10 0", red,
          "LineTo 15 0", "SelectPen stock-null", "LineTo 15 0", callerPen}},
        {"upwards",
         dashed({7, 30}, {7, 18}, 1),
         {"MoveTo 7 30", red, "LineTo 7 25", "SelectPen stock-null", "LineTo 7 20", red,
          "LineTo 7 18", callerPen}},
        {"zero length", dashed({5, 5}, {5, 5}, 1), {"MoveTo 5 5", red, "LineTo 5 5", callerPen}},
        {"pen width truncated",
         dashed({0, 0}, {4, 0}, 2.7),
         {"MoveTo 0 0", "SelectPen solid 2 200,0,0", "LineTo 4 0", callerPen}},
    });
}

TEST(ShapePrimitives, Circle_IsHollowAndRestoresPenAndBrush) {
    expectAll({
        {"radius 5",
         [](Surface& s) {
             // The second point lies on the circle and sets the radius: the offset (3, 4) gives 5,
             // hence the box from 45 to 55.
             drawCircle(s, {50, 50}, {53, 54}, 1);
         },
         {"SelectPen solid 1 0,0,0", "SelectBrush stock-null", "Ellipse 45 45 55 55", callerPen,
          callerBrush}},
        {"paper scale",
         [](Surface& s) {
             // The radius is 100, so the exact left and right edges are 400.5 and 600.5, recorded
             // as 400 and 600.
             drawCircle(s, {500.5, 500}, {500.5, 400}, 10);
         },
         {"SelectPen solid 10 0,0,0", "SelectBrush stock-null", "Ellipse 400 400 600 600",
          callerPen, callerBrush}},
    });
}

// Unlike drawCircle, this function takes the radius directly and puts back the pen but not the
// brush. A caller that fills shapes afterwards has to select its brush again.
TEST(ShapePrimitives, RingCircle_LeavesTheNullBrushSelected) {
    RecordingSurface s;
    // The expected list ends in callerPen, so this pen has to be the one that line spells out.
    s.selectPen(Pen::solid(7, {1, 2, 3}));
    s.selectBrush(Brush::solid({4, 5, 6}));
    // Drops the two set-up calls from the record while the pen and brush stay selected, so the
    // expected list can begin with the ring's own pen.
    s.clear();
    drawRingCircle(s, {50.5, 60.5}, 20.25, 2, {255, 0, 0});
    EXPECT_EQ(s.lines(), (Lines{"SelectPen solid 2 255,0,0", "SelectBrush stock-null",
                                "Ellipse 30 40 70 80", callerPen}));
    EXPECT_EQ(s.brush(), Brush::stockNull());
}

// The first bracket stands at the x of the first point and the second at the x of the other.
// Serifs are 5 long here and turn toward the opposite bracket, so their direction follows the
// order of the points: the bracket at 50 has its tips at 45 in either order. With no height the
// serifs shrink to nothing, yet both four-point polylines are still issued.
TEST(ShapePrimitives, Brackets_SerifsPointInwards) {
    const auto brackets = [](PointF p1, PointF p2) {
        return [=](Surface& s) { drawBrackets(s, p1, p2, 1); };
    };
    const std::string pen = "SelectPen solid 1 0,0,0";
    expectAll({
        {"left to right",
         brackets({10, 20}, {50, 70}),
         {pen, "Polyline 15,20 10,20 10,70 15,70", "Polyline 45,20 50,20 50,70 45,70", callerPen}},
        {"right to left",
         brackets({50, 20}, {10, 70}),
         {pen, "Polyline 45,20 50,20 50,70 45,70", "Polyline 15,20 10,20 10,70 15,70", callerPen}},
        {"bottom to top",
         brackets({10, 70}, {50, 20}),
         {pen, "Polyline 15,70 10,70 10,20 15,20", "Polyline 45,70 50,70 50,20 45,20", callerPen}},
        {"zero height has no serifs",
         brackets({10, 30}, {50, 30}),
         {pen, "Polyline 10,30 10,30 10,30 10,30", "Polyline 50,30 50,30 50,30 50,30", callerPen}},
    });
}

// The last argument scales both the strokes and the pen. At 1 the strokes run from 100 - 3 to 100
// + 3; at 10 they run from 70 to 130 with a pen of width 10.
TEST(ShapePrimitives, Signs_StrokesOfHalfLengthThreeUnits) {
    const std::string pen1 = "SelectPen solid 1 0,0,0", pen10 = "SelectPen solid 10 0,0,0";
    expectAll({
        {"plus",
         [](Surface& s) {
             drawPlus(s, {100, 50}, 1);
         },
         {pen1, "MoveTo 97 50", "LineTo 103 50", "MoveTo 100 47", "LineTo 100 53", callerPen}},
        {"minus",
         [](Surface& s) {
             drawMinus(s, {100, 50}, 1);
         },
         {pen1, "MoveTo 97 50", "LineTo 103 50", callerPen}},
        {"plus on paper",
         [](Surface& s) {
             drawPlus(s, {100, 50}, 10);
         },
         {pen10, "MoveTo 70 50", "LineTo 130 50", "MoveTo 100 20", "LineTo 100 80", callerPen}},
    });
}

// GDI leaves out the right and bottom edge of an ellipse's box, so 95 to 106 covers 95 to 105,
// which is symmetric about 100. No brush is selected, so the disc is filled with the caller's
// brush and has to come before the strokes, or it would paint over them.
TEST(ShapePrimitives, CircledSigns_BoxFromMinusFiveToPlusSixInTheCallersBrush) {
    const std::string pen1 = "SelectPen solid 1 0,0,0", pen10 = "SelectPen solid 10 0,0,0";
    expectAll({
        {"circled plus",
         [](Surface& s) {
             drawCircledPlus(s, {100, 50}, 1);
         },
         {pen1, "Ellipse 95 45 106 56", "MoveTo 97 50", "LineTo 103 50", "MoveTo 100 47",
          "LineTo 100 53", callerPen}},
        {"circled minus",
         [](Surface& s) {
             drawCircledMinus(s, {100, 50}, 1);
         },
         {pen1, "Ellipse 95 45 106 56", "MoveTo 97 50", "LineTo 103 50", callerPen}},
        {"circled plus on paper",
         [](Surface& s) {
             // The extra unit scales as well: 100 - 50 = 50 and 100 + 60 = 160.
             drawCircledPlus(s, {100, 50}, 10);
         },
         {pen10, "Ellipse 50 0 160 110", "MoveTo 70 50", "LineTo 130 50", "MoveTo 100 20",
          "LineTo 100 80", callerPen}},
    });
}

// Each whole step gets one arc, and swapping the arc's start and end points flips it to the other
// side of the line. Length 23 in steps of 5 gives four arcs up to 20; the last 3 units stay
// undrawn.
TEST(ShapePrimitives, WavyLine_AlternatingHalfCirclesStopAtTheLastWholeStep) {
    const std::string pen = "SelectPen solid 1 0,0,0";
    expectAll({
        {"length 23",
         [](Surface& s) {
             drawWavyLine(s, {0, 0}, {23, 0}, 1, 5);
         },
         {pen, "Arc 0 -2 6 3 0 0 5 0", "Arc 5 -2 11 3 10 0 5 0", "Arc 10 -2 16 3 10 0 15 0",
          "Arc 15 -2 21 3 20 0 15 0", callerPen}},
        {"downwards, box pushed out by w",
         [](Surface& s) {
             // The box reaches half a step to each side, with the pen width added at right and
             // bottom: 10 - 5 = 5, 10 + 5 + 2 = 17 and 10 + 2 = 12.
             drawWavyLine(s, {10, 0}, {10, 20}, 2, 10);
         },
         {"SelectPen solid 2 0,0,0", "Arc 5 0 17 12 10 0 10 10", "Arc 5 10 17 22 10 20 10 10",
          callerPen}},
        {"shorter than one step",
         [](Surface& s) {
             // No whole step fits, so no arc is drawn, but the pen is still selected and put back.
             drawWavyLine(s, {0, 0}, {4, 0}, 1, 5);
         },
         {pen, callerPen}},
    });
}

} // namespace
} // namespace kestro
