// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/render/recording_surface.h"

#include "core/render/measuring_surface.h"

#include <gtest/gtest.h>

namespace kestro {
namespace {

// Each setter hands back what was in force before it, so a caller can restore the state by passing
// that value in again. The first call of each kind therefore also pins what a new surface starts
// with.
TEST(RecordingSurface, SelectReturnsThePreviousObject) {
    RecordingSurface s;
    const Pen red = Pen::solid(2, {255, 0, 0});
    // A new surface holds the stock black pen, and a stock pen comes back as itself, just as a
    // made one does.
    EXPECT_EQ(s.selectPen(red), Pen::stockBlack());
    EXPECT_EQ(s.selectPen(Pen::stockNull()), red);
    EXPECT_EQ(s.selectPen(red), Pen::stockNull());

    const Brush blue = Brush::solid({0, 0, 255});
    EXPECT_EQ(s.selectBrush(blue), Brush::stockWhite());
    EXPECT_EQ(s.selectBrush(Brush::stockBlack()), blue);

    Font arial{"Arial", 20, 700, true, false, true, 204};
    // The whole font is compared, so the weight, the flags and the last number have to survive
    // along with the name and height.
    EXPECT_EQ(s.selectFont(arial), Font{});
    EXPECT_EQ(s.selectFont(Font{}), arial);

    // The starting state is black text on an opaque white background, with arcs drawn
    // counterclockwise.
    EXPECT_EQ(s.setTextColor({1, 2, 3}), (Rgb{0, 0, 0}));
    EXPECT_EQ(s.setTextColor({4, 5, 6}), (Rgb{1, 2, 3}));
    EXPECT_EQ(s.setBkColor({7, 8, 9}), (Rgb{255, 255, 255}));
    EXPECT_EQ(s.setBkMode(BkMode::Transparent), BkMode::Opaque);
    EXPECT_EQ(s.setBkMode(BkMode::Opaque), BkMode::Transparent);
    EXPECT_EQ(s.setArcDirection(ArcDirection::Clockwise), ArcDirection::CounterClockwise);
    EXPECT_EQ(s.setArcDirection(ArcDirection::CounterClockwise), ArcDirection::Clockwise);
}

// Pins the text format that other tests compare against: single coordinates are parted by spaces,
// while the two of a point in a list are joined by a comma. Selections and modes are recorded in
// call order along with the drawing.
TEST(RecordingSurface, WritesOneLinePerCall) {
    RecordingSurface s;
    const Point tri[] = {{1, 2}, {3, 4}, {5, 6}};
    s.selectPen(Pen::solid(1, {0, 0, 0}));
    s.selectPen(Pen::stockNull());
    s.selectBrush(Brush::stockBlack());
    s.selectBrush(Brush::solid({9, 8, 7}));
    // Only the middle flag is set, so writing the three in another order would change "i0 u1 s0".
    s.selectFont({"Times New Roman", 12, 400, false, true, false, 161});
    s.setTextColor({200, 20, 20});
    s.setBkMode(BkMode::Transparent);
    s.setArcDirection(ArcDirection::Clockwise);
    s.setMapMode(MapMode::Anisotropic);
    // Negative values here and in the viewport extent must keep their sign.
    s.setWindowOrg(-5, 6);
    s.setWindowExt(1000, 1000);
    s.setViewportExt(300, -300);
    s.moveTo(10, 20);
    s.lineTo(12, 0);
    s.polyline(tri);
    s.polygon(tri);
    s.rectangle(0, 1, 2, 3);
    s.ellipse(0, 0, 10, 10);
    s.arc(1, 2, 3, 4, 5, 6, 7, 8);
    s.textOut(3, 4, "NH2");
    const std::vector<std::string> expected = {
        "SelectPen solid 1 0,0,0",
        "SelectPen stock-null",
        "SelectBrush stock-black",
        "SelectBrush solid 9,8,7",
        "SelectFont \"Times New Roman\" 12 400 i0 u1 s0 cs161",
        "SetTextColor 200,20,20",
        "SetBkMode transparent",
        "SetArcDirection cw",
        "SetMapMode anisotropic",
        "SetWindowOrg -5 6",
        "SetWindowExt 1000 1000",
        "SetViewportExt 300 -300",
        "MoveTo 10 20",
        "LineTo 12 0",
        "Polyline 1,2 3,4 5,6",
        "Polygon 1,2 3,4 5,6",
        "Rectangle 0 1 2 3",
        "Ellipse 0 0 10 10",
        "Arc 1 2 3 4 5 6 7 8",
        "TextOut 3 4 \"NH2\"",
    };
    EXPECT_EQ(s.lines(), expected);
    // The position is the end of the last lineTo. The polyline, shapes, arc and text drawn after
    // it do not move it.
    EXPECT_EQ(s.position(), (Point{12, 0}));
    // The lines that match come back whole and in the order they were recorded.
    EXPECT_EQ(s.linesStartingWith("SelectPen"),
              (std::vector<std::string>{"SelectPen solid 1 0,0,0", "SelectPen stock-null"}));
    // take hands over the lines and leaves the recording empty, so it has to follow the checks
    // that read them.
    EXPECT_EQ(s.take(), expected);
    EXPECT_TRUE(s.lines().empty());
}

TEST(RecordingSurface, MetricsDependOnTheFontHeightOnly) {
    struct Case {
        int32_t height;
        const char* text;
        int32_t width; // per byte
    };
    // Widths stay near six tenths of the height, 7 for 12 and 43 for 72, but never fall to
    // nothing: height 0 still gives 1.
    const Case cases[] = {{12, "NH2", 7}, {10, "O", 6}, {1, "ab", 1}, {0, "x", 1}, {72, "", 43}};
    for (const Case& c : cases) {
        RecordingSurface s;
        // Name, weight, flags and the last number differ from a plain font's on purpose; none of
        // them may change the width.
        s.selectFont({"Symbol", c.height, 700, true, true, true, 2});
        const int32_t n = static_cast<int32_t>(std::string_view(c.text).size());
        EXPECT_EQ(s.charHeight(), c.height);
        EXPECT_EQ(HeightMetrics::charWidth(c.height), c.width) << c.height;
        // The advance is the byte count times the width, so "NH2" at height 12 gives 3 × 7 = 21
        // and the empty text gives 0.
        EXPECT_EQ(s.textAdvance(c.text), n * c.width) << c.height;
        // The one line is the font selection above.
        EXPECT_TRUE(s.lines().size() == 1) << "metric queries are not recorded";
    }
}

// The two surfaces are compared with each other instead of with fixed numbers, so zero and
// negative heights only need to give the same answer on both.
TEST(MeasuringSurface, OnHeightMetricsMeasuresAsTheRecordingSurface) {
    for (const int32_t height : {12, 0, -7, 72}) {
        const Font font{"Arial", height, 400, false, false, false, 1};
        RecordingSurface recording;
        HeightMetrics metrics;
        // Measures through the metrics object it is given, which has to outlive it. All three
        // objects are made anew for each height, so the first selection below returns the default
        // font.
        MeasuringSurface measuring(metrics);
        recording.selectFont(font);
        EXPECT_EQ(measuring.selectFont(font), Font{});
        // Selecting on the measuring surface must reach the metrics underneath, or its answers
        // would be for the wrong font.
        EXPECT_EQ(metrics.charHeight(), recording.charHeight()) << "selected on the metrics";
        EXPECT_EQ(measuring.charHeight(), recording.charHeight());
        EXPECT_EQ(measuring.charAscent(), recording.charAscent());
        EXPECT_EQ(measuring.textAdvance("NH2"), recording.textAdvance("NH2"));
        // Comes last because it selects the default font again, after which the measurements would
        // no longer be for this height.
        EXPECT_EQ(measuring.selectFont(Font{}), font);
    }
}

} // namespace
} // namespace kestro
