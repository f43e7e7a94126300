// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/render/svg_surface.h"

#include "core/app/settings.h"
#include "core/model/selection_bounds.h"
#include "core/model/store.h"
#include "core/render/recording_surface.h"
#include "core/render/selection_picture.h"

#include <gtest/gtest.h>

#include <climits>
#include <regex>
#include <string>

namespace kestro {
namespace {

// Renders small documents to SVG text and searches it for exact fragments, counting occurrences
// where a missing or repeated element would matter. A labelled three-atom chain is the usual
// subject: svgOf draws it for a given area, with a recording surface supplying the text
// measurements. Other tests drive the SVG surface or the escaping directly, and the last one
// checks how the picture's area and pixel size are worked out.
size_t occurrences(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

/// A horizontal chain C-C-N from (100, 100) with the nitrogen labelled "NH2" in formula style.
Document amine() {
    Document d;
    resetStore(d);
    for (float x : {100.0f, 125.0f, 150.0f}) {
        // The loop writes straight into the next free entry, so there must be one before each
        // atom.
        ensureHeadroom(d);
        Atom& a = d.atoms[size_t(d.atomCount++)];
        a.type = Element::C;
        a.x = x;
        a.y = 100;
    }
    EXPECT_TRUE(addBond(d, 0, 1, 1, 0, 1.3f, 1.0f, 0, 0, 0));
    EXPECT_TRUE(addBond(d, 1, 2, 1, 0, 1.3f, 1.0f, 0, 0, 0));
    ensureHeadroom(d);
    Label& l = d.labels[0];
    setLabelText(l, "NH2");
    // Together with the atom's label index set below, this makes the link hold from both sides.
    l.atom = 2;
    l.formula = 1;
    l.align = 3;
    l.size = 10;
    l.font = 1;
    l.transparent = 1;
    // The text box is filled in by hand. Its left edge, 147, is where the bond to the labelled
    // atom ends in the expected path.
    l.left = 147;
    l.right = 162;
    l.top = 95;
    l.bottom = 105;
    d.atoms[2].label = 0;
    d.labelCount = 1;
    // Comes last so that the selection, from which the picture is made, covers the label too.
    selectEverything(d);
    return d;
}

std::string svgOf(const Document& d, const PictureArea& area, bool transparent = false) {
    RecordingSurface metrics;
    const Settings settings;
    // The title and the metadata are fixed; the metadata is expected to appear as markup, not
    // escaped.
    return selectionSvg(d, settings, metrics, area, {transparent, "Amine", "<x/>"});
}

TEST(SelectionSvg, OneTextPerLabelWithTheSubscriptShiftedDown) {
    const std::string svg = svgOf(amine(), {90, 90, 80, 20});
    EXPECT_EQ(occurrences(svg, "<text"), 1u);
    // Height 10, characters 6 wide: the N centred on the atom starts at 150 - 3, its top at
    // 100 - 5 with ascent 8; the subscript (reduced height 7, ascent 5) at 95 + 10 - 0.75 * 7 =
    // 99.75, truncated to 99: its baseline 104 against 103.
    EXPECT_NE(svg.find("<text x=\"147\" y=\"103\" font-family=\"Arial, 'Liberation Sans', "
                       "sans-serif\" font-size=\"10\""),
              std::string::npos)
        << svg;
    EXPECT_NE(svg.find(">NH<tspan font-size=\"7\" fill=\"#329632\" baseline-shift=\"-1\">2"
                       "</tspan></text>"),
              std::string::npos)
        << svg;
}

TEST(SelectionSvg, TheFrameIsTheAreaInDocumentUnitsAndStrokesScale) {
    const std::string svg = svgOf(amine(), {90, 90, 80, 20});
    // One unit is 0.72 points, or 100 units to the inch: 80 units give 57.6pt and 20 give 14.4pt.
    // The viewBox keeps the document's own units.
    EXPECT_NE(svg.find("width=\"57.6pt\" height=\"14.4pt\" viewBox=\"90 90 80 20\""),
              std::string::npos);
    // Both bonds in one path, 1.3 units wide: document units, not pixels.
    EXPECT_EQ(occurrences(svg, "<path"), 1u);
    EXPECT_NE(svg.find("<path d=\"M100 100 L125 100 L147 100\" fill=\"none\" stroke=\"#000000\" "
                       "stroke-width=\"1.3\"/>"),
              std::string::npos)
        << svg;
    EXPECT_NE(svg.find("<title>Amine</title>\n<metadata><x/></metadata>"), std::string::npos);
}

TEST(SelectionSvg, TransparentHasNoBackgroundAndNoPictureHasAFrame) {
    const std::string white = svgOf(amine(), pageArea());
    const std::string clear = svgOf(amine(), pageArea(), true);
    EXPECT_NE(white.find("<rect x=\"0\" y=\"0\" width=\"827\" height=\"1169\" fill=\"#ffffff\"/>"),
              std::string::npos);
    // The white picture has exactly one rectangle, its background, so none may remain when that is
    // left out.
    EXPECT_EQ(occurrences(clear, "<rect"), 0u);
    EXPECT_EQ(occurrences(white, "<rect"), 1u);
}

TEST(SvgSurface, TextIsEscapedAndIllegalCharactersLeftOut) {
    // XML 1.0 forbids the first two control characters even in escaped form but allows the tab,
    // which has to survive.
    EXPECT_EQ(xmlEscaped("a<b & \"c\">\x01\x1f\t"), "a&lt;b &amp; &quot;c&quot;&gt;\t");
    // The two sequences differ in their last byte alone; one is dropped and the other kept, so the
    // filter must judge whole characters.
    EXPECT_EQ(xmlEscaped("\xEF\xBF\xBEx\xEF\xBF\xBDy"), "x\xEF\xBF\xBDy");
}

TEST(SelectionSvg, FontSizesStayInTheRangeEveryReaderTakes) {
    struct Case {
        int32_t size;
        const char* attribute;
    };
    // Sizes are held between 1 and 4096: 4096 passes unchanged, 4097 is pulled back by one, and
    // the most negative value becomes 1.
    const Case cases[] = {{10, "font-size=\"10\""},          {4096, "font-size=\"4096\""},
                          {4097, "font-size=\"4096\""},      {1666666666, "font-size=\"4096\""},
                          {INT32_MAX, "font-size=\"4096\""}, {INT32_MIN, "font-size=\"1\""}};
    for (const Case& c : cases) {
        Document d = amine();
        d.labels[0].size = c.size;
        const std::string svg = svgOf(d, pageArea());
        EXPECT_EQ(occurrences(svg, c.attribute), 1u) << c.size << "\n" << svg;
    }
}

TEST(SvgSurface, ArcsAndCirclesFollowTheMapping) {
    RecordingSurface metrics;
    SvgSurface s(metrics);
    s.setMapMode(MapMode::Anisotropic);
    // Ten logical units map to one output unit, so the box of 100 becomes 10 wide and the pen of
    // 10 becomes a stroke of 1.
    s.setWindowExt(10, 10);
    s.setViewportExt(1, 1);
    s.selectPen(Pen::solid(10, {255, 0, 0}));
    s.selectBrush(Brush::stockNull());
    s.ellipse(0, 0, 100, 100);
    // The upper half, counter-clockwise from the right end to the left end.
    s.arc(0, 0, 100, 100, 100, 50, 0, 50);
    const std::string svg = s.document({0, 0, 10, 10});
    EXPECT_NE(svg.find("<ellipse cx=\"5\" cy=\"5\" rx=\"5\" ry=\"5\" fill=\"none\" "
                       "stroke=\"#ff0000\" stroke-width=\"1\"/>"),
              std::string::npos)
        << svg;
    // The path starts at the right end, (10, 5), and ends at (0, 5). The last flag, the sweep, is
    // 0, which in SVG means counter-clockwise on screen.
    EXPECT_NE(svg.find("<path d=\"M10 5 A5 5 0 0 0 0 5\""), std::string::npos) << svg;
}

TEST(PictureArea, CropIsTheDrawnBoxGrownByTheMargin) {
    RecordingSurface metrics;
    const Settings settings;
    Document d = amine();
    // The bonds run from x 100 to 147 at y 100, 1.3 units wide; the label's text spans x
    // 147..162 (characters of 6, 6 and 4) and y 95..105 (the subscript's cell ends at 99 + 7).
    const std::optional<Box> box = drawnBox(d, settings, metrics);
    ASSERT_TRUE(box);
    EXPECT_EQ(box->left, 100);
    EXPECT_EQ(box->top, 95);
    EXPECT_EQ(box->right, 162);
    EXPECT_EQ(box->bottom, 105);
    const PictureArea area = croppedArea(d, settings, metrics, 5);
    EXPECT_EQ(area.left, box->left - 5);
    EXPECT_EQ(area.top, box->top - 5);
    // Two margins of 5 plus 1, because the box's right edge belongs to the drawing: 162 - 100 + 11
    // = 73. The height is 105 - 95 + 11 = 21.
    EXPECT_EQ(area.width, box->right - box->left + 11);
    EXPECT_EQ(area.height, box->bottom - box->top + 11);

    Document none;
    resetStore(none);
    // With nothing drawn there is no box, and the area is just the two margins, 10 by 10 at the
    // origin.
    EXPECT_EQ(croppedArea(none, settings, metrics, 5), (PictureArea{0, 0, 10, 10}));
    // At 100 units to the inch, 827 * 300 / 100 is exactly 2481, so rounding up must not add a
    // pixel here.
    EXPECT_EQ(pixelsAt(827, 300), 2481);
    EXPECT_EQ(pixelsAt(10, 72), 8); // 7.2 rounded up
}

} // namespace
} // namespace kestro
