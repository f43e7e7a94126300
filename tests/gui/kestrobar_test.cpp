// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/kestrobar.h"

#include "qt/kestrobar_images.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QMainWindow>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>
#include <QToolBar>

#include <memory>
#include <string>

namespace kestro {
namespace {

/// Inside button b of the strip, and inside item i of the flyout.
QPoint onButton(int b) {
    // Buttons repeat every 22 pixels and their pictures begin at x = 15 + 22 * b, so this point
    // lies 5 pixels inside: button 6 gives x = 152, in a picture that starts at 147.
    return {20 + 22 * b, 10};
}
// The list has the same pitch turned downwards. The picture of item i begins at y = 15 + 22 * i,
// so item 4 gives y = 108, 5 pixels below its top edge at 103.
QPoint onItem(int i) {
    return {10, 20 + 22 * i};
}

// QImage equality also compares the format, so each grab is brought to RGB32, the format in which
// the expected images are built.
QImage pixels(QWidget* w) {
    return w->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The tests play the pointer and the clock themselves: mouse events go straight to the widgets and
// timerTick() is called by hand, so nothing waits for a real timer. Results are read from the
// bar's signals, its getters and grabbed pixels.
class KestrobarTest : public ::testing::Test {
  protected:
    // GoogleTest calls this once for each suite, and the parameterized suites below inherit it.
    // The static locals let them share one QApplication, since a process may hold only one.
    static void SetUpTestSuite() {
        // QApplication keeps a reference to argc and uses argv for as long as it lives, so both
        // must be static.
        static int argc = 1;
        static char name[] = "kestrobar_test";
        static char* argv[] = {name, nullptr};
        // Never destroyed: torn down from a static destructor, after some of Qt's own globals,
        // it crashes on its input devices.
        static QApplication* app = new QApplication(argc, argv);
        (void)app;
    }

    // Order matters: the toolbar exists before the bar is made, and place() runs once the window
    // is shown, because the bar's position is taken from the toolbar row. Pending events are then
    // handled, so a test starts from a settled layout.
    void SetUp() override {
        window_ = std::make_unique<QMainWindow>();
        window_->resize(700, 300);
        window_->addToolBar("Main")->addAction("New");
        bar_ = new Kestrobar(window_.get());
        window_->show();
        bar_->place();
        QCoreApplication::processEvents();
    }

    // The pointer is parked far away first, so that the next test's window does not open
    // underneath it and begin with a hovered button.
    void TearDown() override {
        QCursor::setPos(QPoint(5000, 5000));
        window_.reset();
    }

    QWidget* flyout() const { return bar_->flyout(); }

    /// The pointer without a button held, as the window system delivers it.
    void hover(QWidget* w, QPoint p) { QTest::mouseMove(w, p); }

    /// Press on button b and hold it until the timer ticks once.
    void holdButton(int b) {
        // The pointer is brought over the button before the press, as with a real mouse. The
        // button is still down on return, so the caller has to send the release.
        hover(bar_, onButton(b));
        QTest::mousePress(bar_, Qt::LeftButton, {}, onButton(b));
        bar_->timerTick();
    }

    /// With the button still held, drag from the strip onto item i of the open flyout and let go.
    void dragOntoItem(int i) {
        // While a mouse button is held, Qt delivers moves to the widget that was pressed, even
        // outside its area. The drag is therefore sent to the bar, with the item's position
        // translated into the bar's coordinates.
        const QPoint over = bar_->mapFromGlobal(flyout()->mapToGlobal(onItem(i)));
        QTest::mouseMove(bar_, over); // leaves the strip
        QTest::mouseMove(bar_, over); // over the list
        QTest::mouseRelease(bar_, Qt::LeftButton, {}, over);
    }

    std::unique_ptr<QMainWindow> window_;
    // Not deleted here: TearDown() resets the window alone.
    Kestrobar* bar_ = nullptr;
};

TEST_F(KestrobarTest, FloatsOverTheToolbarRow) {
    const QToolBar* toolbar = window_->findChild<QToolBar*>();
    ASSERT_NE(toolbar, nullptr);
    // Only the vertical position follows the toolbar, 2 pixels below its top. The left edge and
    // the size are fixed.
    EXPECT_EQ(bar_->geometry(), QRect(194, toolbar->geometry().top() + 2, 330, 26));
    EXPECT_TRUE(bar_->isVisible());
}

// Language 0 expects the English hint and 1 the Russian one.
struct HoverCase {
    int language;
    QPoint at;
    std::string hint;
};

class KestrobarHover : public KestrobarTest, public testing::WithParamInterface<HoverCase> {};

TEST_P(KestrobarHover, ShowsTheToolsHint) {
    const HoverCase& c = GetParam();
    bar_->setLanguage(c.language);
    bar_->setDocumentOpen(true);
    // Made after the language and document calls, so that the one signal counted below can come
    // from the hover alone.
    QSignalSpy hints(bar_, &Kestrobar::hintChanged);
    hover(bar_, c.at);
    ASSERT_EQ(hints.count(), 1);
    EXPECT_EQ(hints.last().at(0).toString().toStdString(), c.hint);
}

// The last case tests an edge: x = 37 is 15 + 22 * 1, the first column of button 1's picture, and
// must already give that button's hint.
INSTANTIATE_TEST_SUITE_P(
    Buttons, KestrobarHover,
    testing::Values(HoverCase{0, onButton(0), "Select/move"}, HoverCase{1, onButton(5), "Ластик"},
                    HoverCase{0, onButton(6), "Draw cyclopentane type1"},
                    HoverCase{1, onButton(13), "Нарисовать скобки"},
                    HoverCase{0, QPoint(37, 10),
                              "Change position of selected atom/bond/arrows/line"}));

TEST_F(KestrobarTest, MovingOffTheButtonsClearsTheHint) {
    bar_->setDocumentOpen(true);
    hover(bar_, onButton(2));
    QSignalSpy hints(bar_, &Kestrobar::hintChanged);
    // x = 6 is left of the first picture, which starts at 15. Leaving a button must emit one empty
    // hint, not just stay silent.
    hover(bar_, QPoint(6, 10));
    ASSERT_EQ(hints.count(), 1);
    EXPECT_EQ(hints.last().at(0).toString(), QString());
}

struct DeltaCase {
    int language;
    std::string hint;
};

class KestrobarDeltaHint : public KestrobarTest, public testing::WithParamInterface<DeltaCase> {};

// One tool is reached in two ways: as item 4 of button 7's list, then, once picked, as the face of
// button 7. Both must give the same hint.
TEST_P(KestrobarDeltaHint, IsTheSameInTheListAndOnTheButton) {
    const DeltaCase& c = GetParam();
    bar_->setLanguage(c.language);
    bar_->setDocumentOpen(true);
    QSignalSpy hints(bar_, &Kestrobar::hintChanged);
    holdButton(7);
    const QPoint over = bar_->mapFromGlobal(flyout()->mapToGlobal(onItem(4)));
    QTest::mouseMove(bar_, over);
    QTest::mouseMove(bar_, over);
    ASSERT_FALSE(hints.isEmpty());
    EXPECT_EQ(hints.last().at(0).toString().toStdString(), c.hint);
    QTest::mouseRelease(bar_, Qt::LeftButton, {}, over);
    // The second half means something only if the pick has changed the button's face, so the test
    // stops here otherwise.
    ASSERT_EQ(bar_->faceTool(7), Tool::PlusDelta);

    // Going by way of button 6 makes the move onto button 7 a change of button, which emits a
    // hint. Clearing the spy then leaves only that signal to count.
    hover(bar_, onButton(6));
    hints.clear();
    hover(bar_, onButton(7));
    ASSERT_EQ(hints.count(), 1);
    EXPECT_EQ(hints.last().at(0).toString().toStdString(), c.hint);
}

// In Russian the expected hint is empty, yet the count of one above still requires the signal to
// be sent.
INSTANTIATE_TEST_SUITE_P(Languages, KestrobarDeltaHint,
                         testing::Values(DeltaCase{0, "Plus delta charge"}, DeltaCase{1, ""}));

TEST_F(KestrobarTest, AClickChoosesTheButtonsFaceTool) {
    bar_->setDocumentOpen(true);
    QSignalSpy chosen(bar_, &Kestrobar::toolSelected);
    QSignalSpy refresh(bar_, &Kestrobar::drawWindowRefresh);
    hover(bar_, onButton(2));
    // Press and release come with no tick between them, so the list has no chance to open and the
    // click picks the face tool.
    QTest::mouseClick(bar_, Qt::LeftButton, {}, onButton(2));
    ASSERT_EQ(chosen.count(), 1);
    EXPECT_EQ(chosen.last().at(0).value<Tool>(), Tool::BenzeneType1);
    EXPECT_EQ(bar_->currentTool(), Tool::BenzeneType1);
    ASSERT_EQ(refresh.count(), 1);
    EXPECT_TRUE(refresh.last().at(0).toBool());
    EXPECT_FALSE(flyout()->isVisible());
}

TEST_F(KestrobarTest, AHeldRingButtonOpensItsSixToolsAtTheNextTick) {
    bar_->setDocumentOpen(true);
    hover(bar_, onButton(6));
    QTest::mousePress(bar_, Qt::LeftButton, {}, onButton(6));
    EXPECT_FALSE(flyout()->isVisible());
    bar_->timerTick();
    ASSERT_TRUE(flyout()->isVisible());
    // The list hangs directly below the 26-pixel bar, 3 pixels left of its button's picture: 15 +
    // 22 * 6 - 3 = 144. Six items of 22 take 132 of the height of 153; the other 21 go to the
    // header and the edges.
    EXPECT_EQ(flyout()->geometry(), QRect(bar_->x() + 144, bar_->y() + 26, 27, 153));

    // Each item shows its tool's picture on the list's background.
    const KestrobarImages images;
    const QImage list = pixels(flyout());
    // Tool numbers in the order the list shows them, which is not ascending.
    const int tools[] = {9, 10, 29, 25, 26, 11};
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        QImage expected(pictureSize, pictureSize, QImage::Format_RGB32);
        // A new QImage holds undefined pixels, so it is filled first; the fill also stands behind
        // the see-through parts of the picture.
        expected.fill(QColor(255, 255, 247));
        // The painter is a temporary that ends with this statement, so the drawing is finished
        // before the images are compared.
        QPainter(&expected).drawImage(0, 0,
                                      images.image(PaletteImage::Enabled, toolNumbered(tools[i])));
        EXPECT_EQ(list.copy(2, 15 + 22 * i, pictureSize, pictureSize), expected);
    }
    // Letting go over the button itself, without entering the list, closes it.
    QTest::mouseRelease(bar_, Qt::LeftButton, {}, onButton(6));
    EXPECT_FALSE(flyout()->isVisible());
}

TEST_F(KestrobarTest, ASingleToolButtonNeverOpensAList) {
    bar_->setDocumentOpen(true);
    holdButton(5);
    EXPECT_FALSE(flyout()->isVisible());
    QTest::mouseRelease(bar_, Qt::LeftButton, {}, onButton(5));
}

TEST_F(KestrobarTest, APickInTheListBecomesTheToolAndTheButtonsFace) {
    bar_->setDocumentOpen(true);
    QSignalSpy chosen(bar_, &Kestrobar::toolSelected);
    holdButton(3);
    dragOntoItem(2);
    // The press already chooses the current face, a single bond, and the release over item 2 then
    // chooses the triple bond: two signals.
    ASSERT_EQ(chosen.count(), 2);
    EXPECT_EQ(chosen.at(0).at(0).value<Tool>(), Tool::SingleBond);
    EXPECT_EQ(chosen.at(1).at(0).value<Tool>(), Tool::TripleBond);
    EXPECT_EQ(bar_->faceTool(3), Tool::TripleBond);
    EXPECT_FALSE(flyout()->isVisible());

    // Another button is chosen in between, so the last signal can only come from button 3 using
    // its new face.
    QTest::mouseClick(bar_, Qt::LeftButton, {}, onButton(0));
    QTest::mouseClick(bar_, Qt::LeftButton, {}, onButton(3));
    EXPECT_EQ(chosen.last().at(0).value<Tool>(), Tool::TripleBond);
}

TEST_F(KestrobarTest, AClickInTheOpenListPicksToo) {
    bar_->setDocumentOpen(true);
    holdButton(10);
    // y = 40 is below the 26-pixel strip. A release here picks nothing and leaves the list open,
    // so that a separate click can pick from it.
    QTest::mouseMove(bar_, QPoint(20 + 22 * 10, 40)); // off the strip, still held
    QTest::mouseRelease(bar_, Qt::LeftButton, {}, QPoint(20 + 22 * 10, 40));
    ASSERT_TRUE(flyout()->isVisible());
    // Started after the press, whose own choice of the face tool would otherwise be counted.
    QSignalSpy chosen(bar_, &Kestrobar::toolSelected);
    hover(flyout(), onItem(4));
    QTest::mouseClick(flyout(), Qt::LeftButton, {}, onItem(4));
    ASSERT_EQ(chosen.count(), 1);
    EXPECT_EQ(chosen.last().at(0).value<Tool>(), Tool::DashedBond);
    EXPECT_EQ(bar_->faceTool(10), Tool::DashedBond);
}

TEST_F(KestrobarTest, LeavingTheListClosesItAndKeepsTheTool) {
    bar_->setDocumentOpen(true);
    QSignalSpy chosen(bar_, &Kestrobar::toolSelected);
    holdButton(6);
    // With the list at x = 144, y = 26, this is its point (6, 14), just above the first picture at
    // y = 15, so the release picks nothing.
    QTest::mouseMove(bar_, QPoint(150, 40));
    QTest::mouseRelease(bar_, Qt::LeftButton, {}, QPoint(150, 40));
    hover(flyout(), onItem(3));
    ASSERT_TRUE(flyout()->isVisible());
    // Started once the pointer is on an item, so the last hint recorded is the empty one sent on
    // leaving.
    QSignalSpy hints(bar_, &Kestrobar::hintChanged);
    hover(window_.get(), QPoint(600, 250));
    EXPECT_FALSE(flyout()->isVisible());
    ASSERT_GE(hints.count(), 1);
    EXPECT_EQ(hints.last().at(0).toString(), QString());
    // The single choice is the one made by the press; closing the list adds none and takes none
    // back.
    EXPECT_EQ(chosen.count(), 1);
    EXPECT_EQ(bar_->currentTool(), Tool::CyclopentaneType1);
    EXPECT_EQ(bar_->faceTool(6), Tool::CyclopentaneType1);
}

TEST_F(KestrobarTest, ReleasingOverTheListsHeaderPicksNothing) {
    bar_->setDocumentOpen(true);
    holdButton(6);
    QSignalSpy chosen(bar_, &Kestrobar::toolSelected);
    // y = 8 is above the first item's picture, which begins at 15.
    const QPoint header = bar_->mapFromGlobal(flyout()->mapToGlobal(QPoint(12, 8)));
    QTest::mouseMove(bar_, header);
    QTest::mouseMove(bar_, header);
    QTest::mouseRelease(bar_, Qt::LeftButton, {}, header);
    EXPECT_EQ(chosen.count(), 0);
    EXPECT_TRUE(flyout()->isVisible());
}

TEST_F(KestrobarTest, WithoutADocumentTheButtonsAreGreyAndChooseNothing) {
    QSignalSpy chosen(bar_, &Kestrobar::toolSelected);
    QSignalSpy hints(bar_, &Kestrobar::hintChanged);
    hover(bar_, onButton(1));
    QTest::mouseClick(bar_, Qt::LeftButton, {}, onButton(1));
    // Even a held button with a tick has to stay silent while no document is open.
    holdButton(6);
    QTest::mouseRelease(bar_, Qt::LeftButton, {}, onButton(6));
    EXPECT_EQ(chosen.count(), 0);
    EXPECT_EQ(hints.count(), 0);
    EXPECT_EQ(bar_->currentTool(), Tool::None);

    const QImage grey = pixels(bar_);
    bar_->setDocumentOpen(true);
    const QImage enabled = pixels(bar_);
    for (int b = 0; b < buttonCount; ++b) {
        const QRect square(15 + 22 * b, 2, pictureSize, pictureSize);
        EXPECT_NE(grey.copy(square), enabled.copy(square)) << b;
    }
    // The two grabs are written out only when a check has failed, for comparison by eye.
    if (::testing::Test::HasFailure()) {
        grey.save("/tmp/kestrobar_disabled.png");
        enabled.save("/tmp/kestrobar_enabled.png");
    }
}

TEST_F(KestrobarTest, ClosingTheDocumentForgetsTheChoice) {
    bar_->setDocumentOpen(true);
    const QImage fresh = pixels(bar_);
    hover(bar_, onButton(9));
    QTest::mouseClick(bar_, Qt::LeftButton, {}, onButton(9));
    // Shows that a chosen button is drawn differently. Without this, the equality at the end would
    // hold even if the choice were never drawn.
    EXPECT_NE(pixels(bar_), fresh);
    bar_->setDocumentOpen(false);
    bar_->setDocumentOpen(true);
    // The pointer is still over button 9, so it is moved away before the grab to keep hover
    // drawing out of the comparison.
    hover(window_.get(), QPoint(600, 250));
    EXPECT_EQ(bar_->currentTool(), Tool::None);
    EXPECT_EQ(pixels(bar_), fresh);
}

} // namespace
} // namespace kestro
