// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/render/document_renderer.h"

#include "core/app/settings.h"
#include "core/formats/ksb.h"
#include "core/model/selection_bounds.h"
#include "core/render/recording_surface.h"
#include "support/fixtures.h"
#include "support/recorded_calls.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace kestro {
namespace {

// Makes room before appending, then returns the index, which is how bonds, labels and ring
// membership refer to an atom. The atom is carbon without a label unless the test changes it
// afterwards.
int32_t atomAt(Document& d, float x, float y) {
    ensureHeadroom(d);
    const int32_t index = appendAtom(d);
    Atom& a = d.atoms[size_t(index)];
    a.type = Element::C;
    a.x = x;
    a.y = y;
    return index;
}

// ASSERT_TRUE needs a function returning void, and on failure it leaves only this helper: the
// calling test goes on with the bond missing. The fixed width of 1.3 is why the tests expect a pen
// of 13 at scale 10 and of 1 on the screen.
void bond(Document& d, int32_t a, int32_t b, int32_t type, int32_t typeex = 0, Rgb c = {}) {
    ASSERT_TRUE(addBond(d, a, b, type, typeex, 1.3f, 1.0f, c.r, c.g, c.b));
}

/// A label on atom `a` with the box given.
void label(Document& d, int32_t a, const char* text, float l, float t, float r, float b) {
    ensureHeadroom(d);
    const int32_t index = appendLabel(d);
    Label& lab = d.labels[size_t(index)];
    setLabelText(lab, text);
    // The link runs both ways: the label names its atom here, and the atom gets the label's index
    // in the last step. Clipping starts from the atom, so without that last step the bond would be
    // treated as having no label.
    lab.atom = a;
    lab.size = 12;
    // The box is set by hand and not measured from the text, so the clipping tests can expect
    // exact coordinates.
    lab.left = l;
    lab.top = t;
    lab.right = r;
    lab.bottom = b;
    d.atoms[size_t(a)].label = index;
}

// Matching by prefix lets a test count a kind of call whatever its coordinates, or narrow it down
// to one pen by spelling out width and colour.
size_t count(const std::vector<std::string>& lines, std::string_view prefix) {
    return size_t(std::count_if(lines.begin(), lines.end(),
                                [&](const std::string& l) { return l.starts_with(prefix); }));
}

TEST(BondClipping, EndsMeetLabelBoxesOrStopShortOfOneLetterLabels) {
    struct Case {
        const char* name;
        float bx, by; // the other atom
        const char* text;
        PointF expected; // where the end at the labelled atom (100, 100) lands
    };
    // The label box spans x 95..115, y 94..106 around the atom at (100, 100).
    const Case cases[] = {
        {"towards the right edge", 150, 110, "NH2", {115, 103}},
        {"towards the left edge", 50, 100, "NH2", {95, 100}},
        {"steep, through the top", 110, 50, "NH2", {101.2, 94}},
        {"steep, through the bottom", 90, 150, "NH2", {98.8, 106}},
        {"vertical, downwards", 100, 160, "OH", {100, 106}},
        {"vertical, upwards", 100, 40, "OH", {100, 94}},
        {"one letter", 130, 140, "N", {103.6, 104.8}},
    };
    for (const Case& c : cases) {
        Document d;
        const int32_t a = atomAt(d, 100, 100), b = atomAt(d, c.bx, c.by);
        bond(d, a, b, 1);
        label(d, a, c.text, 95, 94, 115, 106);
        // Towards (150, 110) the line rises 10 in 50, so at the right edge, 15 away, it is at y =
        // 103. Towards (110, 50) it meets the top 6 units up, where x has moved by 6 * 10 / 50 =
        // 1.2. With one letter the box is not used: the end stops 6 units along the line, and for
        // (130, 140), at distance 50, that is 3.6 across and 4.8 down.
        const PointF end = clipBondEnd(d, a, {100, 100}, {c.bx, c.by}, 0, 0, 1);
        EXPECT_NEAR(end.x, c.expected.x, 1e-9) << c.name;
        EXPECT_NEAR(end.y, c.expected.y, 1e-9) << c.name;
        // An atom without a label is not clipped.
        const PointF other = clipBondEnd(d, b, {c.bx, c.by}, {100, 100}, 0, 0, 1);
        EXPECT_EQ(other, (PointF{c.bx, c.by})) << c.name;
    }
}

TEST(BondClipping, FollowsOriginAndScale) {
    Document d;
    const int32_t a = atomAt(d, 100, 100), b = atomAt(d, 200, 100);
    bond(d, a, b, 1);
    label(d, a, "OH", 95, 94, 115, 106);
    // Paper: origin (10, 20), scale 10.
    const PointF end = clipBondEnd(d, a, {900, 800}, {1900, 800}, 10, 20, 10);
    EXPECT_NEAR(end.x, 1050, 1e-9);
    EXPECT_NEAR(end.y, 800, 1e-9);
}

TEST(DocumentPass, ScreenDrawsPageAndGridOnlyWhenAsked) {
    Document d;
    Settings settings;
    RecordingSurface s;
    documentPass(s, d, RenderMode::Screen, 5, 7, settings);
    // The page is 827 by 1169 units and moves against the scroll origin: 827 - 5 = 822 and 1169 -
    // 7 = 1162.
    EXPECT_EQ(s.lines()[1], "Rectangle -5 -7 822 1162");
    EXPECT_EQ(count(s.lines(), "LineTo"), 0u);

    settings.drawGrid = true;
    s.clear();
    documentPass(s, d, RenderMode::Screen, 0, 0, settings);
    // Grid lines are 20 units apart. Inside 827 fit 41 vertical ones, up to x = 820, and inside
    // 1169 fit 58 horizontal ones, up to y = 1160. The document is empty, so every LineTo belongs
    // to the grid.
    EXPECT_EQ(count(s.lines(), "LineTo"), 41u + 58u);
    // The grid pen is selected once for all the lines, not once per line.
    EXPECT_EQ(count(s.lines(), "SelectPen solid 1 180,180,180"), 1u);
    const auto& l = s.lines();
    EXPECT_NE(std::find(l.begin(), l.end(), "MoveTo 20 0"), l.end());
    EXPECT_NE(std::find(l.begin(), l.end(), "LineTo 827 1160"), l.end());
    EXPECT_EQ(std::find(l.begin(), l.end(), "MoveTo 0 0"), l.end()); // no line on the edge

    s.clear();
    // The grid is still switched on in the settings here, so it is the paper mode that leaves out
    // both page and grid.
    documentPass(s, d, RenderMode::Paper, 0, 0, settings);
    EXPECT_EQ(count(s.lines(), "Rectangle"), 0u);
    EXPECT_EQ(count(s.lines(), "LineTo"), 0u);
    EXPECT_EQ(s.lines().back(), "SetWindowExt 827 1169");
}

TEST(DocumentPass, BondKindsChooseTheirPrimitive) {
    // A terminal double bond is centred (two full-length strokes); a ring double bond has one
    // full line and a shorter inner one.
    Document chain;
    const int32_t a = atomAt(chain, 100, 100), b = atomAt(chain, 125, 100);
    bond(chain, a, b, 2);
    RecordingSurface s;
    documentPass(s, chain, RenderMode::Paper, 0, 0, Settings{});
    // The bond width 1.3 times the paper scale 10 gives a pen of 13, selected once for both
    // strokes.
    EXPECT_EQ(count(s.lines(), "SelectPen solid 13 0,0,0"), 1u);
    const auto centred = s.linesStartingWith("LineTo");

    Document ring;
    const int32_t r0 = atomAt(ring, 100, 100), r1 = atomAt(ring, 125, 100),
                  r2 = atomAt(ring, 112, 80);
    bond(ring, r0, r1, 2);
    bond(ring, r1, r2, 1);
    bond(ring, r2, r0, 1);
    s.clear();
    documentPass(s, ring, RenderMode::Paper, 0, 0, Settings{});
    const auto lines = s.linesStartingWith("LineTo");
    ASSERT_EQ(centred.size(), 2u);
    // Two strokes for the double bond and one for each single bond make four. The first stroke has
    // to differ from the chain's although both double bonds join (100, 100) and (125, 100),
    // because only the centred one is moved off the line between the atoms.
    EXPECT_EQ(lines.size(), 4u);
    EXPECT_NE(centred[0], lines[0]);

    // Unknown kinds draw nothing, but still select and restore the bond pen.
    Document odd;
    atomAt(odd, 0, 0);
    atomAt(odd, 10, 0);
    bond(odd, 0, 1, 1, 9);
    s.clear();
    documentPass(s, odd, RenderMode::Paper, 0, 0, Settings{});
    EXPECT_EQ(count(s.lines(), "LineTo"), 0u);
    // One call selects the bond pen and the other puts the former pen back.
    EXPECT_EQ(count(s.lines(), "SelectPen"), 2u);
}

TEST(DocumentPass, RingCircleTakesRadiusAndPenFromTheRing) {
    Document d;
    ensureHeadroom(d);
    d.structures[0] = {.type = ObjectType::BenzeneCircle, .x = 100, .y = 100};
    d.structureCount = 1;
    const float pts[][2] = {{125, 100}, {100, 125}, {75, 100}, {100, 80}};
    // The circle finds its ring through this index on the atoms, so every atom has to name
    // structure 0 to count for the radius and the pen.
    for (auto& p : pts)
        d.atoms[size_t(atomAt(d, p[0], p[1]))].structure = 0;
    // Three colours tell apart where the circle's pen could come from: blue is the first bond of
    // the document, green the first one at atom 3, red a later one at the same atom.
    bond(d, 0, 1, 4, 0, {0, 0, 255});
    bond(d, 2, 3, 4, 0, {0, 200, 0});
    bond(d, 3, 0, 4, 0, {255, 0, 0}); // the first bond at the last ring atom (3) is 2-3: green
    RecordingSurface s;
    documentPass(s, d, RenderMode::Screen, 0, 0, Settings{});
    const auto pens = s.linesStartingWith("SelectPen solid 1 0,200,0");
    ASSERT_EQ(pens.size(), 2u); // the bond 2-3 and the circle
    // Radius: the smallest 0.6 * distance, 0.6 * 20 = 12.
    EXPECT_EQ(s.linesStartingWith("Ellipse"), std::vector<std::string>{"Ellipse 88 88 112 112"});

    // Without a bond at the reference atom there is no circle.
    Document bare;
    ensureHeadroom(bare);
    bare.structures[0] = {.type = ObjectType::BenzeneCircle, .x = 100, .y = 100};
    bare.structureCount = 1;
    // This atom does belong to the ring and gives it a radius, so the missing bond is the only
    // reason for drawing nothing.
    bare.atoms[size_t(atomAt(bare, 125, 100))].structure = 0;
    s.clear();
    documentPass(s, bare, RenderMode::Screen, 0, 0, Settings{});
    EXPECT_TRUE(s.linesStartingWith("Ellipse").empty());
}

TEST(DocumentPass, StructureKindsTable) {
    struct Case {
        int32_t type;
        const char* first; // a line that only this kind's primitive records
    };
    const Case cases[] = {{5, "Ellipse"}, {8, "Polygon"}, {9, "LineTo"},
                          {11, "LineTo"}, {18, "Arc"},    {24, "Ellipse"}};
    for (const Case& c : cases) {
        Document d;
        ensureHeadroom(d);
        // The kinds are given as numbers and go through objectTypeOf, so the table covers that
        // conversion along with the drawing. The second point matters to kinds that span two
        // points, and the others get it as well.
        d.structures[0] = {.type = objectTypeOf(c.type), .x = 100, .y = 100, .x2 = 200, .y2 = 150};
        d.structureCount = 1;
        RecordingSurface s;
        documentPass(s, d, RenderMode::Paper, 0, 0, Settings{});
        EXPECT_FALSE(s.linesStartingWith(c.first).empty()) << c.type;
    }
    // Kinds that this pass does not draw, together with numbers outside the range of the table
    // above, such as 0, 25 and -1.
    for (int32_t type : {2, 3, 4, 13, 14, 0, 25, -1}) {
        Document d;
        ensureHeadroom(d);
        d.structures[0] = {.type = objectTypeOf(type), .x = 100, .y = 100, .x2 = 200, .y2 = 150};
        d.structureCount = 1;
        RecordingSurface s;
        documentPass(s, d, RenderMode::Paper, 0, 0, Settings{});
        // Comparing the whole recording is stricter than looking for shapes: such a structure may
        // not even select a pen, and only the closing window extent is left.
        EXPECT_EQ(s.lines(), std::vector<std::string>{"SetWindowExt 827 1169"}) << type;
    }
}

TEST(SelectionPass, DrawsOnlyTheSelection) {
    Document d;
    const int32_t a = atomAt(d, 10, 10), b = atomAt(d, 30, 10), c = atomAt(d, 50, 10);
    bond(d, a, b, 1);
    // Only one end of this bond gets selected, so it must not be drawn. A bond belongs to the
    // selection when both of its atoms do.
    bond(d, b, c, 1);
    ensureHeadroom(d);
    d.structures[0] = {
        .type = ObjectType::Line, .selected = true, .x = 0, .y = 0, .x2 = 5, .y2 = 5};
    // Not selected, and ending at (7, 7) so that it would show up as an extra LineTo 70 70 if it
    // were drawn.
    d.structures[1] = {.type = ObjectType::Line, .x = 0, .y = 0, .x2 = 7, .y2 = 7};
    d.structureCount = 2;
    d.atoms[size_t(a)].selected = d.atoms[size_t(b)].selected = true;
    RecordingSurface s;
    selectionPass(s, d, 0, 0, Settings{});
    // The bond a-b at scale 10, one line object, no page, window extent 100 x 100.
    EXPECT_EQ(s.linesStartingWith("LineTo"),
              (std::vector<std::string>{"LineTo 300 100", "LineTo 50 50"}));
    EXPECT_EQ(s.lines().back(), "SetWindowExt 100 100");

    // With nothing selected the pass still sets the window extent, so the caller gets a valid but
    // empty drawing.
    for (int32_t i = 0; i < d.atomCount; ++i)
        d.atoms[size_t(i)].selected = false;
    d.structures[0].selected = false;
    s.clear();
    selectionPass(s, d, 0, 0, Settings{});
    EXPECT_EQ(s.lines(), std::vector<std::string>{"SetWindowExt 100 100"});
}

TEST(DocumentPass, LabelsComeLastAtTheirOwnScale) {
    Document d;
    const int32_t a = atomAt(d, 100, 100);
    d.atoms[size_t(a)].type = Element::O;
    label(d, a, "O", 96, 94, 104, 106);
    d.labels[0].formula = 0;
    d.labels[0].font = 1;
    RecordingSurface s;
    // Paper coordinates of bonds are multiplied by 10, but the origin (3, 4) is taken off the
    // label position in plain document units.
    documentPass(s, d, RenderMode::Paper, 3, 4, Settings{});
    const auto texts = s.linesStartingWith("TextOut");
    ASSERT_EQ(texts.size(), 1u);
    // Centred on the atom in document units, not at scale 10: 100 - 7/2 - 3, 100 - 6 - 4.
    EXPECT_EQ(texts[0], "TextOut 93 90 \"O\"");
}

Document everyKind() {
    // Reading takes a surface of its own for measuring, so none of those calls end up in the
    // recordings that the tests compare.
    RecordingSurface measure;
    Document doc;
    // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
    // function that returns a document. After a failed read the test goes on with whatever was
    // filled in.
    EXPECT_TRUE(readKsb(test::fixture("every_kind.ksb"), doc, {Settings{}, measure, {}}).done());
    return doc;
}

/// Everything that outlasts a pass, for what is drawn after it.
void expectSameState(const RecordingSurface& a, const RecordingSurface& b) {
    // A clipped pass may skip shapes, but not the state they would have left behind. Otherwise
    // anything drawn afterwards without choosing its own pen, font or colours would look different
    // depending on the clip box.
    EXPECT_EQ(a.pen(), b.pen());
    EXPECT_EQ(a.brush(), b.brush());
    EXPECT_EQ(a.font(), b.font());
    EXPECT_EQ(a.textColor(), b.textColor());
    EXPECT_EQ(a.bkColor(), b.bkColor());
    EXPECT_EQ(a.bkMode(), b.bkMode());
    EXPECT_EQ(a.arcDirection(), b.arcDirection());
}

std::vector<ClipBox> clipBoxesOver(double width, double height, double scale) {
    // The first box is a tall strip over the left part of the page, so that a large area with many
    // objects is tried as well as the small boxes.
    std::vector<ClipBox> boxes{{-10, -10, 400 * scale, 1200 * scale}};
    // Small boxes of 120 by 90 at steps of 150 by 180, starting at -60 so that the first ones lie
    // across the page edge. An 827 by 1169 page gets 6 columns and 7 rows. The steps are in
    // document units and only the results are scaled, so every scale tries the same parts of the
    // drawing.
    for (double x = -60; x < width; x += 150)
        for (double y = -60; y < height; y += 180)
            boxes.push_back({x * scale, y * scale, (x + 120) * scale, (y + 90) * scale});
    return boxes;
}

TEST(DocumentPass, ClipBox_KeepsWhatShowsAndTheStateThatFollows) {
    const Document doc = everyKind();
    Settings settings;
    settings.drawGrid = true;
    RecordingSurface whole;
    // One unclipped recording serves as the reference for all the boxes.
    documentPass(whole, doc, RenderMode::Screen, 0, 0, settings);
    for (const ClipBox& box : clipBoxesOver(pageWidth, pageHeight, 1)) {
        SCOPED_TRACE(::testing::Message() << box.left << "," << box.top);
        RecordingSurface clipped;
        // The box has to be set before the pass, which reads it from the surface to decide what to
        // skip.
        clipped.setClipBox(box);
        documentPass(clipped, doc, RenderMode::Screen, 0, 0, settings);
        // Calls outside the box may differ, so only the marks that show inside it are compared.
        EXPECT_EQ(test::marksShownIn(clipped.lines(), box), test::marksShownIn(whole.lines(), box));
        // Without this check a pass that ignored the clip box would succeed too, since it would
        // draw everything correctly.
        EXPECT_LT(clipped.lines().size(), whole.lines().size());
        expectSameState(clipped, whole);
    }
}

TEST(DocumentPass, ClipBox_FarAwayDrawsOnlyThePage) {
    const Document doc = everyKind();
    RecordingSurface whole, clipped;
    // Far outside the page and everything on it, so each object can be skipped. The page rectangle
    // is recorded nevertheless.
    clipped.setClipBox({5000, 5000, 5100, 5100});
    documentPass(whole, doc, RenderMode::Screen, 0, 0, Settings{});
    documentPass(clipped, doc, RenderMode::Screen, 0, 0, Settings{});
    const std::vector<test::Mark> marks = test::marksOf(clipped.lines());
    // ASSERT, because the next check reads the first mark and must not run on an empty list.
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_EQ(marks[0].call, "Rectangle 0 0 827 1169");
    expectSameState(clipped, whole);
}

TEST(SelectionPass, ClipBox_KeepsWhatShowsAndTheStateThatFollows) {
    Document doc = everyKind();
    // The selection pass leaves out anything not selected, so everything is selected to have every
    // kind of object take part.
    selectEverything(doc);
    RecordingSurface whole;
    selectionPass(whole, doc, 0, 0, Settings{});
    // Scale 10, because the selection is drawn at ten times the document units and the boxes have
    // to lie over the same coordinates.
    for (const ClipBox& box : clipBoxesOver(pageWidth, pageHeight, 10)) {
        SCOPED_TRACE(::testing::Message() << box.left << "," << box.top);
        RecordingSurface clipped;
        clipped.setClipBox(box);
        selectionPass(clipped, doc, 0, 0, Settings{});
        EXPECT_EQ(test::marksShownIn(clipped.lines(), box), test::marksShownIn(whole.lines(), box));
        expectSameState(clipped, whole);
    }
}

TEST(ScreenPass, AtTheActualSizeIsTheScreensDocumentPass) {
    Document d;
    // C++ does not fix the order in which the two atoms are created, so either may get index 0.
    // That does not matter here, as both passes draw the same document.
    bond(d, atomAt(d, 100, 100), atomAt(d, 130, 100), 1);
    Settings settings;
    settings.drawGrid = true;
    RecordingSurface screen, document;
    // Scale first, then the origin. At scale 1 the whole sequence of calls has to equal the
    // document pass, not only the visible result.
    screenPass(screen, d, {1, 5, 7}, settings);
    documentPass(document, d, RenderMode::Screen, 5, 7, settings);
    EXPECT_EQ(screen.lines(), document.lines());
}

TEST(ScreenPass, ZoomedDrawsEverythingAtTheScale) {
    Document d;
    const int32_t a = atomAt(d, 100, 100);
    bond(d, a, atomAt(d, 130, 110), 1);
    d.atoms[size_t(a)].type = Element::O;
    label(d, a, "O", 96, 94, 104, 106);
    d.labels[0].formula = 0;
    d.labels[0].font = 1;
    Settings settings;
    settings.drawGrid = true;
    RecordingSurface s;
    // Each coordinate is multiplied by 2.5 and then moved by the origin (20, 30). The page's right
    // edge is 827 * 2.5 - 20 = 2047.5, recorded as 2047, and its lower edge 1169 * 2.5 - 30 =
    // 2892.5, recorded as 2892.
    screenPass(s, d, {2.5, 20, 30}, settings);
    const auto& l = s.lines();
    const auto has = [&](const std::string& line) {
        return std::find(l.begin(), l.end(), line) != l.end();
    };
    // The page and its grid at 250 %, in lines one pixel wide.
    EXPECT_TRUE(has("Rectangle -20 -30 2047 2892"));
    // The first vertical grid line is at 20 * 2.5 - 20 = 30 and starts at the page top, -30. The
    // last horizontal one is at 1160 * 2.5 - 30 = 2870.
    EXPECT_TRUE(has("MoveTo 30 -30"));
    EXPECT_TRUE(has("LineTo 2047 2870"));
    EXPECT_EQ(count(l, "SelectPen solid 1 0,0,0"), 1u);
    // The bond from the label's edge, 1.3 × 2.5 wide.
    EXPECT_TRUE(has("SelectPen solid 3 0,0,0"));
    // The far atom has no label, so the bond reaches it in full: 130 * 2.5 - 20 = 305 and 110 *
    // 2.5 - 30 = 245.
    EXPECT_TRUE(has("LineTo 305 245"));
    // The label in its own units, mapped at the scale from the scrolled origin; the mapping
    // goes back for whatever comes after.
    const auto mapping = std::find(l.begin(), l.end(), "SetMapMode anisotropic");
    ASSERT_LT(mapping + 4, l.end());
    // The ratio of the two extents, 25000 to 10000, is the scale 2.5, and the viewport origin
    // carries the scrolling.
    EXPECT_EQ(std::vector<std::string>(mapping + 1, mapping + 4),
              (std::vector<std::string>{"SetWindowExt 10000 10000", "SetViewportExt 25000 25000",
                                        "SetViewportOrg -20 -30"}));
    const auto text = std::find_if(
        l.begin(), l.end(), [](const std::string& line) { return line.starts_with("TextOut"); });
    EXPECT_GT(text, mapping);
    // Neither scale nor scroll origin shows in these numbers, because the mapping set before
    // applies both.
    EXPECT_EQ(*text, "TextOut 96 94 \"O\"");
    // The mode and the origin are both put back at the very end. Drawing that came later would
    // otherwise be scaled and shifted once more.
    EXPECT_EQ(l[l.size() - 2], "SetMapMode text");
    EXPECT_EQ(l.back(), "SetViewportOrg 0 0");
}

} // namespace
} // namespace kestro

