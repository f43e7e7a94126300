// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/app/frame_layout.h"
#include "core/canvas/template_store.h"
#include "core/model/store.h"
#include "core/ui/kestrobar_table.h"
#include "qt/draw_window.h"
#include "qt/kestrobar.h"
#include "qt/label_dialog.h"
#include "qt/main_window.h"
#include "qt/status_bar.h"
#include "support/editor_fixture.h"
#include "support/fixtures.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <cmath>
#include <memory>
#include <string>

namespace kestro {
namespace {

// These tests draw with the mouse on the canvas and compare the resulting document with exact
// counts, types and coordinates; some also check the status bar or the painted pixels. A test
// picks a tool first, since a press selects until one is chosen, then clicks, drags or hovers at
// page points, and finally looks up atoms by position. The parameterised suites run one gesture
// for several tools, with the expected outcome stored beside each tool number. The two colours
// here carry full alpha because they are compared with whole pixel values.
constexpr QRgb white = 0xffffffff, black = 0xff000000;

using DrawingTest = test::EditorTest;

TEST_F(DrawingTest, AClickWithTheSingleBondToolDrawsABondOfTheBondLengthStraightDown) {
    pick(Tool::SingleBond);
    click({100, 100});
    ASSERT_EQ(doc().atomCount, 2);
    ASSERT_EQ(doc().bondCount, 1);
    const Bond& b = doc().bonds[0];
    EXPECT_EQ(b.start, atomAt(100, 100));
    // y grows downwards, so straight down means the same x and a y larger by the bond length from
    // the settings.
    EXPECT_EQ(b.end, atomAt(100, 100 + w->settings().length));
    EXPECT_EQ(b.type, 1);
    EXPECT_EQ(w->view().overlayMode, Overlay::Suppressed);
    EXPECT_TRUE(w->modified()); // the first object on an empty page counts
    click({300, 300});
    EXPECT_TRUE(w->modified());
}

TEST_F(DrawingTest, AtStartThePressSelectsAndAPickedToolDrawsTheNextPress) {
    click({100, 100});
    // The press found nothing to select and must not have drawn anything either.
    EXPECT_TRUE(isEmpty(doc()));
    pick(Tool::SingleBond);
    click({100, 100});
    EXPECT_EQ(doc().bondCount, 1);
    pick(Tool::CircledPlus);
    click({300, 300});
    // The count is 1 although a bond was drawn before: a bond is no structure of its own.
    ASSERT_EQ(doc().structureCount, 1);
    EXPECT_EQ(doc().structures[0].type, ObjectType::CircledPlus);
}

// A tool number with the structure type and the bond type that its ring must store, all as plain
// numbers.
struct BenzeneCase {
    int32_t tool, structureType, bondType;
};

class DraggedBenzene : public DrawingTest, public testing::WithParamInterface<BenzeneCase> {};

TEST_P(DraggedBenzene, LiesTowardsThePointer) {
    const BenzeneCase bc = GetParam();
    pick(toolNumbered(bc.tool));
    // The pointer ends one pixel off the horizontal, about 0.57 degrees. Followed exactly, that
    // would shift the ring's centre by 25 * sin(0.57°), about 0.25 in y. The expected centre (225,
    // 200) within 0.001 shows that the direction snaps to the horizontal.
    drag({200, 200}, {300, 201});
    ASSERT_EQ(doc().structureCount, 1);
    EXPECT_EQ(fileValue(doc().structures[0].type), bc.structureType);
    EXPECT_NEAR(doc().structures[0].x, 225.0f, 1e-3);
    EXPECT_NEAR(doc().structures[0].y, 200.0f, 1e-3);
    ASSERT_EQ(doc().atomCount, 6);
    ASSERT_EQ(doc().bondCount, 6);
    // The edge from the anchor to the next vertex round the ring, at 330 degrees.
    const double a = 330.0 * 3.14159265358979 / 180.0;
    // Angles run clockwise from straight up, hence sine for x and minus cosine for y. At 330
    // degrees the vertex is (225 - 12.5, 200 - 21.65) = (212.5, 178.35); the anchor itself lies at
    // 270 degrees.
    const int32_t next = atomAt(static_cast<float>(225 + 25 * std::sin(a)),
                                static_cast<float>(200 - 25 * std::cos(a)));
    EXPECT_EQ(bondType(doc(), atomAt(200, 200), next), bc.bondType);
}

// Both tools give the same ring; the stored structure type and the type of the tested edge differ.
INSTANTIATE_TEST_SUITE_P(Benzenes, DraggedBenzene,
                         testing::Values(BenzeneCase{3, 4, 2}, BenzeneCase{5, 1, 4}));

TEST_F(DrawingTest, ARingDraggedFromARingAtomFusesOntoItsEdge) {
    pick(Tool::Cyclohexane);
    click({200, 200});
    ASSERT_EQ(doc().atomCount, 6);
    // The neighbour of v0 round the ring: (21.65, 12.5) away, which is a distance of 25.
    const int32_t v0 = atomAt(200, 200), v1 = atomAt(221.65f, 212.5f);
    // A negative index would mean that no atom lies there.
    ASSERT_GE(v1, 0);
    drag({221, 212}, {222, 150});
    // The two rings share one edge: 6 + 6 - 2 = 10 atoms and 6 + 6 - 1 = 11 bonds. Each end of
    // that edge keeps its two ring bonds and gains one, hence degree 3.
    EXPECT_EQ(doc().atomCount, 10);
    EXPECT_EQ(doc().bondCount, 11);
    EXPECT_EQ(doc().structureCount, 2);
    EXPECT_EQ(degree(doc(), v0), 3);
    EXPECT_EQ(degree(doc(), v1), 3);
}

// Two tools used one after the other, and the type of the single bond that must remain.
struct OverBondCase {
    int32_t first, second, type;
};

class BondOverBond : public DrawingTest, public testing::WithParamInterface<OverBondCase> {};

TEST_P(BondOverBond, KeepsOrReplacesTheBondThere) {
    const OverBondCase c = GetParam();
    pick(toolNumbered(c.first));
    click({100, 100});
    pick(toolNumbered(c.second));
    // Pressed at the same point as before, so the second tool meets the existing bond. A second
    // bond or extra atoms would fail the counts below.
    click({100, 100});
    ASSERT_EQ(doc().atomCount, 2);
    ASSERT_EQ(doc().bondCount, 1);
    EXPECT_EQ(doc().bonds[0].type, c.type);
}

// The first two cases use the same pair of tools in both orders and end with type 2 each time, so
// the outcome does not simply follow the last tool. In the third case tool 12 leaves the type at
// 1.
INSTANTIATE_TEST_SUITE_P(Tools, BondOverBond,
                         testing::Values(OverBondCase{6, 4, 2}, // the double bond replaces
                                         OverBondCase{4, 6, 2}, // the single bond keeps
                                         OverBondCase{6, 12, 1}));

// The end point is absolute and belongs to the press at (300, 400) in the test: (350, 420) means
// 50 to the right and 20 down. Moving the press means changing these values too.
struct ObjectCase {
    int32_t tool, structureType;
    float x2, y2;
};

class ObjectClick : public DrawingTest, public testing::WithParamInterface<ObjectCase> {};

TEST_P(ObjectClick, PlacesTheDefaultObjectAtThePress) {
    const ObjectCase c = GetParam();
    pick(toolNumbered(c.tool));
    click({300, 400});
    ASSERT_EQ(doc().structureCount, 1);
    const Structure& s = doc().structures[0];
    EXPECT_EQ(fileValue(s.type), c.structureType);
    EXPECT_EQ(s.x, 300.0f);
    EXPECT_EQ(s.y, 400.0f);
    EXPECT_EQ(s.x2, c.x2);
    EXPECT_EQ(s.y2, c.y2);
    EXPECT_EQ(doc().atomCount, 0);
}

INSTANTIATE_TEST_SUITE_P(Tools, ObjectClick,
                         testing::Values(ObjectCase{21, 9, 350, 400},
                                         ObjectCase{23, 11, 350, 420}));

TEST_F(DrawingTest, APlusInCircleStaysAtThePressWhateverTheDrag) {
    pick(Tool::CircledPlus);
    // The release is 70 and 100 away from the press, far enough to show if the object followed the
    // pointer.
    drag({50, 60}, {120, 160});
    ASSERT_EQ(doc().structureCount, 1);
    EXPECT_EQ(doc().structures[0].type, ObjectType::CircledPlus);
    EXPECT_EQ(doc().structures[0].x, 50.0f);
    EXPECT_EQ(doc().structures[0].y, 60.0f);
}

// The text is compared byte for byte. A byte such as 0xE4 gets its meaning from the charset the
// test checks with it: 161, the Windows number for Greek.
struct DeltaCase {
    int32_t tool;
    std::string text;
};

class DeltaLabel : public DrawingTest, public testing::WithParamInterface<DeltaCase> {};

TEST_P(DeltaLabel, IsAGreekFreeLabelCentredOnThePress) {
    const DeltaCase c = GetParam();
    pick(toolNumbered(c.tool));
    click({80, 90});
    ASSERT_EQ(doc().labelCount, 1);
    const Label& l = doc().labels[0];
    EXPECT_EQ(l.text, c.text);
    EXPECT_EQ(l.charset, 161);
    // -1 marks a label that hangs on no atom.
    EXPECT_EQ(l.atom, -1);
    EXPECT_EQ((l.left + l.right) / 2, 80.0f);
    EXPECT_EQ((l.top + l.bottom) / 2, 90.0f);
    // An empty rectangle at x 80 would also pass the centre check, so the width is tested as well.
    EXPECT_LT(l.left, l.right);
}

INSTANTIATE_TEST_SUITE_P(Tools, DeltaLabel,
                         testing::Values(DeltaCase{41, "\x2B\xE4"}, DeltaCase{42, "\x2D\xE4"}));

TEST_F(DrawingTest, HoveringAnAtomNamesItAndMarksIt) {
    pick(Tool::SingleBond);
    click({100, 100});
    const QPoint outline(100 - 6, 100); // left edge of the mark round a terminal carbon
    // White before hovering, so that black later can come from the mark alone. The bond runs
    // downwards from the atom and does not touch this point.
    EXPECT_EQ(shot().pixel(outline), white);
    hover({100, 101});
    hover({101, 100});
    EXPECT_EQ(w->status()->text(statusMessagePart), QStringLiteral("Carbon"));
    const QImage marked = shot();
    EXPECT_EQ(marked.pixel(outline), black);
    EXPECT_EQ(marked.pixel(100 + 5, 100 - 8), black); // its top edge
    // Leaving the atom must clear both the name and the mark.
    hover({300, 300});
    hover({301, 300});
    EXPECT_EQ(w->status()->text(statusMessagePart), QString());
    EXPECT_EQ(shot().pixel(outline), white);
}

TEST_F(DrawingTest, TheEraserOnTheBondOfATwoAtomMoleculeEmptiesTheDocument) {
    pick(Tool::SingleBond);
    click({100, 100});
    pick(Tool::Eraser);
    // Near the middle of the bond, away from its atoms. Erasing it would leave two atoms without
    // bonds, and these must go too.
    click({100, 112});
    EXPECT_TRUE(isEmpty(doc()));
}

TEST_F(DrawingTest, AReleaseOutsideTheWindowIsLostAndTheNextPressStartsAgain) {
    pick(Tool::SingleBond);
    hover({100, 100});
    QTest::mousePress(canvas(), Qt::LeftButton, {}, {100, 100});
    // The button is still held while the pointer leaves, so the stroke is cut off before its
    // release.
    QTest::mouseMove(canvas(), {-20, 100}); // off the page's left edge
    QTest::mouseMove(canvas(), {-30, 100});
    QTest::mouseRelease(canvas(), Qt::LeftButton, {}, {-30, 100});
    EXPECT_TRUE(isEmpty(doc()));
    EXPECT_EQ(w->status()->text(statusPositionPart), QString());
    // Exactly one bond afterwards: the lost stroke neither blocks this one nor adds its own.
    click({300, 300});
    EXPECT_EQ(doc().bondCount, 1);
}

// The name becomes the test's suffix, so it must be unique and made of letters, digits or
// underscores. The press points reappear as literals in the test's checks and have to change
// together with them.
struct LabelCase {
    const char* name;
    bool onAtom;
    QPoint press;
};

class LabelTool : public DrawingTest, public testing::WithParamInterface<LabelCase> {};

TEST_P(LabelTool, OpensTheDialogAndAddsTheTypedLabel) {
    const LabelCase c = GetParam();
    if (c.onAtom) {
        pick(Tool::SingleBond);
        click({200, 200});
    }
    pick(Tool::Label);
    hover(c.press);
    // Armed last: the dialog runs its own event loop from the press on.
    QTimer::singleShot(0, [] {
        // Null when no modal window is open or when it is of another class.
        auto* dialog = qobject_cast<LabelDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        auto* text = dialog->findChild<QLineEdit*>(QStringLiteral("text"));
        ASSERT_NE(text, nullptr);
        QTest::keyClicks(text, "NO2");
        // Accepting the dialog ends its event loop, which lets the click on the canvas return.
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("ok")), Qt::LeftButton);
    });
    // Does not return until the dialog has closed, so the checks below see the finished document.
    QTest::mouseClick(canvas(), Qt::LeftButton, {}, c.press);
    ASSERT_EQ(doc().labelCount, 1);
    const Label& l = doc().labels[0];
    EXPECT_EQ(l.text, "NO2");
    EXPECT_EQ(w->view().overlayMode, Overlay::Suppressed);
    if (c.onAtom) {
        EXPECT_EQ(l.atom, atomAt(200, 200));
        // The link runs both ways: the label names its atom, and the atom holds the label's index,
        // 0 for the first.
        EXPECT_EQ(doc().atoms[static_cast<size_t>(l.atom)].label, 0);
    } else {
        EXPECT_EQ(l.atom, -1);
        EXPECT_EQ(l.left, 300.0f);
        EXPECT_EQ(l.top, 310.0f);
    }
    // The label is painted where it was placed.
    const QImage page = shot();
    bool inked = false;
    // Looks for any pixel that is not white and stops at the first. Page coordinates serve
    // directly as pixel positions, which holds while the page is neither scrolled nor zoomed.
    for (int y = int(l.top); y < int(l.bottom) && !inked; ++y)
        for (int x = int(l.left); x < int(l.right) && !inked; ++x)
            inked = page.pixel(x, y) != white;
    EXPECT_TRUE(inked);
}

INSTANTIATE_TEST_SUITE_P(Targets, LabelTool,
                         testing::Values(LabelCase{"FreeAtThePress", false, {300, 310}},
                                         LabelCase{"OnAnAtom", true, {200, 200}}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace kestro
