// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/ui/kestrobar_paint.h"
#include "core/ui/kestrobar_state.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <utility>

namespace kestro {
namespace {

/// A point inside button b, and inside item i of the flyout.
constexpr int32_t buttonX(int32_t b) {
    // Button b starts at x = 15 + 22 * b, so this point lies 5 in from its left edge. Button 5,
    // for example, runs from 125 to 146 and gets 130.
    return 20 + 22 * b;
}
constexpr int32_t itemY(int32_t i) {
    // Flyout items start at y = 15 with the same pitch of 22. Item 4 spans 103 to 124 and gets
    // 108.
    return 20 + 22 * i;
}

// The document is opened through setDocumentOpen because a state without one refuses hover and
// press. Language 0 gives English hints, 1 Russian ones.
KestrobarState openDocument(int32_t language = 0) {
    KestrobarState s;
    s.language = language;
    setDocumentOpen(s, true);
    return s;
}

/// Press on button b and hold it until the next tick.
KestrobarEffects holdButton(KestrobarState& s, int32_t b) {
    // The order matters: the press acts on the button that the move before it hovered, and the
    // tick opens a flyout only if the press is still held. y = 10 lies within the buttons' rows, 2
    // to 22.
    stripMove(s, buttonX(b), 10);
    stripPress(s);
    return stripTick(s);
}

TEST(KestrobarHover, ShowsTheHintOnceAndClearsItOffTheButtons) {
    KestrobarState s = openDocument(1);
    KestrobarEffects fx = stripMove(s, buttonX(5), 10);
    // The hint is optional: an unset hint leaves the shown text as it is, while an empty string
    // clears it. The checks below depend on that difference.
    EXPECT_EQ(fx.hint, "Ластик");
    EXPECT_TRUE(fx.repaintStrip);
    EXPECT_EQ(s.hoveredButton, 5);
    EXPECT_EQ(s.hoveredTool, Tool::Eraser);

    // One step further, at (131, 11), the pointer is still on button 5, so there is nothing to
    // show or repaint again.
    fx = stripMove(s, buttonX(5) + 1, 11);
    EXPECT_FALSE(fx.hint);
    EXPECT_FALSE(fx.repaintStrip);

    fx = stripMove(s, 6, 10); // over the grip
    EXPECT_EQ(fx.hint, "");
    EXPECT_TRUE(fx.repaintStrip);
    EXPECT_FALSE(s.hover);
    EXPECT_EQ(s.lastHinted, Tool::None);
}

// The hint here is set but empty, and the button still counts as hovered. An empty hint therefore
// does not prove that the pointer is off the buttons.
TEST(KestrobarHover, TheDeltaChargesHaveNoRussianHint) {
    KestrobarState s = openDocument(1);
    s.faces[7] = Tool::PlusDelta;
    EXPECT_EQ(stripMove(s, buttonX(7), 10).hint, "");
    EXPECT_TRUE(s.hover);
}

// A default state has no document. Even the draw window refresh is missing, which a press on the
// grip does ask for once a document is open.
TEST(KestrobarHover, WithoutADocumentNothingIsHoveredOrChosen) {
    KestrobarState s;
    const KestrobarEffects move = stripMove(s, buttonX(3), 10);
    EXPECT_FALSE(move.hint);
    EXPECT_FALSE(s.hover);
    const KestrobarEffects press = stripPress(s);
    EXPECT_EQ(press.chosenTool, Tool::None);
    EXPECT_FALSE(press.refreshDrawWindow);
    EXPECT_EQ(s.selectedTool, Tool::None);
}

TEST(KestrobarHover, LeavingTheStripClearsTheHintAndEndsTheHold) {
    KestrobarState s = openDocument();
    stripMove(s, buttonX(6), 10);
    stripPress(s);
    // The strip is 26 high and leaves out its edge, so y = 26 is already outside. Button 6 has a
    // flyout, which the tick below would open if the hold had survived.
    const KestrobarEffects fx = stripMove(s, buttonX(6), 26);
    EXPECT_EQ(fx.hint, "");
    EXPECT_FALSE(s.pressed);
    EXPECT_FALSE(s.captured);
    EXPECT_FALSE(stripTick(s).openFlyout);
}

TEST(KestrobarPress, ChoosesTheFaceToolAndKeepsTheHighlight) {
    KestrobarState s = openDocument();
    stripMove(s, buttonX(2), 10);
    const KestrobarEffects fx = stripPress(s);
    EXPECT_EQ(fx.chosenTool, Tool::BenzeneType1);
    EXPECT_TRUE(fx.refreshDrawWindow);
    EXPECT_TRUE(fx.resetOverlay);
    EXPECT_EQ(s.currentTool, Tool::BenzeneType1);
    EXPECT_EQ(s.selectedButton, 2);
    stripRelease(s);
    // The pointer leaves the strip at y = 40. The selection must outlast the hover, since the
    // highlight is drawn from it.
    stripMove(s, buttonX(2), 40);
    EXPECT_EQ(s.selectedTool, Tool::BenzeneType1);
}

TEST(KestrobarPress, OnTheGripChoosesNothingButReturnsToTheDrawing) {
    KestrobarState s = openDocument();
    // x = 5 is inside the strip but left of the first button, which starts at 15.
    stripMove(s, 5, 10);
    const KestrobarEffects fx = stripPress(s);
    EXPECT_EQ(fx.chosenTool, Tool::None);
    EXPECT_TRUE(fx.refreshDrawWindow);
    EXPECT_TRUE(fx.resetOverlay);
}

TEST(KestrobarTick, OpensTheFlyoutOfAHeldMultiToolButton) {
    KestrobarState s = openDocument();
    const KestrobarEffects fx = holdButton(s, 6);
    EXPECT_TRUE(fx.openFlyout);
    EXPECT_TRUE(fx.refreshDrawWindow);
    ASSERT_TRUE(s.flyout);
    EXPECT_EQ(flyoutGroup(s).size, 6);
    // A hold opens its flyout once; further ticks with the button still down do not ask for it
    // again.
    EXPECT_FALSE(stripTick(s).openFlyout);
}

TEST(KestrobarTick, NeverOpensAFlyoutForASingleToolButton) {
    // These are the buttons whose group holds a single tool, so there is nothing to list. Each
    // gets a fresh state, so that no selection carries over.
    for (const int32_t b : {0, 1, 4, 5, 8, 13}) {
        KestrobarState s = openDocument();
        EXPECT_FALSE(holdButton(s, b).openFlyout) << b;
        EXPECT_FALSE(s.flyout);
    }
}

TEST(KestrobarTick, AReleaseBeforeTheTickOpensNothing) {
    KestrobarState s = openDocument();
    // Button 3 does have a flyout, so it is the early release alone that keeps the tick from
    // opening it.
    stripMove(s, buttonX(3), 10);
    stripPress(s);
    stripRelease(s);
    EXPECT_FALSE(stripTick(s).openFlyout);
}

TEST(KestrobarRelease, OverTheStripClosesTheFlyout) {
    KestrobarState s = openDocument();
    holdButton(s, 3);
    const KestrobarEffects fx = stripRelease(s);
    EXPECT_TRUE(fx.closeFlyout);
    EXPECT_FALSE(s.flyout);
}

TEST(KestrobarFlyout, APickBecomesTheCurrentToolAndTheButtonsFace) {
    KestrobarState s = openDocument();
    holdButton(s, 3);
    // Leaving the strip ends its capture while the flyout stays open, so the list can take the
    // pointer from here on.
    stripMove(s, buttonX(3), 30); // off the strip, towards the list
    // Button 3 lists tools 6, 4 and 12. Item 2 spans y = 59 to 80 and is hit at 64, which makes
    // tool 12, the triple bond, the one picked below.
    const KestrobarEffects hover = flyoutMove(s, 10, itemY(2));
    EXPECT_EQ(hover.hint, "Draw triple bond");
    EXPECT_TRUE(hover.repaintFlyout);

    const KestrobarEffects pick = flyoutRelease(s);
    EXPECT_EQ(pick.chosenTool, Tool::TripleBond);
    EXPECT_TRUE(pick.closeFlyout);
    EXPECT_TRUE(pick.repaintStrip);
    EXPECT_EQ(pick.hint, "");
    EXPECT_EQ(s.faces[3], Tool::TripleBond);
    EXPECT_EQ(s.currentTool, Tool::TripleBond);
    EXPECT_FALSE(s.flyout);

    // Another button is chosen first, so the last press can get the triple bond only from the face
    // that the pick left on button 3, not from the current tool.
    stripMove(s, buttonX(1), 10);
    stripPress(s);
    stripMove(s, buttonX(3), 10);
    EXPECT_EQ(stripPress(s).chosenTool, Tool::TripleBond);
}

TEST(KestrobarFlyout, LeavingItClosesItAndKeepsTheTool) {
    KestrobarState s = openDocument();
    holdButton(s, 6);
    flyoutMove(s, 10, itemY(4));
    // The flyout is 27 wide and includes that edge, so x = 28 is the first column outside. Item 4
    // was hovered but not released on, so the tool and face from the first press stay.
    const KestrobarEffects fx = flyoutMove(s, 28, itemY(4));
    EXPECT_TRUE(fx.closeFlyout);
    EXPECT_EQ(fx.hint, "");
    EXPECT_FALSE(s.flyout);
    EXPECT_EQ(s.currentTool, Tool::CyclopentaneType1);
    EXPECT_EQ(s.faces[6], Tool::CyclopentaneType1);
}

TEST(KestrobarFlyout, ReleasingOverNoItemPicksNothing) {
    // All four points are inside the flyout but on no item: one in the header above y = 15, two
    // left of x = 2 and one right of x = 22.
    const std::array<std::pair<int32_t, int32_t>, 4> misses{{{10, 10}, {0, 20}, {1, 20}, {23, 20}}};
    for (const auto& [x, y] : misses) {
        KestrobarState s = openDocument();
        holdButton(s, 6);
        flyoutMove(s, x, y);
        const KestrobarEffects fx = flyoutRelease(s);
        EXPECT_EQ(fx.chosenTool, Tool::None) << x << "," << y;
        // A release that picks nothing leaves the list open, unlike a pick or a move out of it.
        EXPECT_TRUE(s.flyout);
    }
}

TEST(KestrobarDocument, ClosingForgetsTheChoiceAndTheFlyout) {
    KestrobarState s = openDocument();
    holdButton(s, 6);
    // The document closes while the flyout is open and a tool is chosen, so both have to be undone
    // in one call. Indices go back to -1 and tools to None.
    const KestrobarEffects fx = setDocumentOpen(s, false);
    EXPECT_TRUE(fx.closeFlyout);
    EXPECT_EQ(s.currentTool, Tool::None);
    EXPECT_EQ(s.selectedTool, Tool::None);
    EXPECT_EQ(s.selectedButton, -1);
    EXPECT_EQ(s.hoveredButton, -1);
    EXPECT_EQ(s.lastHinted, Tool::None);
}

TEST(KestrobarPointer, GoesToTheCapturingWindowElseTheOneUnderIt) {
    KestrobarState s = openDocument();
    // The two flags say whether the pointer is over the strip and over the flyout.
    EXPECT_EQ(pointerTarget(s, false, false), PointerTarget::None);
    EXPECT_EQ(pointerTarget(s, true, false), PointerTarget::Strip);
    EXPECT_EQ(pointerTarget(s, false, true), PointerTarget::None); // no flyout open
    holdButton(s, 6);
    // The held press gives the strip the capture, which wins even though the pointer is over the
    // flyout.
    EXPECT_EQ(pointerTarget(s, false, true), PointerTarget::Strip);
    // Moving off the strip gives that capture up, so the window under the pointer decides again.
    stripMove(s, 100, 30);
    EXPECT_EQ(pointerTarget(s, false, true), PointerTarget::Flyout);
    EXPECT_EQ(pointerTarget(s, false, false), PointerTarget::None);
    // A move within the flyout makes it the capturing window, and it then wins over the strip too.
    flyoutMove(s, 10, 20);
    EXPECT_EQ(pointerTarget(s, true, false), PointerTarget::Flyout);
}

int32_t countOf(const std::vector<PaletteDraw>& draws, PaletteImage image) {
    return static_cast<int32_t>(std::count_if(
        draws.begin(), draws.end(), [&](const PaletteDraw& d) { return d.image == image; }));
}

TEST(KestrobarPaint, WithoutADocumentEveryButtonIsDisabledWithoutMarkers) {
    const std::vector<PaletteDraw> draws = stripPaint(KestrobarState{});
    EXPECT_EQ(draws.front(), (PaletteDraw{PaletteImage::Grip, {4, 5}, Tool::None}));
    EXPECT_EQ(countOf(draws, PaletteImage::Disabled), 14);
    EXPECT_EQ(countOf(draws, PaletteImage::Enabled), 0);
    EXPECT_EQ(countOf(draws, PaletteImage::Marker), 0);
}

TEST(KestrobarPaint, MarksTheButtonsThatHaveAFlyout) {
    const std::vector<PaletteDraw> draws = stripPaint(openDocument());
    EXPECT_EQ(countOf(draws, PaletteImage::Enabled), 14);
    std::vector<int32_t> marked;
    // A marker of button b sits at x = 30 + 22 * b, so 96 gives 3. This holds only while no button
    // is raised: a raised marker moves one to the left, and 95 would come out as 2.
    for (const PaletteDraw& d : draws)
        if (d.image == PaletteImage::Marker) marked.push_back((d.at.x - 30) / 22);
    EXPECT_EQ(marked, (std::vector<int32_t>{2, 3, 6, 7, 9, 10, 11, 12}));
}

TEST(KestrobarPaint, TheSelectedButtonIsDrawnLastRaisedOnItsHighlight) {
    KestrobarState s = openDocument();
    stripMove(s, buttonX(3), 10);
    stripPress(s);
    // The pointer is taken off the strip, so the raised look comes from the selection and not from
    // a hover.
    stripMove(s, 100, 40);
    const std::vector<PaletteDraw> draws = stripPaint(s);
    // Still 14: the selected button is moved to the end of the list, not drawn a second time.
    EXPECT_EQ(countOf(draws, PaletteImage::Enabled), 14);
    ASSERT_GE(draws.size(), 3u);
    const auto last = draws.end() - 3;
    // Button 3 starts at 15 + 66 = 81 and y = 2. The highlight lies there, while the button's
    // image is shifted by one up and left to (80, 1).
    EXPECT_EQ(last[0], (PaletteDraw{PaletteImage::Highlight, {81, 2}, Tool::None}));
    EXPECT_EQ(last[1], (PaletteDraw{PaletteImage::Enabled, {80, 1}, Tool::SingleBond}));
    EXPECT_EQ(last[2], (PaletteDraw{PaletteImage::Marker, {95, 18}, Tool::None}));
}

TEST(KestrobarPaint, TheFlyoutRaisesTheHoveredItem) {
    KestrobarState s = openDocument();
    holdButton(s, 6);
    stripMove(s, 100, 30);
    flyoutMove(s, 10, itemY(1));
    const std::vector<PaletteDraw> draws = flyoutPaint(s);
    // The header, the five items not hovered, then the highlight and the raised image of the
    // hovered one.
    ASSERT_EQ(draws.size(), 1u + 5u + 2u);
    EXPECT_EQ(draws[0].image, PaletteImage::Header);
    EXPECT_EQ(draws[1], (PaletteDraw{PaletteImage::Enabled, {2, 15}, Tool::CyclopentaneType1}));
    // Item 1 is skipped in the plain run, so the second plain entry is item 2, at 15 + 2 * 22 =
    // 59.
    EXPECT_EQ(draws[2],
              (PaletteDraw{PaletteImage::Enabled, {2, 59}, Tool::CyclopentaneType2Mirrored}));
    EXPECT_EQ(draws[6], (PaletteDraw{PaletteImage::Highlight, {2, 37}, Tool::None}));
    EXPECT_EQ(draws[7], (PaletteDraw{PaletteImage::Enabled, {1, 36}, Tool::CyclopentaneType2}));
}

} // namespace
} // namespace kestro
