// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/canvas/valence_marks.h"

#include "canvas_harness.h"
#include "core/render/document_renderer.h"
#include "core/render/drawing_index.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kestro {
namespace {

using test::addAtom;
using test::addLabel;
using test::addPlainBond;
using Lines = std::vector<std::string>;

/// A carbon at (x, y) with five neighbours 30 units away.
int32_t addPentavalentCarbon(Document& doc, float x, float y) {
    // The neighbours stand at x - 40 to x + 40 in steps of 20, the even ones at y - 30 and the odd
    // ones at y + 30, so no two share a place. Each has a single bond, which leaves the centre as
    // the only atom to be marked.
    const int32_t c = addAtom(doc, x, y);
    for (int32_t i = 0; i < 5; ++i)
        addPlainBond(doc, c, addAtom(doc, x + (i - 2) * 20.0f, y + (i % 2 ? 30.0f : -30.0f)));
    return c;
}

Lines marks(const Document& doc, const Settings& settings, const ScreenView& view,
            const DrawingIndex* index = nullptr, ClipBox clip = ClipBox::unbounded()) {
    // A fresh surface for each call means the returned lines come from this one pass and can be
    // compared whole. Without an index the pass has to scan the atoms itself.
    RecordingSurface s;
    s.setClipBox(clip);
    valenceMarkPass(s, doc, settings, view, index);
    return s.take();
}

TEST(ValenceMarks, ARedRingOfFixedScreenSizeOnEachImpossibleAtomOnly) {
    Document doc;
    addPentavalentCarbon(doc, 100.6f, 200.2f);
    addPlainBond(doc, addAtom(doc, 300, 300), addAtom(doc, 330, 300)); // ethane: fine
    const Settings settings;
    // The order matters as well as the lines: pen and brush first, then the rings, then the stock
    // brush and pen, so the red pen does not stay selected. The centre is cut to whole pixels,
    // (100, 200), and the box runs from 9 before it to 10 after it: 91 to 110 and 191 to 210.
    EXPECT_EQ(
        marks(doc, settings, {1, 0, 0}),
        (Lines{"SelectPen solid 2 230,0,0", "SelectBrush stock-null", "Ellipse 91 191 110 210",
               "SelectBrush stock-white", "SelectPen stock-black"}));
    // Zoomed and scrolled the ring moves with the atom and keeps its size.
    EXPECT_EQ(marks(doc, settings, {4, 30, 50}).at(2), "Ellipse 363 741 382 760");
    // At a quarter size 100.6 and 200.2 become 25 and 50 pixels, and the box still runs from -9 to
    // +10 around them.
    EXPECT_EQ(marks(doc, settings, {0.25, 0, 0}).at(2), "Ellipse 16 41 35 60");
}

TEST(ValenceMarks, TheSettingTurnsThemOff) {
    Document doc;
    addPentavalentCarbon(doc, 100, 200);
    Settings settings;
    settings.valenceWarnings = false;
    // Nothing at all is recorded, not even the selection of a pen.
    EXPECT_EQ(marks(doc, settings, {1, 0, 0}), Lines{});
}

TEST(ValenceMarks, OnlyAtomsInViewAreMarkedWithOrWithoutTheIndex) {
    Document doc;
    for (int32_t i = 0; i < 40; ++i)
        addPentavalentCarbon(doc, 100.0f + 150.0f * float(i % 8), 100.0f + 150.0f * float(i / 8));
    DrawingIndex index;
    // The index is synchronised after the last atom is added, so that it covers the whole grid of
    // 8 by 5 carbons.
    index.sync(doc);
    const Settings settings;
    // A window of 400 × 300 pixels scrolled to (200, 150) at the actual size shows the carbons
    // at x = 250, 400, 550 and y = 250, 400.
    const ScreenView view{1, 200, 150};
    const ClipBox clip{0, 0, 399, 299};
    const Lines scanned = marks(doc, settings, view, nullptr, clip);
    const Lines indexed = marks(doc, settings, view, &index, clip);
    // Comparing the lists whole also demands the same order of rings from both ways of finding
    // atoms.
    EXPECT_EQ(scanned, indexed);
    // Four lines select pens and brushes, and the three columns by two rows in view give six
    // rings.
    EXPECT_EQ(scanned.size(), 4u + 3 * 2);
    // The first ring belongs to the carbon at (250, 250), at pixel (50, 100) once the scroll
    // offsets are taken off.
    EXPECT_EQ(scanned.at(2), "Ellipse 41 91 60 110");
}

TEST(ValenceMarks, NoPictureOrPrintOfTheDrawingShowsThem) {
    Document doc;
    addPentavalentCarbon(doc, 100, 200);
    const Settings settings;
    // The pen's colour as the surface records it is enough to recognise a mark, wherever the ring
    // would lie.
    const auto noRed = [](const Lines& lines) {
        for (const std::string& l : lines)
            if (l.find("230,0,0") != std::string::npos) return false;
        return true;
    };
    RecordingSurface screen;
    screenPass(screen, doc, {2, 0, 0}, settings);
    EXPECT_TRUE(noRed(screen.take()));
    RecordingSurface paper;
    documentPass(paper, doc, RenderMode::Paper, 0, 0, settings);
    EXPECT_TRUE(noRed(paper.take()));
    // The recording of the pass itself does show red, so the check above can fail.
    EXPECT_FALSE(noRed(marks(doc, settings, {1, 0, 0})));
}

TEST(ValenceReason, GoesToTheStatusBarWhenThePointerIsOnTheAtomOrItsLabel) {
    test::Canvas c;
    c.tool = Tool::Select;
    addPentavalentCarbon(c.doc, 100, 200);
    const int32_t o = addAtom(c.doc, 300, 200, Element::O);
    for (int32_t i = 0; i < 3; ++i)
        addPlainBond(c.doc, o, addAtom(c.doc, 330, 170.0f + 30.0f * float(i)));
    // The label's box is 12 by 16 units around the oxygen, and the label names that atom as its
    // owner.
    const int32_t label = addLabel(c.doc, 294, 192, 306, 208, o);
    c.doc.labels[size_t(label)].text = "O";
    addPlainBond(c.doc, addAtom(c.doc, 500, 500), addAtom(c.doc, 530, 500));

    c.move(101, 201);
    EXPECT_EQ(c.host.status[statusMessagePart], "Carbon with 5 bonds: at most 4");
    c.move(300, 200);
    EXPECT_EQ(c.host.status[statusMessagePart], "Oxygen with 3 bonds: at most 2");
    c.language = Russian;
    // The message is composed during a pointer move, so the language set above is checked through
    // another move over the same oxygen.
    c.move(301, 200);
    EXPECT_EQ(c.host.status[statusMessagePart], "Кислород с 3 связями: не более 2");
    c.language = English;
    c.move(500, 500);
    EXPECT_EQ(c.host.status[statusMessagePart], "Carbon");
    c.move(700, 700);
    EXPECT_EQ(c.host.status[statusMessagePart], "");
    c.settings.valenceWarnings = false;
    // With the warnings off the same overfull carbon falls back to the bare element name, as a
    // carbon without fault gets.
    c.move(100, 200);
    EXPECT_EQ(c.host.status[statusMessagePart], "Carbon");
}

} // namespace
} // namespace kestro
