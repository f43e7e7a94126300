// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/draw_window.h"

#include "core/app/frame_layout.h"
#include "qt/main_window.h"
#include "qt/ruler.h"
#include "qt/scroll_bar.h"
#include "qt/status_bar.h"
#include "support/fixtures.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QSpontaneKeyEvent>
#include <QTest>
#include <QWheelEvent>

#include <span>
#include <string>

namespace kestro {
namespace {

// These tests open the real main window with a settings file in a scratch home folder, then drive
// it through resizes, scroll bar actions and wheel or mouse events. They read the result back from
// the view state, the widget geometry, the status bar or a grabbed picture. The fixture's set-up
// has to write the settings before the window is created, so a test that needs other settings
// rewrites the file before calling start. Expected positions are literal pixels, tied to the
// client size that each test asks for.
struct LayoutRow {
    int width;
    QRect window;
    int viewWidth;
    bool horizontalBar;
};

class DrawWindowTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        // QApplication takes argc by reference and keeps using argv, so all three must live as
        // long as the application object; hence static and not local.
        static int argc = 1;
        static char name[] = "draw_window_test";
        static char* argv[] = {name, nullptr};
        // Never destroyed: Qt's own statics are gone by the time a static would be.
        static QApplication* app = new QApplication(argc, argv);
        (void)app;
    }

    void SetUp() override {
        qputenv("KESTROBEL_HOME", QByteArray::fromStdString(home.path()));
        // No splash: it would keep the draw window disabled.
        test::writeFile(home.file("kestro.ini"), "[Options]\r\n1stboot=1\r\nShowSplash=0\r\n");
    }
    // The variable belongs to the whole process, so it is removed again before other tests run.
    void TearDown() override { qunsetenv("KESTROBEL_HOME"); }

    /// A started editor whose client area is `width` × `height`.
    std::unique_ptr<MainWindow> start(int width, int height) {
        // The window keeps a pointer to the fixture's dialogs. Tests hold the window in a local
        // variable, which is gone before the fixture's members are destroyed.
        auto w = MainWindow::create({{}, &dialogs});
        w->show();
        resizeClient(*w, width, height);
        return w;
    }
    static void resizeClient(MainWindow& w, int width, int height) {
        // The size wanted is that of the client area, but resize sets the whole window. The
        // difference between the two heights, taken from the window as it stands now, is added on
        // top; the width needs no such correction.
        w.resize(width, height + w.height() - w.client()->height());
        EXPECT_EQ(w.client()->size(), QSize(width, height));
    }

    /// Resizes through the rows; the page scroll bar starts `barTop` below the client top.
    static void expectLayouts(MainWindow& w, std::span<const LayoutRow> rows, int height,
                              int barTop) {
        // The rows run in order on one window, so each layout is reached from the one before it,
        // not from a fresh start. The row's width is printed with a failure to tell which row
        // broke.
        for (const LayoutRow& row : rows) {
            resizeClient(w, row.width, height);
            DrawWindow* d = w.drawWindow();
            EXPECT_EQ(d->geometry(), row.window) << row.width;
            EXPECT_EQ(w.view().viewWidth, row.viewWidth) << row.width;
            EXPECT_EQ(w.view().viewHeight, row.window.height()) << row.width;
            EXPECT_EQ(d->horizontalBar()->isVisible(), row.horizontalBar) << row.width;
            // The bar is 18 wide at the right edge and ends 20 above the client bottom. With
            // height 900 and barTop 50 it is 900 - 20 - 50 = 830 high.
            EXPECT_EQ(d->pageBar()->geometry(),
                      QRect(row.width - 18, barTop, 18, height - 20 - barTop))
                << row.width;
        }
    }

    test::ScratchDir home;
    test::FakeHost dialogs;
};