namespace kestro {
namespace {

TEST(DocumentPass, PaperMapsPointsInSinglePrecision) {
    // 0.7 is stored as 0.69999999: ten times that is 6.9999999 in double precision, but 7 in
    // single precision, as the points are floats.
    Document d;
    // The second atom lies exactly 25 units to the right, so its mapped end 257 keeps the same
    // fraction as the first, and both ends depend on the precision.
    const int32_t a = atomAt(d, 0.7f, 0.7f), b = atomAt(d, 25.7f, 0.7f);
    bond(d, a, b, 1);
    RecordingSurface s;
    documentPass(s, d, RenderMode::Paper, 0, 0, Settings{});
    const auto& l = s.lines();
    EXPECT_NE(std::find(l.begin(), l.end(), "MoveTo 7 7"), l.end());
    EXPECT_NE(std::find(l.begin(), l.end(), "LineTo 257 7"), l.end());
    // The arguments are value, origin and scale. The result is a double, but the multiplication by
    // 10 has already been rounded to a float, which gives exactly 7.
    EXPECT_DOUBLE_EQ(mapToLogical(0.7f, 0, 10), 7.0);
    EXPECT_DOUBLE_EQ(mapToLogical(0.7f, 0, 1), double(0.7f)); // the screen keeps the float
}

/// A six-ring of aromatic bonds around (100, 100), radius 25, with or without its circle.
Document aromaticRing(bool circle) {
    Document d;
    int32_t first = -1, previous = -1;
    for (int k = 0; k < 6; ++k) {
        // Steps of a third of pi place the atoms 60 degrees apart. In a regular hexagon the sides
        // equal the radius, so each bond is 25 long.
        const double t = k * 3.14159265358979 / 3;
        const int32_t atom =
            atomAt(d, float(100 + 25 * std::cos(t)), float(100 + 25 * std::sin(t)));
        // Each atom is joined to the one before it. The first has none, and the bond that closes
        // the ring is added after the loop.
        if (previous >= 0) bond(d, previous, atom, 4);
        if (first < 0) first = atom;
        previous = atom;
    }
    bond(d, previous, first, 4);
    if (circle) {
        ensureHeadroom(d);
        Structure& ring = d.structures[0];
        ring.type = ObjectType::BenzeneCircle;
        ring.x = ring.y = 100;
        d.structureCount = 1;
        // Without this the circle would have no ring atoms to take its radius and pen from.
        for (int32_t i = 0; i < d.atomCount; ++i)
            d.atoms[size_t(i)].structure = 0;
    }
    return d;
}

TEST(DocumentPass, AromaticBondsWithoutACircleHaveADashedLineInsideTheRing) {
    for (bool circle : {true, false}) {
        RecordingSurface s;
        documentPass(s, aromaticRing(circle), RenderMode::Paper, 0, 0, Settings{});
        size_t inner = 0, strokes = 0;
        for (const std::string& line : s.lines()) {
            int32_t x = 0, y = 0;
            // Reads only LineTo calls. Anything else fails to match both numbers and is passed
            // over.
            if (std::sscanf(line.c_str(), "LineTo %d %d", &x, &y) != 2) continue;
            ++strokes;
            // Paper scale is 10, so the ring's centre (100, 100) is at (1000, 1000) and its
            // corners are 250 away. The limit of 251 leaves one unit for rounding.
            const double r = std::hypot(x - 1000, y - 1000);
            EXPECT_LE(r, 251) << line; // nothing outside the ring
            // The middle of a side is 250 * 0.866 = 216.5 from the centre, the nearest any point
            // of a side comes. Taking off another 30 means that only strokes ending within 186.5
            // count as inner ones, well clear of the sides.
            if (r < 25 * 10 * 0.866 - 30) ++inner;
        }
        if (circle) {
            // With a circle each of the six bonds is a single line.
            EXPECT_EQ(strokes, 6u);
            EXPECT_EQ(inner, 0u);
            EXPECT_EQ(count(s.lines(), "Ellipse"), 1u);
        } else {
            // More than three strokes a bond on average, which a plain second line per bond would
            // not reach, so the inner line must be broken into dashes.
            EXPECT_GT(strokes, 6u * 3);
            EXPECT_GE(inner, 6u * 2); // dashes of every bond, all on the inner side
            EXPECT_EQ(count(s.lines(), "Ellipse"), 0u);
        }
    }
}

} // namespace
} // namespace kestro
