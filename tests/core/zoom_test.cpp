// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/common/zoom.h"

#include <gtest/gtest.h>

namespace kestro {
namespace {

// A zoom percentage with what one step in and one step out must give; the parameterised test below
// checks both directions for each row.
struct StepRow {
    int32_t zoom, in, out;
};

class ZoomSteps : public ::testing::TestWithParam<StepRow> {};

TEST_P(ZoomSteps, GoToTheNextStepEitherWay) {
    const StepRow& row = GetParam();
    EXPECT_EQ(zoomedIn(row.zoom), row.in);
    EXPECT_EQ(zoomedOut(row.zoom), row.out);
}

// The ends hold: 25 stays 25 going out and 800 stays 800 going in. A value between steps goes to
// its nearest neighbour on the side asked for, so 62 gives 67 or 50, not a step counted from a
// rounded value.
INSTANTIATE_TEST_SUITE_P(Table, ZoomSteps,
                         ::testing::Values(StepRow{100, 125, 75}, StepRow{25, 33, 25},
                                           StepRow{800, 800, 600}, StepRow{33, 50, 25},
                                           // Between steps, as Fit Page leaves it.
                                           StepRow{62, 67, 50}, StepRow{790, 800, 600},
                                           StepRow{26, 33, 25}));

TEST(ZoomSteps, SeveralAtOnceStopAtTheEnds) {
    // Steps are counted along the table, not added as percent: 100, 125, 150 going in, and 100,
    // 75, 67, 50 going out.
    EXPECT_EQ(zoomedBy(100, 2), 150);
    EXPECT_EQ(zoomedBy(100, -3), 50);
    EXPECT_EQ(zoomedBy(100, 0), 100);
    // Counts far beyond the table must stop at its end without overflow on the way.
    EXPECT_EQ(zoomedBy(400, 1000), maxZoom);
    EXPECT_EQ(zoomedBy(400, -2147483647), minZoom);
}

TEST(ZoomRange, IsClamped) {
    EXPECT_EQ(clampZoom(10), 25);
    EXPECT_EQ(clampZoom(100), 100);
    EXPECT_EQ(clampZoom(5000), 800);
}

TEST(ZoomedPixels, TruncateTowardZero) {
    EXPECT_EQ(zoomedPixels(827, 100), 827);
    // 827 * 25 / 100 is 206.75, and the fraction is dropped. For -5 at 50 the exact -2.5 becomes
    // -2, where rounding down would give -3.
    EXPECT_EQ(zoomedPixels(827, 25), 206);
    EXPECT_EQ(zoomedPixels(1169, 800), 9352);
    EXPECT_EQ(zoomedPixels(-5, 50), -2);
    // The product divided by 100 is 17179869176, which is 2^34 - 8, so its low 32 bits read as -8.
    EXPECT_EQ(zoomedPixels(2147483647, 800), -8); // an int64 product, narrowed
}

struct FitRow {
    double width, height;
    int32_t areaWidth, areaHeight, zoom;
};

class FittingZoom : public ::testing::TestWithParam<FitRow> {};

TEST_P(FittingZoom, IsTheLargestWholePercentThatFits) {
    const FitRow& row = GetParam();
    EXPECT_EQ(fittingZoom(row.width, row.height, row.areaWidth, row.areaHeight), row.zoom);
}

// The smaller of the two ratios wins and is cut to a whole percent: 731 / 1169 is 62.5%, giving
// 62, and 400 / 827 is 48.4%, giving 48. An empty drawing gets the upper limit and a negative area
// the lower one.
INSTANTIATE_TEST_SUITE_P(Table, FittingZoom,
                         ::testing::Values(FitRow{827, 1169, 960, 731, 62},  // height decides
                                           FitRow{827, 1169, 400, 2000, 48}, // width decides
                                           FitRow{10, 10, 1000, 1000, 800},  // held to the range
                                           FitRow{827, 1169, 100, 100, 25},
                                           FitRow{0, 0, 500, 500, 800},
                                           FitRow{100, 100, -20, 500, 25}));

TEST(ZoomText, IsPercent) {
    EXPECT_EQ(zoomText(100), "100%");
    EXPECT_EQ(zoomText(25), "25%");
}

} // namespace
} // namespace kestro
