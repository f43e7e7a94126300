// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/ruler.h"

#include "core/commands.h"
#include "core/render/rulers.h"
#include "qt/scroll_bar.h"
#include "qt/status_bar.h"
#include "support/editor_fixture.h"

#include <QImage>

namespace kestro::test {
namespace {

// Checks the two rulers beside the draw window from outside, by their geometry and by the pixels
// they paint. Pointer marks are tested by moving the mouse with hover and then looking for a black
// line through markAt, which grabs a fresh image of the ruler on every call. The remaining tests
// close the rulers through their corner box, or close the draw window and open a new one. The
// ruler accessors return null while the rulers are closed, so pointers are fetched again after
// such a step.
class RulersTest : public EditorTest {
  protected:
    static QImage picture(QWidget* widget) { return widget->grab().toImage(); }
    /// Whether the ruler's pixel column (or row) at `at` holds black inside the page band.
    static bool markAt(Ruler* ruler, int at) {
        const QImage image = picture(ruler);
        // Twelve pixels in a row, 4 to 15, must be black. The first pixel of another colour ends
        // the search, so a shorter black detail does not count as a mark.
        for (int i = 4; i < 16; ++i) {
            const QPoint p = ruler->orientation() == Qt::Horizontal ? QPoint(at, i) : QPoint(i, at);
            if (image.pixelColor(p) != QColor(0, 0, 0)) return false;
        }
        return true;
    }
};

TEST_F(RulersTest, FrameTheDrawWindowAtStartUp) {
    Ruler* h = w->horizontalRuler();
    Ruler* v = w->verticalRuler();
    ASSERT_NE(h, nullptr);
    ASSERT_NE(v, nullptr);
    const int width = w->client()->width(), height = w->client()->height();
    // The horizontal ruler covers y 29 to 48, so the vertical ruler and the canvas both start at
    // 29 + 20 = 49.
    EXPECT_EQ(h->geometry(), QRect(0, 29, width, 20));
    EXPECT_EQ(v->geometry(), QRect(0, 49, 20, height - w->status()->height() - 49));
    EXPECT_EQ(canvas()->y(), 49);
    EXPECT_EQ(canvas()->pageBar()->y(), 50);
    // The page band is white, the background the desktop's button face.
    const QImage image = picture(h);
    EXPECT_EQ(image.pixelColor(2, 10), h->palette().color(QPalette::Button));
    EXPECT_EQ(image.pixelColor(canvas()->x() + 60, 6), QColor(Qt::white));
}

TEST_F(RulersTest, FaceFollowsThePalettesButtonColour) {
    const QColor face(90, 140, 60);
    for (Ruler* ruler : {w->horizontalRuler(), w->verticalRuler()}) {
        QPalette palette = ruler->palette();
        palette.setColor(QPalette::Button, face);
        ruler->setPalette(palette);
        const QImage image = picture(ruler);
        EXPECT_EQ(image.pixelColor(2, 2), face);
        EXPECT_EQ(image.pixelColor(image.width() - 1, image.height() - 1), face);
    }
}

TEST_F(RulersTest, MarksFollowThePointerAndLeaveWithIt) {
    hover(QPoint(300, 200));
    // The horizontal ruler starts at the client's left edge, so the canvas offset is added to x.
    // The vertical ruler starts level with the canvas, so the pointer's y is used as it is.
    EXPECT_TRUE(markAt(w->horizontalRuler(), canvas()->x() + 300));
    EXPECT_TRUE(markAt(w->verticalRuler(), 200));
    hover(QPoint(320, 230));
    EXPECT_FALSE(markAt(w->horizontalRuler(), canvas()->x() + 300));
    EXPECT_TRUE(markAt(w->horizontalRuler(), canvas()->x() + 320));
    hover(QPoint(-5, 230)); // off the client area
    EXPECT_FALSE(markAt(w->horizontalRuler(), canvas()->x() + 320));
    EXPECT_FALSE(markAt(w->verticalRuler(), 230));
}

TEST_F(RulersTest, VerticalRulerFollowsThePageScrolling) {
    hover(QPoint(300, 200));
    canvas()->pageBar()->triggerAction(QAbstractSlider::SliderPageStepAdd);
    ASSERT_EQ(w->view().scrollY, 50);
    // The pointer has not moved since the hover, so the scroll itself must shift the mark, from
    // 200 to 150.
    EXPECT_TRUE(markAt(w->verticalRuler(), 200 - 50));
}

TEST_F(RulersTest, CornerBoxClosesBothAndTurnsTheSettingOff) {
    // A click at x 16 misses the box and must leave both the ruler and the setting alone. The
    // later click at x 10 hits it.
    QTest::mouseClick(w->horizontalRuler(), Qt::LeftButton, {}, QPoint(16, 10));
    QCoreApplication::processEvents();
    ASSERT_NE(w->horizontalRuler(), nullptr);
    EXPECT_TRUE(w->settings().showRuler);

    QTest::mouseClick(w->horizontalRuler(), Qt::LeftButton, {}, QPoint(10, 10));
    QCoreApplication::processEvents();
    EXPECT_EQ(w->horizontalRuler(), nullptr);
    EXPECT_EQ(w->verticalRuler(), nullptr);
    EXPECT_FALSE(w->settings().showRuler);
    // The draw window and the page scroll bar take the freed space.
    EXPECT_EQ(canvas()->y(), 31);
    // The canvas gains 18 pixels (49 to 31) but the bar gains 20 (50 to 30), so the bar now starts
    // one pixel above the canvas instead of one below.
    EXPECT_EQ(canvas()->pageBar()->y(), 30);
}

TEST_F(RulersTest, GoWithTheDrawWindow) {
    w->closeDrawWindow();
    EXPECT_EQ(w->horizontalRuler(), nullptr);
    EXPECT_EQ(w->verticalRuler(), nullptr);
    w->runCommand(cmd::New);
    EXPECT_NE(w->horizontalRuler(), nullptr);
    EXPECT_NE(w->verticalRuler(), nullptr);
}

} // namespace
} // namespace kestro::test
