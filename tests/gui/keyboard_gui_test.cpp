// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/canvas/template_store.h"
#include "core/model/store.h"
#include "core/ui/kestrobar_table.h"
#include "qt/draw_window.h"
#include "qt/kestrobar.h"
#include "qt/kestrobar_flyout.h"
#include "qt/main_window.h"
#include "qt/scroll_bar.h"
#include "support/editor_fixture.h"
#include "support/fixtures.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QTest>

#include <memory>

namespace kestro {
namespace {

// Each test starts from one drawn bond, sends keys to the canvas and reads the result from the
// document's arrays.
class KeyboardGuiTest : public test::EditorTest {
  protected:
    // One click gives a bond with two atoms, the upper at (100, 100) and the lower at (100, 125).
    // The tests therefore point at (100, 125) for an atom and at (100, 112) for the middle of the
    // bond.
    void drawBond() {
        pick(Tool::SingleBond);
        QTest::mouseMove(canvas(), {100, 100});
        QTest::mouseClick(canvas(), Qt::LeftButton, {}, {100, 100});
        ASSERT_EQ(doc().bondCount, 1);
        pick(Tool::ChangeType);
    }
};

// With atoms at 0 the other two expectations are not looked at.
struct KeyCase {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    QPoint pointer;
    int32_t atoms, bondType, lowerType; ///< lowerType: the element of the atom at (100, 125)
};

class KeyOverDrawing : public KeyboardGuiTest, public testing::WithParamInterface<KeyCase> {};

TEST_P(KeyOverDrawing, EditsThePointedObject) {
    const KeyCase kc = GetParam();
    drawBond();
    // The key carries no position: what it edits depends on where the pointer was last moved, so
    // the move has to come first.
    QTest::mouseMove(canvas(), kc.pointer);
    QTest::keyClick(canvas(), kc.key, kc.modifiers);
    ASSERT_EQ(doc().atomCount, kc.atoms);
    // Nothing is left to inspect after a deletion, and the lookup of the lower atom would fail.
    if (kc.atoms == 0) return;
    EXPECT_EQ(doc().bonds[0].type, kc.bondType);
    const int32_t lower = lastAtomAt(doc(), {100, 125});
    ASSERT_GE(lower, 0);
    EXPECT_EQ(doc().atoms[static_cast<size_t>(lower)].type, kc.lowerType);
    // Turning the atom into nitrogen also adds a label, while carbon stays unlabelled.
    EXPECT_EQ(doc().labelCount, kc.lowerType == Element::N ? 1 : 0);
}

// The 2 of the main row makes the bond double, but the keypad's 2 leaves it single. Delete on one
// atom empties the document, because its only bond and the atom at the other end go too.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeyOverDrawing,
    testing::Values(KeyCase{Qt::Key_N, {}, {100, 125}, 2, 1, Element::N},
                    KeyCase{Qt::Key_2, {}, {100, 112}, 2, 2, Element::C},
                    KeyCase{Qt::Key_2, Qt::KeypadModifier, {100, 112}, 2, 1, Element::C},
                    KeyCase{Qt::Key_Delete, {}, {100, 125}, 0, 0, 0}));

/// A key pressed under another layout: the key's place (its XKB key code) and what the layout
/// makes of it (Qt names a letter key by its capital's code point).
struct PlacedKey {
    const char* layout;
    quint32 keyCode;
    int qtKey;
    const char* text;
    QPoint pointer;
    int32_t bondType, lowerType; ///< lowerType: the element of the atom at (100, 125)
};

class KeyByPlace : public KeyboardGuiTest, public testing::WithParamInterface<PlacedKey> {};

TEST_P(KeyByPlace, ActsAsTheUsLetterOfItsPlace) {
    const PlacedKey k = GetParam();
    drawBond();
    QTest::mouseMove(canvas(), k.pointer);
    // Built by hand because QTest::keyClick has no argument for the native key code. The three
    // numbers after the modifiers are the native scan code, virtual key and modifiers; only the
    // first is given.
    QKeyEvent press(QEvent::KeyPress, k.qtKey, Qt::NoModifier, k.keyCode, 0, 0,
                    QString::fromUtf8(k.text));
    QApplication::sendEvent(canvas(), &press);
    EXPECT_EQ(doc().bonds[0].type, k.bondType) << k.layout;
    const int32_t lower = lastAtomAt(doc(), {100, 125});
    ASSERT_GE(lower, 0);
    EXPECT_EQ(doc().atoms[static_cast<size_t>(lower)].type, k.lowerType) << k.layout;
}

// In the Russian cases neither the Qt key nor the text is a Latin letter, so only the key code can
// lead to the element. Code 57 gives nitrogen both with Cyrillic "т" and with Dvorak's "b". The
// key of US B stands for bromine.
INSTANTIATE_TEST_SUITE_P(
    Layouts, KeyByPlace,
    testing::Values(PlacedKey{"Russian N", 57, 0x0422, "т", {100, 125}, 1, Element::N},
                    PlacedKey{"Russian S", 39, 0x042B, "ы", {100, 125}, 1, Element::S},
                    PlacedKey{"Russian O", 32, 0x0429, "щ", {100, 125}, 1, Element::O},
                    PlacedKey{"Russian B", 56, 0x0418, "и", {100, 125}, 1, Element::Br},
                    // On Dvorak the key of US "N" types "b": still nitrogen.
                    PlacedKey{"Dvorak N", 57, Qt::Key_B, "b", {100, 125}, 1, Element::N},
                    // AZERTY's key of US "3" types a quote; the bond becomes triple.
                    PlacedKey{"French 3", 12, Qt::Key_QuoteDbl, "\"", {100, 112}, 3, Element::C}));

// A line is 10 units. The view's offset and the bar's value are checked after each key, as they
// must move together, and Up has to bring both back to 0.
TEST_F(KeyboardGuiTest, DownScrollsThePageAndItsScrollBarALine) {
    drawBond();
    QTest::keyClick(canvas(), Qt::Key_Down);
    EXPECT_EQ(w->view().scrollY, 10);
    EXPECT_EQ(canvas()->pageBar()->value(), 10);
    QTest::keyClick(canvas(), Qt::Key_Up);
    EXPECT_EQ(w->view().scrollY, 0);
    EXPECT_EQ(canvas()->pageBar()->value(), 0);
}

} // namespace
} // namespace kestro
