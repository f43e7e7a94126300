// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/canvas/overlay.h"

#include "canvas_harness.h"
#include "core/canvas/template_preview.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

namespace kestro {
namespace {

using test::addAtom;
using test::addLabel;
using test::addPlainBond;
using test::addStructure;
using Lines = std::vector<std::string>;

// Checks what the overlay pass draws for hover marks, selections, rubber bands and tool previews
// by comparing the recorded drawing calls, as text, with expected lines. A test fills in the
// document and interaction state of a scene, paints, and compares either the full ordered record
// or the lines of one kind. Expected coordinates are screen pixels: a document position times the
// zoom, less the scroll, with the fraction dropped. At zoom 1 and the scroll given here, (200.9,
// 300.9) lands on (190, 280).
constexpr int32_t ox = 10, oy = 20;

// Holds everything one pass reads plus the surface it writes to, so each test starts from an empty
// document and changes only what it needs. State persists between paints, and a later hover or
// preview in the same test builds on what earlier steps left behind.
struct OverlayScene {
    Document doc;
    Settings settings;
    CanvasState state;
    RecordingSurface s;
    Tool tool = Tool::Select;
    Overlay mode = Overlay::Gesture;
    ScreenView view{1, ox, oy};

    // Returns the full record in call order and empties it, so the next paint is compared on its
    // own.
    Lines paint() {
        overlayPass(s, doc, settings, state, tool, mode, view);
        return s.take();
    }
    /// The recorded lines of one kind.
    Lines paint(std::string_view prefix) {
        // The whole pass runs here too; the filter only narrows what is returned. The other
        // recorded lines are then cleared, or they would show up in the next paint of the same
        // scene.
        overlayPass(s, doc, settings, state, tool, mode, view);
        Lines lines = s.linesStartingWith(prefix);
        s.clear();
        return lines;
    }
    void hover(HoverKind kind, int32_t index, int32_t second = -1) {
        HoverTarget& h = state.hover;
        h.overObject = true;
        h.kind = kind;
        // One index goes into every field and the kind decides which of them counts, so tests need
        // no separate setter per kind. Only a bond needs the second index.
        h.atom = h.structure = h.label = h.bondFirst = index;
        h.bondSecond = second;
    }
    // Switches the tool and rebuilds the preview together, so the two always agree. The gesture
    // starts at document (100, 100), which is (90, 80) on screen at the default view. The 25
    // appears as the length of the previewed bond, for example from y 80 to y 105.
    void preview(int32_t t, int32_t pointerx, int32_t pointery) {
        tool = toolNumbered(t);
        buildPreview(state.tools.preview, tool,
                     {{100, 100}, 100, 100, pointerx, pointery, 0.0f, 25});
    }
};

struct AtomMarkCase {
    const char* name;
    int32_t type;
    int32_t neighbours;
    std::string rectangle;
};

class AtomMark : public testing::TestWithParam<AtomMarkCase> {};

TEST_P(AtomMark, IsSmallOnlyForACarbonThatIsNotTerminal) {
    const AtomMarkCase& c = GetParam();
    OverlayScene o;
    const int32_t a = addAtom(o.doc, 200.9f, 300.9f, c.type);
    // Neighbours sit at x 150 and 250, on either side of the atom; one neighbour makes it
    // terminal, none leaves it isolated.
    for (int32_t i = 0; i < c.neighbours; ++i)
        addPlainBond(o.doc, a, addAtom(o.doc, 150.0f + 100.0f * i, 300));
    o.hover(HoverKind::Atom, a);
    EXPECT_EQ(o.paint("Rectangle"), Lines{c.rectangle});
}

// The small mark reaches 4 pixels from the centre (190, 280) each way, the large one 6 across and
// 8 down. GoogleTest needs each case name to be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Atoms, AtomMark,
    testing::Values(AtomMarkCase{"chainCarbon", 1, 2, "Rectangle 186 276 194 284"},
                    AtomMarkCase{"lonelyCarbon", 1, 0, "Rectangle 186 276 194 284"},
                    AtomMarkCase{"terminalCarbon", 1, 1, "Rectangle 184 272 196 288"},
                    AtomMarkCase{"nitrogen", 2, 2, "Rectangle 184 272 196 288"}),
    [](const testing::TestParamInfo<AtomMarkCase>& info) { return info.param.name; });

// Compares the complete record, so it also pins that the stock white brush and black pen are
// selected again after the mark.
TEST(Overlay, TheAtomMarkIsHollowBlackAndOnePixel) {
    OverlayScene o;
    addAtom(o.doc, 200, 300);
    o.hover(HoverKind::Atom, 0);
    EXPECT_EQ(o.paint(), (Lines{"SelectPen solid 1 0,0,0", "SelectBrush stock-null",
                                "Rectangle 186 276 194 284", "SelectBrush stock-white",
                                "SelectPen stock-black"}));
}

TEST(Overlay, WritesTheAtomNumberBesideTheMarkWhenAsked) {
    OverlayScene o;
    // All atoms share one position, so only the text can differ between the checks. The number is
    // the index plus one and is cut to three characters: index 1233 would be 1234 and appears as
    // 123.
    for (int32_t i = 0; i < 1234; ++i)
        addAtom(o.doc, 200, 300);
    o.hover(HoverKind::Atom, 0);
    EXPECT_EQ(o.paint("TextOut"), Lines{});
    o.settings.atomNumber = true;
    EXPECT_EQ(o.paint("TextOut"), Lines{"TextOut 202 292 \"1\""});
    o.hover(HoverKind::Atom, 98);
    EXPECT_EQ(o.paint("TextOut"), Lines{"TextOut 202 292 \"99\""});
    o.hover(HoverKind::Atom, 1233);
    EXPECT_EQ(o.paint("TextOut"), Lines{"TextOut 202 292 \"123\""});
}

TEST(Overlay, MarksABondWithItsSegmentOutline) {
    OverlayScene o;
    addAtom(o.doc, 100, 100);
    addAtom(o.doc, 150, 100);
    addPlainBond(o.doc, 0, 1);
    // The hover names atom 1 first, so the outline starts at its end, x 140. It runs 5 pixels to
    // each side of the bond and repeats the first point to close.
    o.hover(HoverKind::Bond, 1, 0);
    EXPECT_EQ(o.paint("Polyline"), Lines{"Polyline 140,85 140,75 90,75 90,85 140,85"});
}

TEST(Overlay, MarksStructuresByTheirKind) {
    OverlayScene o;
    addStructure(o.doc, ObjectType::CircledPlus, 100, 100);     // plus in circle: a 20 x 20 square
    addStructure(o.doc, ObjectType::Arrow, 100, 200, 180, 240); // arrow: both ends
    addStructure(o.doc, ObjectType::Rectangle, 300, 300, 340, 320); // rectangle: four corners
    addStructure(o.doc, objectTypeOf(30), 100, 400, 100, 450);      // unknown: an outline
    const int32_t ring = addStructure(o.doc, ObjectType::Cyclopropane, 500, 500);
    for (const float x : {490.0f, 510.0f})
        o.doc.atoms[size_t(addAtom(o.doc, x, 500))].structure = ring;
    // This atom belongs to no structure, so hovering the ring must give two circles and not three.
    addAtom(o.doc, 530, 500);

    o.hover(HoverKind::Structure, 0);
    EXPECT_EQ(o.paint("Polyline"), Lines{"Polyline 80,70 100,70 100,90 80,90 80,70"});
    o.hover(HoverKind::Structure, 1);
    EXPECT_EQ(o.paint("Rectangle"),
              (Lines{"Rectangle 86 176 94 184", "Rectangle 166 216 174 224"}));
    o.hover(HoverKind::Structure, 2);
    EXPECT_EQ(o.paint("Rectangle"),
              (Lines{"Rectangle 286 276 294 284", "Rectangle 326 276 334 284",
                     "Rectangle 326 296 334 304", "Rectangle 286 296 294 304"}));
    o.hover(HoverKind::Structure, 3);
    EXPECT_EQ(o.paint("Polyline"), Lines{"Polyline 85,380 95,380 95,430 85,430 85,380"});
    o.hover(HoverKind::Structure, ring);
    EXPECT_EQ(o.paint("Ellipse"), (Lines{"Ellipse 475 475 485 485", "Ellipse 495 475 505 485"}));
}

TEST(Overlay, MarksALabelWithItsBox) {
    OverlayScene o;
    // The fractions show that each edge is truncated, not rounded: 50.8 - 10 gives 40 and 74.9 -
    // 20 gives 54.
    addLabel(o.doc, 50.8f, 60.2f, 90.5f, 74.9f);
    o.hover(HoverKind::Label, 0);
    EXPECT_EQ(o.paint("Rectangle"), Lines{"Rectangle 40 40 80 54"});
}

TEST(Overlay, ASelectionBoxHidesTheHoverMarkAndShowsEightHandles) {
    OverlayScene o;
    addAtom(o.doc, 130, 220);
    o.hover(HoverKind::Atom, 0);
    o.state.selection.exists = true;
    // The box is 61 by 41 pixels on screen, so its middles fall on halves: (100 + 161) / 2 becomes
    // 130, and that handle spans 128 to 132. Handles are 4 pixels wide; those on the border lie
    // inside it at the corners.
    o.state.selection.box = {110, 220, 171, 261};
    EXPECT_EQ(
        o.paint(),
        (Lines{"SelectPen solid 1 0,0,0", "SelectBrush stock-null", "Rectangle 100 200 161 241",
               "SelectBrush stock-black", "Rectangle 100 200 104 204", "Rectangle 157 200 161 204",
               "Rectangle 157 237 161 241", "Rectangle 100 237 104 241",
               "Rectangle 128 200 132 204", "Rectangle 128 237 132 241",
               "Rectangle 100 218 104 222", "Rectangle 157 218 161 222", "SelectBrush stock-null",
               "SelectBrush stock-white", "SelectPen stock-black"}));
}

TEST(Overlay, DrawsTheRubberBandBetweenItsCorners) {
    OverlayScene o;
    // The second corner lies above and left of the first, and the corners are passed on in that
    // order without sorting.
    o.state.selection.band = {true, 300, 400, 200, 250};
    EXPECT_EQ(o.paint("Rectangle"), Lines{"Rectangle 290 380 190 230"});
}

TEST(Overlay, ModeTwoDrawsNothing) {
    OverlayScene o;
    addAtom(o.doc, 130, 220);
    o.hover(HoverKind::Atom, 0);
    o.state.selection.band = {true, 300, 400, 200, 250};
    o.preview(6, 100, 100);
    o.mode = Overlay::Suppressed;
    EXPECT_EQ(o.paint(), Lines{});
    o.mode = Overlay::Shown;
    // Proves the scene does have something to draw, so the empty result above comes from the mode
    // alone.
    EXPECT_NE(o.paint(), Lines{});
}

TEST(Overlay, ADoubleBondPreviewIsCentredAndThinWhateverTheBondWidth) {
    OverlayScene o;
    // A width of 3 must not reach the pen, which stays at 1. The two lines lie 2 pixels either
    // side of x 90.
    o.settings.width = 3;
    o.preview(4, 0, 0);
    EXPECT_EQ(o.paint(), (Lines{"SelectPen solid 1 0,0,0", "MoveTo 88 105", "LineTo 88 80",
                                "MoveTo 92 105", "LineTo 92 80", "SelectBrush stock-null",
                                "SelectBrush stock-white", "SelectPen stock-black"}));
}

TEST(Overlay, BenzeneTypeOnePreviewsRingDoubleBonds) {
    OverlayScene o;
    o.preview(3, 0, 0);
    // Skipping the first line leaves out the pen selection. The outer edge is 25 long at 30
    // degrees: 90 + 21.65 gives 111 and 80 + 12.5 gives 92.
    const Lines lines = o.paint();
    // The first edge, from the anchor, with its shorter inner line on the ring's side.
    const Lines first(lines.begin() + 1, lines.begin() + 5);
    EXPECT_EQ(first, (Lines{"MoveTo 90 80", "LineTo 111 92", "MoveTo 89 85", "LineTo 107 95"}));
    Lines pens;
    std::copy_if(lines.begin(), lines.end(), std::back_inserter(pens),
                 [](const std::string& l) { return l.starts_with("SelectPen"); });
    // A single solid pen serves both the outer and the inner lines.
    EXPECT_EQ(pens, (Lines{"SelectPen solid 1 0,0,0", "SelectPen stock-black"}));
    o.preview(5, 0, 0); // aromatic edges are plain lines
    EXPECT_EQ(o.paint("LineTo").size(), 6u);
}

TEST(Overlay, AWedgePreviewIsBlackAndFollowsTheBondWidth) {
    OverlayScene o;
    o.settings.width = 2;
    o.preview(19, 0, 0);
    // Searches for single lines because only the fill and the triangle matter here. The tip is at
    // the press point and the base 25 pixels below it.
    const Lines lines = o.paint();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "SelectBrush solid 0,0,0"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Polygon 90,80 85,105 94,105"), lines.end());
}

TEST(Overlay, TwoPointPreviewsRunFromThePressToThePointer) {
    OverlayScene o;
    o.preview(21, 160, 140);
    EXPECT_EQ(o.paint(), (Lines{"SelectPen solid 1 0,0,0", "MoveTo 90 80", "LineTo 150 120",
                                "SelectBrush stock-null", "SelectBrush stock-white",
                                "SelectPen stock-black"}));
    // The same two points now act as opposite corners, and the fourth side returns to the press
    // point.
    o.preview(23, 160, 140);
    const Lines sides = o.paint("LineTo");
    EXPECT_EQ(sides, (Lines{"LineTo 150 80", "LineTo 150 120", "LineTo 90 120", "LineTo 90 80"}));
    // The tool stays selected, so this shows that the active flag alone stops the drawing.
    o.state.tools.preview.active = false;
    EXPECT_EQ(o.paint("LineTo"), Lines{});
}

TEST(ZoomedOverlay, MarksKeepTheirScreenSizeWhereTheObjectsAreDrawn) {
    OverlayScene o;
    o.view = {3, 30, 60}; // 300 %, scrolled 30 and 60 pixels
    addAtom(o.doc, 200.9f, 300.9f);
    o.hover(HoverKind::Atom, 0);
    // The atom at (602.7 - 30, 902.7 - 60), its mark 8 × 8 pixels as at the actual size.
    EXPECT_EQ(o.paint("Rectangle"), Lines{"Rectangle 568 838 576 846"});
    o.state.hover.overObject = false;
    o.state.selection.exists = true;
    // Zoom 3 gives a box from (270, 540) to (360, 600), since 100 * 3 - 30 = 270, while the
    // handles remain 4 pixels wide.
    o.state.selection.box = {100, 200, 130, 220};
    EXPECT_EQ(o.paint("Rectangle"), (Lines{"Rectangle 270 540 360 600", "Rectangle 270 540 274 544",
                                           "Rectangle 356 540 360 544", "Rectangle 356 596 360 600",
                                           "Rectangle 270 596 274 600", "Rectangle 313 540 317 544",
                                           "Rectangle 313 596 317 600", "Rectangle 270 568 274 572",
                                           "Rectangle 356 568 360 572"}));
}

TEST(ZoomedOverlay, PreviewsFollowTheZoom) {
    OverlayScene o;
    o.view = {2, 0, 0};
    o.preview(21, 160, 140); // a plain line from the press (100, 100) to (160, 140)
    EXPECT_EQ(o.paint("LineTo"), Lines{"LineTo 320 280"});
    // 70000 does not fit in 16 bits, so the expected 140000 shows that the coordinate is neither
    // wrapped nor clamped on its way to the surface.
    o.state.selection.band = {true, 10, 20, 70000, 40}; // a pointer that went off the left
    o.state.tools.preview.active = false;
    EXPECT_EQ(o.paint("Rectangle"), Lines{"Rectangle 20 40 140000 80"});
}

} // namespace
} // namespace kestro
