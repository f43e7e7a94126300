// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/render/rulers.h"

#include "core/render/recording_surface.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace kestro {
namespace {

// The page's left edge on the horizontal ruler; inch n is expected at 100 + 100 * n when nothing
// is scrolled or zoomed.
constexpr int32_t pageLeft = 100;
/// The desktop's button face, a colour no other part of a ruler has.
constexpr Rgb face{212, 208, 200};

RulerView viewAt(int32_t scrollX, int32_t scrollY) {
    RulerView v;
    v.windowX = pageLeft;
    v.scrollX = scrollX;
    v.scrollY = scrollY;
    // The pointer is outside by default, so its mark does not add to the lines that tests count.
    v.pointerInCanvas = false;
    return v;
}

std::vector<std::string> horizontal(const RulerView& view, PrinterMargins margins = {},
                                    Point origin = {}) {
    RecordingSurface s;
    paintHorizontalRuler(s, {view, margins, origin, face}, 1000, rulerThickness);
    return s.lines();
}

std::vector<std::string> vertical(const RulerView& view, PrinterMargins margins = {}) {
    RecordingSurface s;
    paintVerticalRuler(s, {view, margins, {}, face}, rulerThickness, 700);
    return s.lines();
}

bool has(const std::vector<std::string>& lines, const std::string& line) {
    return std::ranges::find(lines, line) != lines.end();
}

/// A line drawn from (x0, y0) to (x1, y1).
bool hasLine(const std::vector<std::string>& lines, int x0, int y0, int x1, int y1) {
    const std::string from = "MoveTo " + std::to_string(x0) + " " + std::to_string(y0);
    const std::string to = "LineTo " + std::to_string(x1) + " " + std::to_string(y1);
    // Only a MoveTo directly followed by its LineTo counts as the line. Writing the bound as i + 1
    // keeps an empty list from wrapping size() - 1 around.
    for (size_t i = 0; i + 1 < lines.size(); ++i)
        if (lines[i] == from && lines[i + 1] == to) return true;
    return false;
}

long countPrefix(const std::vector<std::string>& lines, const std::string& prefix) {
    return std::ranges::count_if(lines,
                                 [&](const std::string& l) { return l.starts_with(prefix); });
}

// A digit starts 2 to the left of its inch, so "1" is at 198. Quarter ticks are 2 long and half
// ticks 5. The last inch has its three ticks too, which makes 8 * 3 lines plus the one along the
// top.
TEST(HorizontalRuler, InchesFromThePageEdgeAtScrollZero) {
    const auto lines = horizontal(viewAt(0, 0));
    EXPECT_TRUE(has(lines, "TextOut 198 4 \"1\""));
    EXPECT_TRUE(hasLine(lines, 125, 10, 125, 12));
    EXPECT_TRUE(hasLine(lines, 150, 8, 150, 13));
    EXPECT_TRUE(hasLine(lines, 175, 10, 175, 12));
    EXPECT_TRUE(has(lines, "TextOut 898 4 \"8\""));
    EXPECT_TRUE(hasLine(lines, 875, 10, 875, 12));
    EXPECT_EQ(countPrefix(lines, "TextOut"), 8);
    EXPECT_EQ(countPrefix(lines, "LineTo"), 8 * 3 + 1); // the ticks and the top line
}

// The rectangle reaches one past the 1000 by 20 area on the right and bottom, so its outline falls
// outside and the face colour fills the ruler to its edges.
TEST(Rulers, BackgroundIsTheButtonFaceEdgesIncluded) {
    const struct {
        std::vector<std::string> lines;
        std::string box;
    } cases[] = {{horizontal(viewAt(0, 0)), "Rectangle 0 0 1001 21"},
                 {vertical(viewAt(0, 0)), "Rectangle 0 0 21 701"}};
    for (const auto& c : cases) {
        const auto fill = std::ranges::find(c.lines, "SelectBrush solid 212,208,200");
        ASSERT_NE(fill, c.lines.end());
        // The box has to be the call right after the brush is selected, and the end of the list
        // must be ruled out before it is read.
        ASSERT_NE(fill + 1, c.lines.end());
        EXPECT_EQ(*(fill + 1), c.box);
    }
}

TEST(HorizontalRuler, CornerBoxTopLineAndPageBand) {
    const auto lines = horizontal(viewAt(0, 0));
    EXPECT_TRUE(has(lines, "Rectangle 5 5 15 15"));
    EXPECT_TRUE(hasLine(lines, 0, 0, 1000, 0));
    EXPECT_TRUE(has(lines, "Rectangle 100 4 927 17"));
    EXPECT_TRUE(has(lines, "SelectFont \"Tahoma\" 10 500 i0 u0 s0 cs1"));
}

// Scrolling by 150 moves the marks left, and what falls before the page edge at 100 is left out:
// "1" would be at 48, while "2" lands at 148. The left margin would end at 116 - 150 = -34, so it
// goes entirely; the right one moves from 911 to 761.
TEST(HorizontalRuler, ScrolledRightHidesWhatIsLeftOfThePage) {
    const PrinterMargins margins{16, 16};
    const auto atZero = horizontal(viewAt(0, 0), margins);
    EXPECT_TRUE(has(atZero, "Rectangle 100 4 116 17"));
    EXPECT_TRUE(has(atZero, "Rectangle 911 4 927 17"));

    const auto lines = horizontal(viewAt(150, 0), margins);
    EXPECT_TRUE(has(lines, "Rectangle 100 4 927 17")); // the page band stays
    EXPECT_FALSE(has(lines, "Rectangle 100 4 -34 17"));
    EXPECT_TRUE(has(lines, "Rectangle 761 4 777 17"));
    EXPECT_FALSE(has(lines, "TextOut 48 4 \"1\""));
    EXPECT_TRUE(has(lines, "TextOut 148 4 \"2\""));
    EXPECT_FALSE(hasLine(lines, 75, 10, 75, 12));
    // The half tick after "1" moves from 250 to exactly 100, and a mark on the edge itself is
    // still drawn.
    EXPECT_TRUE(hasLine(lines, 100, 8, 100, 13));
    EXPECT_EQ(countPrefix(lines, "TextOut"), 7);

    // Still within the margin: a narrower band.
    EXPECT_TRUE(has(horizontal(viewAt(10, 0), margins), "Rectangle 100 4 106 17"));
}

// The mark is at the page edge plus the pointer less the scroll: 100 + 300 - 20 = 380. A pointer
// at 900 gives 980, past the end of the page, so no mark appears there.
TEST(HorizontalRuler, PointerMarkOnlyOverThePage) {
    RulerView v = viewAt(20, 0);
    v.pointerX = 300;
    EXPECT_FALSE(hasLine(horizontal(v), 380, 4, 380, 16));
    v.pointerInCanvas = true;
    EXPECT_TRUE(hasLine(horizontal(v), 380, 4, 380, 16));
    v.pointerX = 900;
    EXPECT_FALSE(hasLine(horizontal(v), 980, 4, 980, 16));
}

// The origin is subtracted from every position, so painting part of the ruler keeps its marks in
// place: "1" goes from 198, 4 to 8, 2.
TEST(HorizontalRuler, DrawnShiftedByTheAreaPainted) {
    const auto lines = horizontal(viewAt(0, 0), {}, {190, 2});
    EXPECT_TRUE(has(lines, "TextOut 8 2 \"1\""));
    EXPECT_TRUE(has(lines, "Rectangle -185 3 -175 13"));
}

// Escapement is in tenths of a degree, so 900 turns the text upright along the ruler. The text
// then runs upwards from its starting point, so two digits start 6 below their inch and one digit
// only 2: 1006 against 102.
TEST(VerticalRuler, NumbersReadUpwardsAndTwoDigitsSitLower) {
    const auto lines = vertical(viewAt(0, 0));
    EXPECT_TRUE(has(lines, "SelectFont \"Tahoma\" 10 500 i0 u0 s0 cs1 esc900"));
    EXPECT_TRUE(has(lines, "TextOut 3 102 \"1\""));
    EXPECT_TRUE(has(lines, "TextOut 3 902 \"9\""));
    EXPECT_TRUE(has(lines, "TextOut 3 1006 \"10\""));
    EXPECT_TRUE(has(lines, "TextOut 3 1106 \"11\""));
    EXPECT_EQ(countPrefix(lines, "TextOut"), 11);
    EXPECT_TRUE(hasLine(lines, 10, 1125, 12, 1125));
    EXPECT_TRUE(hasLine(lines, 8, 1150, 13, 1150));
}

// Scrolling by 100 moves "1" from 102 to 2 and the pointer's mark from 400 to 300. The page band
// stays at 0, and marks above the top are still drawn here at negative positions, such as the
// quarter tick at 25 - 100 = -75.
TEST(VerticalRuler, ScrollMovesTicksMarginsAndMark) {
    RulerView v = viewAt(0, 100);
    v.pointerInCanvas = true;
    v.pointerY = 400;
    const auto lines = vertical(v, {16, 18});
    EXPECT_TRUE(has(lines, "Rectangle 4 0 17 1169"));
    EXPECT_TRUE(has(lines, "Rectangle 4 -100 17 -82"));
    EXPECT_TRUE(has(lines, "Rectangle 4 1051 17 1070"));
    EXPECT_TRUE(hasLine(lines, 10, -75, 12, -75));
    EXPECT_TRUE(has(lines, "TextOut 3 2 \"1\""));
    EXPECT_TRUE(hasLine(lines, 4, 300, 16, 300));
}

// Both ends of the square count: 5 and 15 are inside, 4 and 16 are not.
TEST(Rulers, CloseBoxIsTheCornerSquare) {
    EXPECT_TRUE(onRulerCloseBox(10, 10));
    EXPECT_TRUE(onRulerCloseBox(5, 5));
    EXPECT_TRUE(onRulerCloseBox(15, 15));
    EXPECT_FALSE(onRulerCloseBox(16, 10));
    EXPECT_FALSE(onRulerCloseBox(10, 4));
}

// The vertical ruler starts where the horizontal one ends, at 29 + 20 = 49. Its height is what
// remains below that, less the second argument: 800 - 49 - 20 = 731, or 751 with 0.
TEST(Rulers, PlacedBelowTheToolbarAndBesideTheDrawWindow) {
    const ClientRect main{0, 0, 1000, 800};
    EXPECT_EQ(horizontalRulerPlacement(main), (WindowGeometry{0, 29, 1000, 20}));
    EXPECT_EQ(verticalRulerPlacement(main, 20), (WindowGeometry{0, 49, 20, 731}));
    EXPECT_EQ(verticalRulerPlacement(main, 0), (WindowGeometry{0, 49, 20, 751}));
}

// At 200 an inch takes 200 pixels, so "1" starts at 100 + 200 - 2 = 298: distances on the page are
// scaled, but the page edge and the digit's offset are not. A margin of 16 becomes 32 wide, and
// the pointer at 37 marks 100 + 74 = 174.
TEST(ZoomedRulers, InchesMarginsAndTheMarkAtTheZoomedScale) {
    RulerView view = viewAt(0, 0);
    view.zoom = 200;
    view.pointerInCanvas = true;
    view.pointerX = 37;
    const auto across = horizontal(view, {16, 16});
    EXPECT_TRUE(has(across, "TextOut 298 4 \"1\""));
    EXPECT_TRUE(hasLine(across, 150, 10, 150, 12));
    EXPECT_TRUE(hasLine(across, 200, 8, 200, 13));
    EXPECT_TRUE(hasLine(across, 250, 10, 250, 12));
    EXPECT_TRUE(has(across, "Rectangle 100 4 1754 17"));
    EXPECT_TRUE(has(across, "Rectangle 100 4 132 17"));
    EXPECT_TRUE(hasLine(across, 174, 4, 174, 16));

    // At 50 an inch takes 50 pixels and halves are cut off: quarter ticks at 12.5 and 37.5 land on
    // 12 and 37, the page's 1169 becomes 584, and the pointer at 101 marks 50. "11" sits at 550 +
    // 6, with its offset unscaled.
    view.zoom = 50;
    view.pointerY = 101;
    const auto down = vertical(view, {16, 16});
    EXPECT_TRUE(hasLine(down, 10, 12, 12, 12));
    EXPECT_TRUE(hasLine(down, 8, 25, 13, 25));
    EXPECT_TRUE(hasLine(down, 10, 37, 12, 37));
    EXPECT_TRUE(has(down, "TextOut 3 52 \"1\""));
    EXPECT_TRUE(has(down, "TextOut 3 556 \"11\""));
    EXPECT_TRUE(has(down, "Rectangle 4 0 17 584"));
    EXPECT_TRUE(has(down, "Rectangle 4 576 17 585"));
    EXPECT_TRUE(hasLine(down, 4, 50, 16, 50));
}

} // namespace
} // namespace kestro