/// A wheel turn as the window system delivers it: spontaneous, so it travels up to the parents
/// while they ignore it (sendEvent would make it synthetic, and synthetic ones stay put).
void wheel(QWidget* target, int delta) {
    const QPointF at(target->width() / 2.0, target->height() / 2.0);
    QWheelEvent event(at, target->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QSpontaneKeyEvent::setSpontaneous(&event);
    QCoreApplication::instance()->notify(target, &event);
}

// Empty when the status bar shows no pointer position.
QString positionText(MainWindow& w) {
    return w.status()->text(statusPositionPart);
}

TEST_F(DrawWindowTest, LayoutSwitchesBetween866And867) {
    const int height = 900;
    // One pixel decides the layout. At 866 the window sits at x 20 and the view width is 866 - 19
    // = 847; at 867 the window is centred and the view takes the full 867. At 700 the window
    // shrinks to 661, less than the page's 827, so the horizontal bar appears.
    const LayoutRow rows[] = {
        {866, QRect(20, 49, 827, height - 20 - 49), 847, false},
        {867, QRect(21, 49, 827, height - 20 - 49), 867, false},
        {700, QRect(20, 49, 661, height - 20 - 49), 681, true},
        {1280, QRect(227, 49, 827, height - 20 - 49), 1280, false},
    };
    const auto w = start(800, height);
    ASSERT_NE(w->horizontalRuler(), nullptr);
    expectLayouts(*w, rows, height, 50);
}

TEST_F(DrawWindowTest, LayoutWithoutRulers) {
    // Replaces the file from SetUp, which must happen before start.
    test::writeFile(home.file("kestro.ini"), "[Options]\r\n1stboot=1\r\nShowRuler=0\r\n");
    const int height = 900;
    // Without rulers the narrow window starts at x 0 and gains their 20 pixels: 847 instead of 827
    // at width 866. The centred x is half of width - 847, rounded down: 10 at 867 and 216 at 1280.
    const LayoutRow rows[] = {
        {866, QRect(0, 29, 847, height - 20 - 29), 847, false},
        {867, QRect(10, 31, 827, height - 20 - 31), 867, false},
        {700, QRect(0, 29, 681, height - 20 - 29), 681, true},
        {1280, QRect(216, 31, 827, height - 20 - 31), 1280, false},
    };
    const auto w = start(800, height);
    ASSERT_EQ(w->horizontalRuler(), nullptr);
    expectLayouts(*w, rows, height, 30);
}

TEST_F(DrawWindowTest, PageScrollingStopsAtBothEnds) {
    const auto w = start(1000, 800);
    ScrollBar* bar = w->drawWindow()->pageBar();
    // The page is 1169 high and the view 800 - 20 - 49 = 731, so the limit is 438. It must exceed
    // one page step of 50, or the steps below could not tell a clamped move from a full one.
    const int limit = 1169 - w->view().viewHeight;
    ASSERT_GT(limit, 50);

    bar->setSliderPosition(limit - 20); // dragging the thumb
    EXPECT_EQ(w->view().scrollY, limit - 20);
    // From 418 a step of 50 would reach 468; it has to stop at 438, in the view and on the bar
    // alike.
    bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(w->view().scrollY, limit);
    EXPECT_EQ(bar->value(), limit);

    bar->setSliderPosition(30);
    // The same at the top: 30 - 50 would be negative and becomes 0.
    bar->triggerAction(QAbstractSlider::SliderPageStepSub);
    EXPECT_EQ(w->view().scrollY, 0);
    EXPECT_EQ(bar->value(), 0);

    bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(w->view().scrollY, 10);
}

TEST_F(DrawWindowTest, ClickInTheGroovePagesByFifty) {
    const auto w = start(1000, 800);
    ScrollBar* bar = w->drawWindow()->pageBar();
    // The bar is 730 high, so this is y 706, far below the thumb, which rests at the top while
    // nothing is scrolled.
    QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() / 2, bar->height() - 24));
    EXPECT_EQ(w->view().scrollY, 50);
}

TEST_F(DrawWindowTest, HorizontalScrollingInTheNarrowLayout) {
    const auto w = start(700, 800);
    ScrollBar* bar = w->drawWindow()->horizontalBar();
    // The view width is 700 - 19 = 681, which leaves 827 - 681 = 146 to scroll. Three steps of 50
    // would make 150 and stop at 146; one single step back gives 136.
    const int limit = 827 - w->view().viewWidth;
    bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(w->view().scrollX, 50);
    bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
    bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(w->view().scrollX, limit);
    bar->triggerAction(QAbstractSlider::SliderSingleStepSub);
    EXPECT_EQ(w->view().scrollX, limit - 10);
}

