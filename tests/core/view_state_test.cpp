// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/canvas/view_state.h"

#include <gtest/gtest.h>

namespace kestro {
namespace {

struct LayoutRow {
    const char* name;
    ClientRect main;
    int32_t status;
    bool rulers;
    DrawWindowLayout expected;
};

class DrawWindowLayoutTest : public ::testing::TestWithParam<LayoutRow> {};

TEST_P(DrawWindowLayoutTest, PlacesWindowAndView) {
    const LayoutRow& row = GetParam();
    EXPECT_EQ(drawWindowLayout(row.main, row.status, row.rulers), row.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, DrawWindowLayoutTest,
    ::testing::Values(
        // 866 is still narrow: the view is the width less the scroll bar's room.
        LayoutRow{"Narrow866NoRulers", {0, 0, 866, 900}, 20, false, {{0, 29, 847, 851}, 847, 851}},
        LayoutRow{"Wide867NoRulers", {0, 0, 867, 900}, 20, false, {{10, 31, 827, 849}, 867, 849}},
        LayoutRow{"Narrow866Rulers", {0, 0, 866, 900}, 20, true, {{20, 49, 827, 831}, 847, 831}},
        LayoutRow{"Wide867Rulers", {0, 0, 867, 900}, 20, true, {{21, 49, 827, 831}, 867, 831}},
        LayoutRow{
            "WideNoStatusBar", {0, 0, 1280, 1000}, 0, false, {{216, 31, 827, 969}, 1280, 969}},
        LayoutRow{"OffsetClientArea", {5, 7, 605, 507}, 20, false, {{5, 36, 581, 451}, 581, 451}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ProvisionalPlacement, FollowsTheCreationRule) {
    EXPECT_EQ(provisionalDrawWindow({0, 0, 1000, 800}, 20, false),
              (WindowGeometry{0, 29, 1000, 751}));
    EXPECT_EQ(provisionalDrawWindow({0, 0, 1000, 800}, 20, true),
              (WindowGeometry{97, 49, 903, 731}));
    EXPECT_EQ(provisionalDrawWindow({0, 0, 866, 800}, 0, true), (WindowGeometry{20, 49, 846, 751}));
    EXPECT_EQ(provisionalPageScrollBar({0, 0, 1000, 800}), (WindowGeometry{980, 36, 20, 800}));
}

TEST(ApplyLayout, ScrollsBackToTheTopLeftCorner) {
    ViewState view;
    view.scrollX = 40;
    view.scrollY = 300;
    view.overlayMode = overlaySuppressed;
    applyLayout(view, {{10, 31, 827, 849}, 867, 849});
    EXPECT_EQ(view.scrollX, 0);
    EXPECT_EQ(view.scrollY, 0);
    EXPECT_EQ(view.overlayMode, overlayShown);
    EXPECT_EQ(view.viewWidth, 867);
    EXPECT_EQ(view.viewHeight, 849);
    EXPECT_EQ(view.windowX, 10);
    EXPECT_EQ(view.windowY, 31);
}

TEST(ScrollLimits, ArePageLessViewAndNeverNegative) {
    ViewState view;
    view.viewWidth = 700;
    view.viewHeight = 900;
    EXPECT_EQ(horizontalLimit(view), 127);
    EXPECT_EQ(verticalLimit(view), 269);
    view.viewWidth = 1280;
    view.viewHeight = 1300;
    EXPECT_EQ(horizontalLimit(view), 0);
    EXPECT_EQ(verticalLimit(view), 0);
}

struct ScrollRow {
    const char* name;
    int32_t offset;
    ScrollRequest request;
    int32_t thumb;
    int32_t expected;
};

class ScrollTest : public ::testing::TestWithParam<ScrollRow> {};

constexpr int32_t limit = 269;

TEST_P(ScrollTest, MovesWithinTheLimits) {
    const ScrollRow& row = GetParam();
    EXPECT_EQ(scrolled(row.offset, row.request, row.thumb, limit), row.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ScrollTest,
    ::testing::Values(ScrollRow{"LineDown", 100, ScrollRequest::LineDown, 0, 110},
                      ScrollRow{"LineUp", 100, ScrollRequest::LineUp, 0, 90},
                      ScrollRow{"LineUpStopsAtZero", 4, ScrollRequest::LineUp, 0, 0},
                      ScrollRow{"LineDownStopsAtLimit", 265, ScrollRequest::LineDown, 0, limit},
                      ScrollRow{"PageDown", 100, ScrollRequest::PageDown, 0, 150},
                      ScrollRow{"PageDownStopsAtLimit", limit - 20, ScrollRequest::PageDown, 0,
                                limit},
                      ScrollRow{"PageUpStopsAtZero", 30, ScrollRequest::PageUp, 0, 0},
                      ScrollRow{"ThumbTrack", 0, ScrollRequest::ThumbTrack, 123, 123},
                      ScrollRow{"ThumbPosition", 0, ScrollRequest::ThumbPosition, 77, 77},
                      ScrollRow{"ThumbCappedAtLimit", 0, ScrollRequest::ThumbTrack, 400, limit},
                      ScrollRow{"OtherChangesNothing", 55, ScrollRequest::Other, 200, 55}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WheelScroll, PositiveUpOtherwiseDownClamped) {
    EXPECT_EQ(wheelScrolled(100, 120, limit), 50);
    EXPECT_EQ(wheelScrolled(100, -120, limit), 150);
    EXPECT_EQ(wheelScrolled(100, 0, limit), 150);
    EXPECT_EQ(wheelScrolled(30, 120, limit), 0);
    EXPECT_EQ(wheelScrolled(limit - 10, -1, limit), limit);
}

TEST(CoordinateTransform, AddsTheOffsetsToSixteenBitWords) {
    ViewState view;
    view.scrollX = 20;
    view.scrollY = 300;
    EXPECT_EQ(toDocument(view, 5, 7), (CanvasPoint{25, 307}));
    // Left of and above the client area the words read as large unsigned values.
    EXPECT_EQ(toDocument(view, -1, -3), (CanvasPoint{65535 + 20, 65533 + 300}));
}

TEST(TrackPointer, ShowsThePositionStrictlyInsideOnly) {
    ViewState view;
    view.scrollY = 50;
    EXPECT_EQ(trackPointer(view, 100, 120, 827, 800), "100,170");
    EXPECT_EQ(view.pointerX, 100);
    EXPECT_EQ(view.pointerY, 170);
    EXPECT_EQ(trackPointer(view, 0, 120, 827, 800), "");
    EXPECT_EQ(trackPointer(view, 826, 799, 827, 800), "826,849");
    EXPECT_EQ(trackPointer(view, 827, 120, 827, 800), "");
    EXPECT_EQ(trackPointer(view, 100, 800, 827, 800), "");
    EXPECT_EQ(trackPointer(view, -4, 120, 827, 800), "");
    EXPECT_EQ(view.pointerX, 65532);
}

} // namespace
} // namespace kestro
