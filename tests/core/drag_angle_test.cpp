// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/canvas/drag_angle.h"
#include "core/canvas/tool.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <ostream>

namespace kestro {
namespace {

// Tool numbers as toolNumbered takes them. The first snaps in steps of 18 degrees, the second
// stands for all the tools that snap in steps of 15.
constexpr int32_t cyclopentane1 = 9, singleBond = 6;

// Calculates in double and narrows once at the end. The results are compared with EXPECT_FLOAT_EQ,
// which allows for the last bits of a float.
float radiansOf(int32_t degrees) {
    return static_cast<float>(degrees * std::numbers::pi / 180.0);
}

struct SnapCase {
    int32_t step, degrees, snapped;
};

// GoogleTest finds this operator through the type's namespace and names the failing case with it.
// Without it the parameter would be printed as raw bytes.
std::ostream& operator<<(std::ostream& os, const SnapCase& c) {
    return os << c.degrees << " by " << c.step;
}

class SnapDegrees : public testing::TestWithParam<SnapCase> {};

// Rounds to the nearest step, and an exact half goes down: by 18, 9 gives 0 and 10 gives 18. Past
// the last half step the result wraps to 0 and never becomes 360, so by 15, 352 gives 345 and 353
// gives 0. Degrees outside 0 to 359, such as -1 or 360, give 0 as well.
TEST_P(SnapDegrees, RoundsToTheTableStep) {
    const SnapCase c = GetParam();
    EXPECT_EQ(snapDegrees(c.degrees, c.step), c.snapped) << c.degrees << " by " << c.step;
}

INSTANTIATE_TEST_SUITE_P(
    Boundaries, SnapDegrees,
    testing::Values(SnapCase{15, 0, 0}, SnapCase{15, 7, 0}, SnapCase{15, 8, 15},
                    SnapCase{15, 22, 15}, SnapCase{15, 23, 30}, SnapCase{15, 337, 330},
                    SnapCase{15, 338, 345}, SnapCase{15, 352, 345}, SnapCase{15, 353, 0},
                    SnapCase{15, 359, 0}, SnapCase{18, 0, 0}, SnapCase{18, 9, 0},
                    SnapCase{18, 10, 18}, SnapCase{18, 27, 18}, SnapCase{18, 28, 36},
                    SnapCase{18, 333, 324}, SnapCase{18, 334, 342}, SnapCase{18, 351, 342},
                    SnapCase{18, 352, 0}, SnapCase{18, 359, 0}, SnapCase{15, -1, 0},
                    SnapCase{15, 360, 0}, SnapCase{18, 720, 0}));

TEST(SnapStep, EighteenOnlyForCyclopentaneType1) {
    // Runs from -1, so a number that stands for no tool is covered too and gets the ordinary step
    // of 15.
    for (int32_t tool = -1; tool <= 44; ++tool)
        EXPECT_EQ(snapStep(toolNumbered(tool)), tool == cyclopentane1 ? 18 : 15) << "tool " << tool;
}

struct QuadrantCase {
    int32_t dx, dy;     ///< pointer relative to the press point
    int32_t degrees;    ///< unsnapped whole degrees
    int32_t by15, by18; ///< snapped for the other tools and for cyclopentane type 1
};

std::ostream& operator<<(std::ostream& os, const QuadrantCase& c) {
    return os << "pointer " << c.dx << "," << c.dy;
}

class DragQuadrants : public testing::TestWithParam<QuadrantCase> {};

TEST_P(DragQuadrants, GrowClockwiseFromStraightBelow) {
    const QuadrantCase c = GetParam();
    const int32_t px = 500, py = 600;
    // The whole degrees must come out the same for both tools, since only the angle in radians is
    // snapped. Pointer (-3, 4) gives 36 for each, then 30 by 15 and 36 by 18.
    for (const auto& [tool, snapped] : {std::pair{singleBond, c.by15}, {cyclopentane1, c.by18}}) {
        DragAngle drag;
        updateDragAngle(drag, toolNumbered(tool), px + c.dx, py + c.dy, px, py);
        EXPECT_EQ(drag.lastDegrees, c.degrees);
        EXPECT_FLOAT_EQ(drag.radians, radiansOf(snapped)) << "tool " << tool;
    }
}

// A 3-4-5 triangle is 36.87° off the vertical.
INSTANTIATE_TEST_SUITE_P(Pointer, DragQuadrants,
                         testing::Values(QuadrantCase{-3, 4, 36, 30, 36},     // left, below
                                         QuadrantCase{-3, -4, 143, 150, 144}, // left, above
                                         QuadrantCase{3, -4, 216, 210, 216},  // right, above
                                         QuadrantCase{3, 4, 323, 330, 324},   // right, below
                                         QuadrantCase{-4, 3, 53, 60, 54},
                                         QuadrantCase{4, 3, 306, 300, 306}));

TEST(UpdateDragAngle, FollowsTheClockwiseAngleAroundThePressPoint) {
    const int32_t px = 1000, py = 1000;
    for (int32_t dx = -40; dx <= 40; ++dx)
        for (int32_t dy = -40; dy <= 40; ++dy) {
            // On an axis the angle would keep its former value, which a new DragAngle does not
            // have. On a diagonal the angle is an exact multiple of 45, where a tiny rounding
            // difference could change the whole degree.
            if (dx == 0 || dy == 0 || std::abs(dx) == std::abs(dy)) continue;
            // Clockwise on screen from straight below, measured independently with atan2.
            double deg = std::atan2(-dx, dy) * 180.0 / std::numbers::pi;
            // atan2 returns negative angles for pointers to the right of the press point. For (3,
            // 4) it is -36.87, which becomes 323.13.
            if (deg < 0) deg += 360.0;
            DragAngle drag;
            updateDragAngle(drag, toolNumbered(singleBond), px + dx, py + dy, px, py);
            // The fraction is cut off and not rounded, so 36.87 counts as 36. Snapping then starts
            // from that whole number.
            ASSERT_EQ(drag.lastDegrees, static_cast<int32_t>(deg)) << dx << "," << dy;
            ASSERT_FLOAT_EQ(drag.radians, radiansOf(snapDegrees(drag.lastDegrees, 15)));
        }
}

struct GuardCase {
    int32_t cx, cy;
    bool moves;
};

std::ostream& operator<<(std::ostream& os, const GuardCase& c) {
    return os << "pointer " << c.cx << "," << c.cy;
}

class DragGuard : public testing::TestWithParam<GuardCase> {};

TEST_P(DragGuard, PointerOutsideTheRangeKeepsTheAngle) {
    const GuardCase c = GetParam();
    DragAngle drag;
    // Gives the angle a known value first, so that a rejected pointer can be told from one that
    // was accepted.
    updateDragAngle(drag, toolNumbered(singleBond), 1497, 1504, 1500, 1500); // 36° → 30°
    const DragAngle before = drag;
    // Press point far to the lower right, so any accepted pointer turns the angle.
    updateDragAngle(drag, toolNumbered(singleBond), c.cx, c.cy, 2000, 2000);
    if (c.moves) {
        EXPECT_NE(drag.lastDegrees, before.lastDegrees);
    } else {
        EXPECT_EQ(drag.lastDegrees, before.lastDegrees);
        // Compared exactly, without the usual float tolerance, because a rejected pointer must
        // leave the value untouched and not calculate it anew.
        EXPECT_EQ(drag.radians, before.radians);
    }
}

// Both coordinates have to lie between 1 and 3000, with both limits included. One coordinate out
// of range is enough to reject the pointer.
INSTANTIATE_TEST_SUITE_P(Bounds, DragGuard,
                         testing::Values(GuardCase{0, 500, false}, GuardCase{500, 0, false},
                                         GuardCase{-7, -7, false}, GuardCase{3001, 500, false},
                                         GuardCase{500, 3001, false}, GuardCase{1, 1, true},
                                         GuardCase{1, 2999, true}, GuardCase{3000, 1, true},
                                         GuardCase{2999, 3000, true}));

TEST(UpdateDragAngle, PointerOnTheAxesKeepsTheLastDirection) {
    const int32_t px = 800, py = 900;
    DragAngle drag;
    // The press point is left and above by a 3-4-5 triangle: 180 - 36.87 = 143.13, cut to 143.
    updateDragAngle(drag, toolNumbered(singleBond), px - 3, py - 4, px, py); // 143°
    ASSERT_EQ(drag.lastDegrees, 143);
    struct Step {
        int32_t tool, cx, cy, snapped;
    };
    // The kept direction is snapped by the tool of the move.
    for (const Step s : {Step{cyclopentane1, px, py + 50, 144}, Step{singleBond, px + 50, py, 150},
                         Step{cyclopentane1, px, py - 50, 144}, Step{singleBond, px - 50, py, 150},
                         Step{singleBond, px, py, 150}}) {
        // The steps share one DragAngle, and the unsnapped 143 survives each of them. That is why
        // changing tools gives 144 or 150 afresh each time and no error builds up. The last step
        // has the pointer on the press point itself, where there is no direction at all.
        updateDragAngle(drag, toolNumbered(s.tool), s.cx, s.cy, px, py);
        EXPECT_EQ(drag.lastDegrees, 143);
        EXPECT_FLOAT_EQ(drag.radians, radiansOf(s.snapped));
    }
}

} // namespace
} // namespace kestro
