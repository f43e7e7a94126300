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

class KeyboardGuiTest : public test::EditorTest {
  protected:
    void drawBond() {
        pick(6);
        QTest::mouseMove(canvas(), {100, 100});
        QTest::mouseClick(canvas(), Qt::LeftButton, {}, {100, 100});
        ASSERT_EQ(doc().bondCount, 1);
        pick(7);
    }
};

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
    QTest::mouseMove(canvas(), kc.pointer);
    QTest::keyClick(canvas(), kc.key, kc.modifiers);
    ASSERT_EQ(doc().atomCount, kc.atoms);
    if (kc.atoms == 0) return;
    EXPECT_EQ(doc().bonds[0].type, kc.bondType);
    const int32_t lower = lastAtomAt(doc(), {100, 125});
    ASSERT_GE(lower, 0);
    EXPECT_EQ(doc().atoms[static_cast<size_t>(lower)].type, kc.lowerType);
    EXPECT_EQ(doc().labelCount, kc.lowerType == Element::N ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, KeyOverDrawing,
    testing::Values(KeyCase{Qt::Key_N, {}, {100, 125}, 2, 1, Element::N},
                    KeyCase{Qt::Key_2, {}, {100, 112}, 2, 2, Element::C},
                    KeyCase{Qt::Key_2, Qt::KeypadModifier, {100, 112}, 2, 1, Element::C},
                    KeyCase{Qt::Key_Delete, {}, {100, 125}, 0, 0, 0}));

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
