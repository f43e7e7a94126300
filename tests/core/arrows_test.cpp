// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/render/arrows.h"

#include "core/render/recording_surface.h"

#include "support/recorded_calls.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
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

using Draw = void (*)(Surface&, PointF, PointF, double);

// The head is outlined one unit wide even where w is 2, so the w 2 cases below expect this line
// beside a shaft pen of width 2.
const std::string headPen = "SelectPen solid 1 0,0,0";
const std::string headBrush = "SelectBrush stock-black";

/// The lines of one arrowhead drawn over the caller's pen and brush.
Lines head(const std::string& polygon) {
    // The order matters: the pen and brush are selected before the polygon, then the caller's pen
    // goes back before the caller's brush.
    return {headPen, headBrush, polygon, callerPen, callerBrush};
}

// Joins the parts in the order given. The expected lists therefore fix the drawing order too: the
// head comes before its shaft.
Lines concat(std::initializer_list<Lines> parts) {
    Lines all;
    for (const Lines& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// The head takes a fifth of the length, capped at 15 for w 1: 50 gives 10, while 100 gives 20 and
// is cut to 15. At w 2 the 20 stands. The notch, where the shaft stops, lies four fifths of the
// head behind the tip: 60 - 8 = 52.
TEST(Arrows, HeadLengthIsAFifthOfTheArrowUpToFifteenUnits) {
    // Hides the file-level alias of the same name inside this test, because these rows hold end
    // points and a width instead of a callable.
    struct Case {
        const char* name;
        PointF p1, p2;
        double w;
        Lines expected;
    };
    // Coordinates lose their fraction toward zero. Barbs lie 2.5 times w to either side, so around
    // y 20 they are 22.5 and 17.5, recorded as 22 and 17, and around y 0 they are 2 and -2. In the
    // diagonal case the notch is (30 - 4.8, 40 - 6.4), recorded as 25,33.
    const std::vector<Case> cases{
        {"50 long: head 10",
         {10, 20},
         {60, 20},
         1,
         concat({head("Polygon 60,20 50,22 52,20 50,17"),
                 {"SelectPen solid 1 0,0,0", "MoveTo 10 20", "LineTo 52 20", callerPen}})},
        {"100 long downwards: head 15",
         {30, 10},
         {30, 110},
         1,
         concat({head("Polygon 30,110 27,95 30,98 32,95"),
                 {"SelectPen solid 1 0,0,0", "MoveTo 30 10", "LineTo 30 98", callerPen}})},
        {"200 long: still 15",
         {0, 0},
         {200, 0},
         1,
         concat({head("Polygon 200,0 185,2 188,0 185,-2"),
                 {"SelectPen solid 1 0,0,0", "MoveTo 0 0", "LineTo 188 0", callerPen}})},
        {"100 long, w 2: head 20 by 10",
         {0, 0},
         {100, 0},
         2,
         concat({head("Polygon 100,0 80,5 84,0 80,-5"),
                 {"SelectPen solid 2 0,0,0", "MoveTo 0 0", "LineTo 84 0", callerPen}})},
        {"diagonal",
         {0, 0},
         {30, 40},
         1,
         concat({head("Polygon 30,40 22,33 25,33 26,30"),
                 {"SelectPen solid 1 0,0,0", "MoveTo 0 0", "LineTo 25 33", callerPen}})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(record([&](Surface& s) { drawArrow(s, c.p1, c.p2, c.w); }), c.expected);
    }
}

TEST(Arrows, EachKindOnAHorizontalArrow) {
    // 40 long with w 2: head 8 long, notch at 33.6, barbs 5 to either side.
    const Lines forward = head("Polygon 40,0 32,5 33,0 32,-5");
    // Unlike the head's outline, the shaft is drawn with a pen as wide as w.
    const std::string shaftPen = "SelectPen solid 2 0,0,0";
    struct Case {
        const char* name;
        Draw draw;
        Lines expected;
    };
    // The dashes are 10 long and end at the notch. The cross sits at the middle of the shaft, 33.6
    // / 2 = 16.8, with arms of 10, hence 26 and 6. For the circle arrows the notch lies on the end
    // point, so the tip is 6.4 beyond it, and the box 0,-20 to 40,20 grows by w at its right and
    // bottom.
    const std::vector<Case> cases{
        {"arrow", drawArrow, concat({forward, {shaftPen, "MoveTo 0 0", "LineTo 33 0", callerPen}})},
        {"dashed arrow", drawDashedArrow,
         concat({forward,
                 {"MoveTo 0 0", shaftPen, "LineTo 10 0", "SelectPen stock-null", "LineTo 20 0",
                  shaftPen, "LineTo 30 0", "SelectPen stock-null", "LineTo 33 0", callerPen}})},
        {"cross arrow", drawCrossArrow,
         concat({forward,
                 {shaftPen, "MoveTo 0 0", "LineTo 33 0", "MoveTo 26 10", "LineTo 6 -10",
                  "MoveTo 26 -10", "LineTo 6 10", callerPen}})},
        {"twin arrow", drawTwinArrow,
         concat({forward,
                 head("Polygon 0,0 8,5 6,0 8,-5"),
                 {shaftPen, "MoveTo 6 0", "LineTo 33 0", callerPen}})},
        {"two arrows: the return arrow 10 below", drawTwoArrows,
         concat({forward,
                 {shaftPen, "MoveTo 0 0", "LineTo 33 0", callerPen},
                 head("Polygon 0,10 8,15 6,10 8,5"),
                 {shaftPen, "MoveTo 40 10", "LineTo 6 10", callerPen}})},
        {"counterclockwise circle arrow", drawCounterclockwiseCircleArrow,
         concat({head("Polygon 40,-6 45,1 40,0 35,1"),
                 {shaftPen, "SetArcDirection ccw", "Arc 0 -20 42 22 0 0 40 0", callerPen}})},
        {"clockwise circle arrow", drawClockwiseCircleArrow,
         concat({head("Polygon 40,6 45,-1 40,0 35,-1"),
                 {shaftPen, "Arc 0 -20 42 22 40 0 0 0", callerPen}})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(record([&](Surface& s) { c.draw(s, {0, 0}, {40, 0}, 2); }), c.expected);
    }
}

TEST(Arrows, ZeroLengthCollapsesOntoThePoint) {
    // Both coordinates are cut, 40.5 to 40 and 30.7 to 30. Being a set, this accepts the lines in
    // whatever order and number a kind draws them. The return arrow of drawTwoArrows has to land
    // on the point as well, without its sideways offset.
    const std::set<std::string> collapsed{"Polygon 40,30 40,30 40,30 40,30", "MoveTo 40 30",
                                          "LineTo 40 30"};
    for (const Draw draw :
         {drawArrow, drawDashedArrow, drawCrossArrow, drawTwinArrow, drawTwoArrows}) {
        for (const std::string& line : record([&](Surface& s) {
                 draw(s, {40.5, 30.7}, {40.5, 30.7}, 1);
             })) {
            // Pen and brush changes carry no coordinates, so they say nothing about the collapse.
            if (line.starts_with("Select")) continue;
            EXPECT_TRUE(collapsed.contains(line)) << line;
        }
    }
    // The circle arrows keep only the box pushed out by w.
    EXPECT_EQ(record([](Surface& s) {
                  // The box has no extent of its own, so its far corner is the point plus w: 41.5
                  // and 31.7, recorded as 41 and 31.
                  drawCounterclockwiseCircleArrow(s, {40.5, 30.7}, {40.5, 30.7}, 1);
              }),
              concat({head("Polygon 40,30 40,30 40,30 40,30"),
                      {"SelectPen solid 1 0,0,0", "SetArcDirection ccw",
                       "Arc 40 30 41 31 40 30 40 30", callerPen}}));
}

TEST(Arrows, CounterclockwiseCircleArrowLeavesTheArcDirectionSet) {
    RecordingSurface s;
    // Starting from the opposite direction proves that the final value comes from the draw call
    // and not from the surface's initial state.
    s.setArcDirection(ArcDirection::Clockwise);
    drawCounterclockwiseCircleArrow(s, {0, 0}, {40, 0}, 1);
    // The pen and brush are put back after drawing, but the direction is not. Code that draws
    // another arc on the same surface has to set the direction it needs.
    EXPECT_EQ(s.arcDirection(), ArcDirection::CounterClockwise);
}

} // namespace
} // namespace kestro