TEST_F(DrawWindowTest, WheelScrollsThePageByFifty) {
    const auto w = start(1000, 800);
    wheel(w->drawWindow(), -120);
    EXPECT_EQ(w->view().scrollY, 50);
    EXPECT_EQ(w->drawWindow()->pageBar()->value(), 50);
    wheel(w->drawWindow(), 120);
    // The second turn upwards starts at 0 already and must not go below it.
    wheel(w->drawWindow(), 120);
    EXPECT_EQ(w->view().scrollY, 0);
}

TEST_F(DrawWindowTest, WheelIsIgnoredWithoutADrawWindow) {
    test::writeFile(home.file("kestro.ini"), "[Options]\r\n1stboot=1\r\nStartupNew=0\r\n");
    const auto w = start(1000, 800);
    ASSERT_EQ(w->drawWindow(), nullptr);
    // There is no draw window to aim at, so the turn goes to the client area itself.
    wheel(w->client(), -120);
    EXPECT_EQ(w->view().scrollY, 0);
}

TEST_F(DrawWindowTest, ResizeScrollsBackToTheTopLeft) {
    const auto w = start(700, 800);
    w->drawWindow()->horizontalBar()->setSliderPosition(60);
    w->drawWindow()->pageBar()->setSliderPosition(200);
    ASSERT_EQ(w->view().scrollX, 60);
    ASSERT_EQ(w->view().scrollY, 200);
    // At the new size the limits are 827 - 701 = 126 and 1169 - 711 = 458. Both old offsets, 60
    // and 200, would still fit, so the zeros below prove a real reset and not mere clamping.
    resizeClient(*w, 720, 780);
    EXPECT_EQ(w->view().scrollX, 0);
    EXPECT_EQ(w->view().scrollY, 0);
    EXPECT_EQ(w->drawWindow()->horizontalBar()->value(), 0);
    EXPECT_EQ(w->drawWindow()->pageBar()->value(), 0);
}

TEST_F(DrawWindowTest, PointerPositionShowsInsideAndClearsOutside) {
    const auto w = start(1000, 800);
    DrawWindow* d = w->drawWindow();
    QTest::mouseMove(d, QPoint(100, 120));
    EXPECT_EQ(positionText(*w), QStringLiteral("100,120"));
    EXPECT_EQ(d->cursor().shape(), Qt::ArrowCursor);

    // The position shown is in page coordinates: with 40 scrolled away, window y 120 reads as 160.
    d->pageBar()->setSliderPosition(40);
    QTest::mouseMove(d, QPoint(101, 120));
    EXPECT_EQ(positionText(*w), QStringLiteral("101,160"));

    // Off the draw window, over the main client area beside it.
    QTest::mouseMove(w->client(), QPoint(20, 400));
    EXPECT_EQ(positionText(*w), QString());
    QTest::mouseMove(d, QPoint(50, 60));
    EXPECT_EQ(positionText(*w), QStringLiteral("50,100"));
}

TEST_F(DrawWindowTest, StartsWithItsOwnCursor) {
    const auto w = start(1000, 800);
    // Checked before the pointer moves over the window; after a move the cursor is the arrow.
    EXPECT_EQ(w->drawWindow()->cursor().shape(), Qt::CrossCursor);
}

TEST_F(DrawWindowTest, PaintShowsThePageOnTheBackground) {
    const auto w = start(1000, 1300);
    DrawWindow* d = w->drawWindow();
    // The window must be taller than the page, or the sample five rows below the page's end at
    // 1169 would fall outside the picture.
    ASSERT_GT(d->clientRect().height(), 1169 + 10);
    const QImage shot = d->grab(d->clientRect()).toImage();
    EXPECT_EQ(QColor(shot.pixel(400, 600)), QColor(255, 255, 255));
    EXPECT_EQ(QColor(shot.pixel(400, 1169 + 5)), QColor(206, 243, 206));
}

} // namespace
} // namespace kestro
