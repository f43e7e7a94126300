// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/canvas/template_store.h"
#include "core/model/store.h"
#include "core/ui/kestrobar_table.h"
#include "qt/draw_window.h"
#include "qt/kestrobar.h"
#include "qt/kestrobar_flyout.h"
#include "qt/main_window.h"
#include "qt/scroll_bar.h"
#include "support/fixtures.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QTest>

#include <memory>

namespace kestro {
namespace {

class KeyboardGuiTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        static int argc = 1;
        static char name[] = "keyboard_gui_test";
        static char* argv[] = {name, nullptr};
        // Never destroyed: Qt's own statics are gone by the time a static would be.
        static QApplication* app = new QApplication(argc, argv);
        (void)app;
    }

    void SetUp() override {
        qputenv("KESTROBEL_HOME", QByteArray::fromStdString(home.path()));
        test::writeFile(home.file("kestro.ini"), "[Options]\r\n1stboot=1\r\n");
        w = MainWindow::create({{}, &dialogs});
        ASSERT_TRUE(w);
        w->show();
        // Wide enough to centre the page: a client point is the document point at the top.
        w->resize(1000, 800 + w->height() - w->client()->height());
        ASSERT_NE(w->drawWindow(), nullptr);
    }
    void TearDown() override {
        w.reset();
        QCursor::setPos(QPoint(5000, 5000));
        qunsetenv("KESTROBEL_HOME");
    }

    DrawWindow* canvas() const { return w->drawWindow(); }
    const Document& doc() const { return w->document(); }

    /// Chooses `tool` on the Kestrobar, through the button's list when the button shows
    /// another tool.
    void pick(int32_t tool) {
        Kestrobar* bar = w->kestrobar();
        for (int32_t b = 0; b < buttonCount; ++b) {
            const ButtonGroup& g = buttonGroups()[static_cast<size_t>(b)];
            for (int32_t i = 0; i < g.size; ++i) {
                if (g.tools[static_cast<size_t>(i)] != tool) continue;
                const QPoint button(20 + 22 * b, 10);
                QTest::mouseMove(bar, button);
                if (bar->faceTool(b) == tool) {
                    QTest::mouseClick(bar, Qt::LeftButton, {}, button);
                } else {
                    QTest::mousePress(bar, Qt::LeftButton, {}, button);
                    w->timerTick();
                    const QPoint item =
                        bar->mapFromGlobal(bar->flyout()->mapToGlobal(QPoint(10, 20 + 22 * i)));
                    QTest::mouseMove(bar, item); // leaves the strip
                    QTest::mouseMove(bar, item); // over the list
                    QTest::mouseRelease(bar, Qt::LeftButton, {}, item);
                }
                ASSERT_EQ(w->app().currentTool, tool);
                return;
            }
        }
        FAIL() << "no button offers tool " << tool;
    }

    /// A single bond from (100, 100) straight down, then the change-type tool.
    void drawBond() {
        pick(6);
        QTest::mouseMove(canvas(), {100, 100});
        QTest::mouseClick(canvas(), Qt::LeftButton, {}, {100, 100});
        ASSERT_EQ(doc().bondCount, 1);
        pick(7);
    }

    test::ScratchDir home;
    test::FakeHost dialogs;
    std::unique_ptr<MainWindow> w;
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
