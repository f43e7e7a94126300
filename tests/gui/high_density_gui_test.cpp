// SPDX-License-Identifier: GPL-3.0-or-later
// Runs on two screens, of pixel ratios 1 and 2 (tests/two_screens.json).
#include "core/commands.h"
#include "qt/menus.h"
#include "qt/ruler.h"
#include "qt/scroll_bar.h"
#include "support/editor_fixture.h"

#include <QAction>
#include <QIcon>
#include <QImage>
#include <QScreen>
#include <QWindow>

namespace kestro::test {
namespace {

bool inked(QRgb pixel) {
    return qGray(pixel) < 128;
}

class HighDensityTest : public EditorTest {
  protected:
    /// Moves the main window onto the screen of the pixel ratio.
    void moveToScreenOf(double ratio) {
        for (QScreen* screen : QGuiApplication::screens()) {
            if (screen->devicePixelRatio() != ratio) continue;
            w->windowHandle()->setScreen(screen);
            w->move(screen->geometry().topLeft());
            QCoreApplication::processEvents();
            ASSERT_EQ(canvas()->devicePixelRatioF(), ratio);
            return;
        }
        FAIL() << "no screen of ratio " << ratio;
    }
    static QImage picture(QWidget* widget) {
        return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
    /// Pixels of `dense` with ink farther than a screen pixel from any ink of `ordinary`, and
    /// the pixels of `dense` that differ from `ordinary` enlarged.
    static std::pair<int, int> compare(const QImage& ordinary, const QImage& dense) {
        const auto inkNear = [&](int x, int y) {
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    if (ordinary.valid(x + dx, y + dy) && inked(ordinary.pixel(x + dx, y + dy)))
                        return true;
            return false;
        };
        int misplaced = 0, drawnAnew = 0;
        for (int y = 0; y < dense.height(); ++y)
            for (int x = 0; x < dense.width(); ++x) {
                misplaced += inked(dense.pixel(x, y)) && !inkNear(x / 2, y / 2);
                drawnAnew += dense.pixel(x, y) != ordinary.pixel(x / 2, y / 2);
            }
        return {misplaced, drawnAnew};
    }
};

TEST_F(HighDensityTest, TheCanvasIsDrawnAtTwiceThePixelsInTheSamePlaces) {
    pick(Tool::SingleBond);
    click({300, 200}); // a bond from (300, 200) to (300, 225)
    pick(Tool::Cyclohexane);
    click({500, 300}); // a ring, its edges aslant
    moveToScreenOf(1);
    const QImage ordinary = shot();
    moveToScreenOf(2);
    const QImage dense =
        canvas()->grab(canvas()->clientRect()).toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(dense.size(), ordinary.size() * 2);
    EXPECT_TRUE(inked(ordinary.pixel(300, 212)));
    EXPECT_TRUE(inked(dense.pixel(600, 424)));
    EXPECT_TRUE(inked(dense.pixel(601, 424)));
    EXPECT_FALSE(inked(dense.pixel(604, 424)));
    // The page's border: one screen pixel, two of the dense screen's.
    EXPECT_TRUE(inked(dense.pixel(0, 100)) && inked(dense.pixel(1, 100)));
    EXPECT_FALSE(inked(dense.pixel(2, 100)));
    const auto [misplaced, drawnAnew] = compare(ordinary, dense);
    EXPECT_EQ(misplaced, 0);
    EXPECT_GT(drawnAnew, 100); // the slopes: not the ordinary picture enlarged
}

TEST_F(HighDensityTest, RulersAndZoomFollowTheRatio) {
    moveToScreenOf(2);
    w->runCommand(cmd::ZoomIn);
    EXPECT_EQ(w->view().zoom, 125);
    while (canvas()->horizontalBar()->value() > 0)
        canvas()->horizontalBar()->triggerAction(QAbstractSlider::SliderPageStepSub);
    const QImage ruler = picture(w->horizontalRuler());
    EXPECT_EQ(ruler.size(), w->horizontalRuler()->size() * 2);
    // The half-inch tick of the first inch stands 62 screen pixels right of the page's edge.
    const int tick = 2 * (canvas()->x() + 62);
    EXPECT_TRUE(inked(ruler.pixel(tick, 2 * 11)));
}

TEST_F(HighDensityTest, KestrobarAndToolbarPicturesAreDrawnAtTheRatio) {
    moveToScreenOf(1);
    const QImage ordinary = picture(w->kestrobar());
    moveToScreenOf(2);
    const QImage dense = picture(w->kestrobar());
    ASSERT_EQ(dense.size(), ordinary.size() * 2);
    const auto [misplaced, drawnAnew] = compare(ordinary, dense);
    EXPECT_EQ(misplaced, 0);
    EXPECT_GT(drawnAnew, 200);

    const QIcon icon = w->menus().action(cmd::New)->icon();
    const QImage one =
        icon.pixmap(QSize(18, 17), 1.0).toImage().convertToFormat(QImage::Format_ARGB32);
    const QImage two =
        icon.pixmap(QSize(18, 17), 2.0).toImage().convertToFormat(QImage::Format_ARGB32);
    EXPECT_EQ(two.size(), QSize(36, 34));
    EXPECT_NE(two, one.scaled(two.size()));
}

} // namespace
} // namespace kestro::test
