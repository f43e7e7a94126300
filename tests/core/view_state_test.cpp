// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/canvas/view_state.h"

#include "core/model/store.h"

#include <gtest/gtest.h>

namespace kestro {
namespace {

struct LayoutRow {
    // This becomes part of the test's name through the generator at the end of the table, so it
    // must be unique and made of letters and digits.
    const char* name;
    // Left, top, right and bottom, not a size: {5, 7, 605, 507} is 600 wide and 500 high.
    ClientRect main;
    int32_t status;
    bool rulers;
    // The window's x, y, width and height, then the width and height of the view.
    DrawWindowLayout expected;
    // It stands last with a default, so that rows at actual size can leave it out.
    int32_t zoom = actualSize;
};

class DrawWindowLayoutTest : public ::testing::TestWithParam<LayoutRow> {};

TEST_P(DrawWindowLayoutTest, PlacesWindowAndView) {
    const LayoutRow& row = GetParam();
    EXPECT_EQ(drawWindowLayout(row.main, row.status, row.rulers, row.zoom), row.expected);
}

// A narrow window gives up 19 pixels of width for the scroll bar and, with rulers, 20 more on the
// left: 866 - 19 = 847 for the view and 847 - 20 = 827 for the window. The layout turns wide once
// the width exceeds the zoomed page by more than 39; the window then has the page's width and the
// view the whole client width. Heights lose the top offset and the status bar: 900 - 29 - 20 =
// 851. Zoomed sizes are cut to whole pixels, so 827 at 25 % is 206.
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
        LayoutRow{"OffsetClientArea", {5, 7, 605, 507}, 20, false, {{5, 36, 581, 451}, 581, 451}},
        // Zoomed, the page is centred while the width exceeds the zoomed page by the same room:
        // 413 pixels wide at 50 %, so 452 is the last narrow width.
        LayoutRow{"Narrow452At50", {0, 0, 452, 900}, 20, true, {{20, 49, 413, 831}, 433, 831}, 50},
        LayoutRow{"Wide453At50", {0, 0, 453, 900}, 20, true, {{21, 49, 413, 831}, 453, 831}, 50},
        LayoutRow{
            "WideAt25NoRulers", {0, 0, 1000, 900}, 20, false, {{387, 31, 206, 849}, 1000, 849}, 25},
        // 1654 pixels wide at 200 %: a wide screen still scrolls it.
        LayoutRow{
            "NarrowAt200", {0, 0, 1280, 900}, 20, true, {{20, 49, 1241, 831}, 1261, 831}, 200}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ProvisionalPlacement, FollowsTheCreationRule) {
    // The provisional window takes the whole width, with no room kept for a scroll bar: 1000 wide,
    // and 800 - 29 - 20 = 751 high.
    EXPECT_EQ(provisionalDrawWindow({0, 0, 1000, 800}, 20, false),
              (WindowGeometry{0, 29, 1000, 751}));
    // With rulers the window starts further in and still reaches the right edge: 97 + 903 = 1000.
    EXPECT_EQ(provisionalDrawWindow({0, 0, 1000, 800}, 20, true),
              (WindowGeometry{97, 49, 903, 731}));
    EXPECT_EQ(provisionalDrawWindow({0, 0, 866, 800}, 0, true), (WindowGeometry{20, 49, 846, 751}));
    // The bar is 20 wide at the right edge and keeps the full height of 800 although it starts at
    // 36.
    EXPECT_EQ(provisionalPageScrollBar({0, 0, 1000, 800}), (WindowGeometry{980, 36, 20, 800}));
}

TEST(ApplyLayout, ScrollsBackToTheTopLeftCorner) {
    ViewState view;
    view.scrollX = 40;
    view.scrollY = 300;
    // The offsets and the overlay mode start away from the values expected below, so the test can
    // tell a reset from a field left alone.
    view.overlayMode = Overlay::Suppressed;
    applyLayout(view, {{10, 31, 827, 849}, 867, 849});
    EXPECT_EQ(view.scrollX, 0);
    EXPECT_EQ(view.scrollY, 0);
    EXPECT_EQ(view.overlayMode, Overlay::Shown);
    EXPECT_EQ(view.viewWidth, 867);
    EXPECT_EQ(view.viewHeight, 849);
    EXPECT_EQ(view.windowX, 10);
    EXPECT_EQ(view.windowY, 31);
}

TEST(ScrollLimits, ArePageLessViewAndNeverNegative) {
    ViewState view;
    view.viewWidth = 700;
    view.viewHeight = 900;
    // At actual size the page is 827 by 1169 units: 827 - 700 = 127 and 1169 - 900 = 269.
    EXPECT_EQ(horizontalLimit(view), 127);
    EXPECT_EQ(verticalLimit(view), 269);
    view.viewWidth = 1280;
    view.viewHeight = 1300;
    // A view larger than the page would give a negative difference, which is raised to 0 so that
    // the page cannot scroll.
    EXPECT_EQ(horizontalLimit(view), 0);
    EXPECT_EQ(verticalLimit(view), 0);
}

struct ScrollRow {
    const char* name;
    int32_t offset;
    ScrollRequest request;
    // Read only for the two thumb requests; the "Other" row passes 200 and the offset stays at 55.
    int32_t thumb;
    int32_t expected;
    int32_t zoom = actualSize;
};

class ScrollTest : public ::testing::TestWithParam<ScrollRow> {};

// The same value as the vertical limit of a view 900 high at actual size.
constexpr int32_t limit = 269;

TEST_P(ScrollTest, MovesWithinTheLimits) {
    const ScrollRow& row = GetParam();
    EXPECT_EQ(scrolled(row.offset, row.request, row.thumb, limit, row.zoom), row.expected);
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
                      ScrollRow{"OtherChangesNothing", 55, ScrollRequest::Other, 200, 55},
                      // The steps are document units: pixels of the zoomed page.
                      ScrollRow{"LineDownAt400", 100, ScrollRequest::LineDown, 0, 140, 400},
                      ScrollRow{"PageUpAt300", 200, ScrollRequest::PageUp, 0, 50, 300},
                      ScrollRow{"PageDownAt25", 100, ScrollRequest::PageDown, 0, 112, 25},
                      ScrollRow{"LineUpAt25", 100, ScrollRequest::LineUp, 0, 98, 25},
                      ScrollRow{"ThumbIsPixelsAt800", 0, ScrollRequest::ThumbTrack, 201, 201, 800}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WheelScroll, PositiveUpOtherwiseDownClamped) {
    EXPECT_EQ(wheelScrolled(100, 120, limit, actualSize), 50);
    EXPECT_EQ(wheelScrolled(100, -120, limit, actualSize), 150);
    // A delta of zero counts as down, because only a positive one scrolls up.
    EXPECT_EQ(wheelScrolled(100, 0, limit, actualSize), 150);
    EXPECT_EQ(wheelScrolled(30, 120, limit, actualSize), 0);
    // The size of the delta does not matter: -1 asks for the same 50 units as -120, and the limit
    // then cuts the move to 10.
    EXPECT_EQ(wheelScrolled(limit - 10, -1, limit, actualSize), limit);
    // 50 units are 25 pixels at 50 % and 100 at 200 %.
    EXPECT_EQ(wheelScrolled(100, 120, limit, 50), 75);
    EXPECT_EQ(wheelScrolled(100, -120, limit, 200), 200);
}

TEST(CoordinateTransform, AddsTheOffsetsToSixteenBitWords) {
    ViewState view;
    view.scrollX = 20;
    view.scrollY = 300;
    // At actual size the transform is a plain sum: 5 + 20 and 7 + 300.
    EXPECT_EQ(toDocument(view, 5, 7), (CanvasPoint{25, 307}));
    // Left of and above the client area the words read as large unsigned values.
    EXPECT_EQ(toDocument(view, -1, -3), (CanvasPoint{65535 + 20, 65533 + 300}));
}

struct TransformRow {
    const char* name;
    int32_t zoom, scrollX, scrollY, cx, cy;
    CanvasPoint expected;
};

class ZoomedTransform : public ::testing::TestWithParam<TransformRow> {};

TEST_P(ZoomedTransform, MapsClientPixelsToDocumentUnits) {
    const TransformRow& row = GetParam();
    ViewState view;
    view.zoom = row.zoom;
    view.scrollX = row.scrollX;
    view.scrollY = row.scrollY;
    EXPECT_EQ(toDocument(view, row.cx, row.cy), row.expected);
}

// A 4K screen (3840 × 2160) at 800 %: the page is 6616 × 9352 pixels, the offsets reach
// 6616 - 3840 and 9352 - 2160, and every word is a client pixel well inside 16 bits.
INSTANTIATE_TEST_SUITE_P(
    Table, ZoomedTransform,
    ::testing::Values(
        TransformRow{"ActualSize", 100, 20, 300, 5, 7, {25, 307}},
        TransformRow{"Half", 50, 10, 0, 101, 33, {222, 66}},
        TransformRow{"Quarter", 25, 0, 0, 206, 292, {824, 1168}},
        TransformRow{"ThreeTimesTruncated", 300, 150, 450, 31, 62, {60, 170}},
        TransformRow{"At800On4KBottomRight", 800, 2776, 7192, 3839, 2159, {826, 1168}},
        TransformRow{"At800On4KTopLeft", 800, 2776, 7192, 0, 0, {347, 899}},
        // Left of and above the client area the words wrap; the point stays 65 536 beyond
        // where it lies, so it still reads as above 10 000 at any zoom.
        TransformRow{"WrappedAt800", 800, 2776, 7192, -1, -3840, {65536 + 346, 65536 + 419}},
        TransformRow{"WrappedAt800AtTheOrigin", 800, 0, 0, -8, -1, {65535, 65536}},
        TransformRow{"WrappedAt25", 25, 0, 0, -3840, -1, {65536 - 15360, 65536 - 4}},
        TransformRow{"WrappedActualSize", 100, 20, 300, -1, -3, {65535 + 20, 65533 + 300}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ZoomedView, PlacesTheDocumentPointWhereAsked) {
    ViewState view;
    view.zoom = 300;
    view.viewWidth = 900;
    view.viewHeight = 700;
    // The point is scaled first and the wanted position taken off: 500 * 3 - 450 = 1050 and 400 *
    // 3 - 350 = 850, both within the limits.
    scrollToShow(view, {500, 400}, 450, 350);
    EXPECT_EQ(view.scrollX, 1500 - 450);
    EXPECT_EQ(view.scrollY, 1200 - 350);
    // This mapping returns fractions of a unit instead of cutting them, so it undoes the scroll:
    // (450 + 1050) / 3 = 500.
    const DocPoint p = documentPoint(view, 450, 350);
    EXPECT_FLOAT_EQ(p.x, 500);
    EXPECT_FLOAT_EQ(p.y, 400);
    // Near the page's edges the offsets stop at their limits.
    scrollToShow(view, {10, 1160}, 450, 350);
    // 10 * 3 - 450 is negative and becomes 0, while 1160 * 3 - 350 = 3130 is cut to the limit of
    // 2807.
    EXPECT_EQ(view.scrollX, 0);
    EXPECT_EQ(view.scrollY, verticalLimit(view));
    EXPECT_EQ(verticalLimit(view), 3507 - 700);
}

TEST(ZoomedView, CornerAndPointerMarkAreInDocumentUnits) {
    ViewState view;
    view.zoom = 200;
    view.scrollX = 101;
    view.scrollY = 40;
    // An odd offset shows the rounding: 101 / 2 is cut to 50.
    EXPECT_EQ(viewCorner(view), (CanvasPoint{50, 20}));
    trackPointer(view, 33, 10, 900, 700);
    // (33 + 101) / 2 = 67 and (10 + 40) / 2 = 25, so the stored pointer is in document units and
    // not in pixels.
    EXPECT_EQ(view.pointerX, 67);
    EXPECT_EQ(view.pointerY, 25);
    // The mark stands on the whole unit under the pointer.
    EXPECT_EQ(pointerMark(view), (CanvasPoint{33, 10}));
    trackPointer(view, 34, 11, 900, 700);
    // Pixel 34 still falls in unit 67, since 67.5 is cut, and the way back gives 67 * 2 - 101 =
    // 33. The mark therefore moves in steps of whole units.
    EXPECT_EQ(pointerMark(view), (CanvasPoint{33, 10}));
}

TEST(ZoomedView, FitPageLeavesThePageCentredAndWhole) {
    const ClientRect main{0, 0, 1000, 800};
    const int32_t zoom = fitPageZoom(main, 20, true);
    EXPECT_EQ(zoom, 62); // 731 high: 1169 at 62 % is 724 pixels
    const DrawWindowLayout l = drawWindowLayout(main, 20, true, zoom);
    // A window as wide as the zoomed page is the sign of the centred layout; a narrow one would
    // take its width from the client area.
    EXPECT_EQ(l.window.width, zoomedPageWidth(zoom));
    EXPECT_LE(zoomedPageHeight(zoom), l.viewHeight);
    // One percent more would no longer fit, which shows that the zoom found is the largest: 1169
    // at 63 % is 736, above 731.
    EXPECT_GT(zoomedPageHeight(zoom + 1), l.viewHeight);
    // Narrow windows: the width decides, and the page is still centred.
    const ClientRect narrow{0, 0, 400, 1600};
    const int32_t across = fitPageZoom(narrow, 20, false);
    // At 43 % the page is 355 wide, and 355 + 39 = 394 stays below 400. At 44 % it would be 363,
    // and 402 would make the layout narrow.
    EXPECT_EQ(across, 43);
    EXPECT_GT(narrow.width(), zoomedPageWidth(across) + 39);
}

TEST(ZoomedView, FitDrawingTakesTheDrawingsBoxWithItsMargins) {
    Document doc;
    // The atoms are written straight into the array, so room must exist first, and atomCount has
    // to be set by hand afterwards.
    ensureHeadroom(doc);
    doc.atoms[0] = {.type = 1, .x = 100, .y = 100};
    doc.atoms[1] = {.type = 1, .x = 500, .y = 300};
    doc.atomCount = 2;
    const ClientRect main{0, 0, 1000, 800};
    // The box is 85 .. 515 by 90 .. 310: 430 × 220 units into 961 × 714 pixels.
    EXPECT_EQ(fitDrawingZoom(doc, main, 20, true, 17), 223);
    const DocPoint centre = drawingCentre(doc);
    EXPECT_FLOAT_EQ(centre.x, 300);
    EXPECT_FLOAT_EQ(centre.y, 200);
    // An empty drawing has no box to fit, so the zoom falls back to that of the whole page.
    EXPECT_EQ(fitDrawingZoom(Document{}, main, 20, true, 17), fitPageZoom(main, 20, true));
}

TEST(TrackPointer, ShowsThePositionStrictlyInsideOnly) {
    ViewState view;
    view.scrollY = 50;
    // The text holds document coordinates, here with the vertical offset added: 120 + 50 = 170.
    EXPECT_EQ(trackPointer(view, 100, 120, 827, 800), "100,170");
    EXPECT_EQ(view.pointerX, 100);
    EXPECT_EQ(view.pointerY, 170);
    // Both edges are excluded: 0 gives no text, 826 of 827 does, and 827 does not.
    EXPECT_EQ(trackPointer(view, 0, 120, 827, 800), "");
    EXPECT_EQ(trackPointer(view, 826, 799, 827, 800), "826,849");
    EXPECT_EQ(trackPointer(view, 827, 120, 827, 800), "");
    EXPECT_EQ(trackPointer(view, 100, 800, 827, 800), "");
    EXPECT_EQ(trackPointer(view, -4, 120, 827, 800), "");
    // The stored position is updated even when the text is empty: -4 read as a 16-bit word is
    // 65532.
    EXPECT_EQ(view.pointerX, 65532);
}

} // namespace
} // namespace kestro
