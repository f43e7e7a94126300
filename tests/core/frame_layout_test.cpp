// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/app/frame_layout.h"

#include <gtest/gtest.h>

namespace kestro {
namespace {

TEST(PageScrollBar, SitsBetweenToolbarRowAndStatusBar) {
    const ClientRect main{0, 0, 1000, 800};
    EXPECT_EQ(pageScrollBarPlacement(main, true, false, true), (WindowGeometry{982, 30, 18, 750}));
    EXPECT_EQ(pageScrollBarPlacement(main, false, false, false), (WindowGeometry{982, 0, 18, 800}));
    // Toolbar and horizontal ruler, no status bar: 50 below the top, down to the bottom.
    EXPECT_EQ(pageScrollBarPlacement(main, true, true, false), (WindowGeometry{982, 50, 18, 750}));
}

TEST(StatusParts, DividedFromTheRightByTheMeasuredTexts) {
    // 800 wide, "800%" 30, "123,123" 45 and "Cursor Position:" 95 pixels.
    const auto edges = statusPartEdges(800, 45, 95, 30);
    EXPECT_EQ(edges[3], 800);
    EXPECT_EQ(edges[2], 800 - 30 - 16);
    EXPECT_EQ(edges[1], 800 - 30 - 16 - 45 - 16);
    EXPECT_EQ(edges[0], 800 - 30 - 16 - 45 - 16 - 95 - 16);
    // A failed measurement counts as 0.
    EXPECT_EQ(statusPartEdges(800, 0, 0, 0), (std::array<int32_t, 4>{752, 768, 784, 800}));
}

} // namespace
} // namespace kestro
