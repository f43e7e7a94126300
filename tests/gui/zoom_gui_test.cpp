// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/app/settings.h"
#include "core/commands.h"
#include "core/formats/bmp.h"
#include "core/render/document_renderer.h"
#include "qt/ruler.h"
#include "qt/scroll_bar.h"
#include "qt/status_bar.h"
#include "support/editor_fixture.h"

#include <QImage>
#include <QSpontaneKeyEvent>
#include <QWheelEvent>

#include <cmath>
#include <string>
#include <vector>

namespace kestro::test {
namespace {

// The alpha byte is ff because QImage::pixel returns opaque values for an RGB32 image, and the
// tests compare whole pixels.
constexpr QRgb black = 0xff000000, white = 0xffffffff;

// The helpers depend on order: zoomTo comes before scrollTo, because a page step is a different
// number of pixels at each zoom, and shown() uses whatever view is current when it is called.
class ZoomTest : public EditorTest {
  protected:
    /// Zooms with the View menu's steps, from the actual size.
    void zoomTo(int32_t zoom) {
        // The zoom must be one of the menu's steps. For a value between two steps, the first loop
        // goes past it and the second falls below it, so both loops end and the assertion fails.
        // It leaves just this helper, not the calling test.
        w->runCommand(cmd::ActualSize);
        while (w->view().zoom < zoom)
            w->runCommand(cmd::ZoomIn);
        while (w->view().zoom > zoom)
            w->runCommand(cmd::ZoomOut);
        ASSERT_EQ(w->view().zoom, zoom);
    }
    static void pageSteps(ScrollBar* bar, int32_t steps) {
        for (int32_t i = 0; i < steps; ++i)
            bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
    }
    /// From the page's top-left corner, page steps right and down.
    void scrollTo(int32_t pagesRight, int32_t pagesDown) {
        // The bars stop at their minimum, so paging back always ends at exactly 0, whatever the
        // offset was.
        for (ScrollBar* bar : {canvas()->horizontalBar(), canvas()->pageBar()})
            while (bar->value() > 0)
                bar->triggerAction(QAbstractSlider::SliderPageStepSub);
        ASSERT_EQ(w->view().scrollX, 0);
        ASSERT_EQ(w->view().scrollY, 0);
        pageSteps(canvas()->horizontalBar(), pagesRight);
        pageSteps(canvas()->pageBar(), pagesDown);
    }
    /// The client point that shows the document point.
    QPoint shown(double x, double y) const {
        // The product is floored before the whole-pixel scroll offset is taken off. At 300 % with
        // offsets of 150, the point (315, 235) gives 945 - 150 = 795 and 705 - 150 = 555.
        const ViewState& v = w->view();
        return {int(std::floor(x * v.zoom / 100)) - v.scrollX,
                int(std::floor(y * v.zoom / 100)) - v.scrollY};
    }
    /// A wheel turn at `at` in the draw window as the window system delivers it: spontaneous,
    /// so it travels up to the main window.
    void wheel(QPoint at, int delta, Qt::KeyboardModifiers modifiers) {
        const QPointF p(at);
        // The pixel delta is left null, so the turn is described by the angle delta alone, where
        // 120 is one notch.
        QWheelEvent event(p, canvas()->mapToGlobal(p), QPoint(), QPoint(0, delta), Qt::NoButton,
                          modifiers, Qt::NoScrollPhase, false);
        QSpontaneKeyEvent::setSpontaneous(&event);
        // notify() is called directly because sendEvent() would clear the spontaneous flag that
        // was just set.
        QCoreApplication::instance()->notify(canvas(), &event);
    }
    QString status(int32_t part) const { return w->status()->text(part); }
};

struct ClickRow {
    const char* name;
    // The page counts are steps at this row's zoom, so the same count scrolls by more pixels at a
    // higher zoom but by the same distance in the document.
    int32_t zoom, pagesRight, pagesDown;
    QPoint client;
    int32_t x, y; ///< the document point under the click
};

class ZoomedClick : public ZoomTest, public testing::WithParamInterface<ClickRow> {};

TEST_P(ZoomedClick, DrawsAtTheDocumentPointUnderThePointer) {
    const ClickRow& row = GetParam();
    zoomTo(row.zoom);
    scrollTo(row.pagesRight, row.pagesDown);
    pick(Tool::SingleBond);
    // The document point is the client point plus the scroll offset, divided by the scale. At 300
    // % with 1 and 3 page steps, (30, 60) gives (30 + 150) / 3 = 60 and (60 + 450) / 3 = 170.
    click(row.client);
    EXPECT_EQ(status(statusPositionPart).toStdString(),
              std::to_string(row.x) + "," + std::to_string(row.y));
    // One click with this tool makes a whole bond: its first atom at the click and the second
    // straight below. Both comparisons of the first atom are exact, as the click lands on whole
    // document units.
    ASSERT_EQ(doc().atomCount, 2);
    EXPECT_EQ(doc().atoms[0].x, float(row.x));
    EXPECT_EQ(doc().atoms[0].y, float(row.y));
    // The bond has the bond length in document units, whatever the zoom.
    EXPECT_EQ(doc().atoms[1].y, float(row.y) + w->settings().length);
}

// A page step is 50 units: 37, 75, 150 and 400 pixels at 75, 150, 300 and 800 %.
INSTANTIATE_TEST_SUITE_P(Table, ZoomedClick,
                         testing::Values(ClickRow{"At25", 25, 0, 0, {50, 100}, 200, 400},
                                         ClickRow{"At50", 50, 0, 0, {101, 33}, 202, 66},
                                         ClickRow{"At75ScrolledDown", 75, 0, 1, {75, 63}, 100, 133},
                                         ClickRow{"At150Scrolled", 150, 1, 2, {225, 150}, 200, 200},
                                         ClickRow{"At300Scrolled", 300, 1, 3, {30, 60}, 60, 170},
                                         ClickRow{"At800Scrolled", 800, 2, 1, {16, 8}, 102, 51}),
                         [](const auto& info) { return std::string(info.param.name); });

struct HoverRow {
    int32_t zoom;
    int32_t inside, outside; ///< pixels right of the atom: 4 and 5 units at the zoom
};

class ZoomedHover : public ZoomTest, public testing::WithParamInterface<HoverRow> {};

TEST_P(ZoomedHover, FindsTheAtomWithinTheSameDocumentUnits) {
    const HoverRow& row = GetParam();
    pick(Tool::SingleBond);
    // Drawn before zooming, while a client pixel is still one document unit.
    click({100, 100});
    zoomTo(row.zoom);
    scrollTo(0, 0);
    const QPoint atom = shown(100, 100);
    hover(atom);
    EXPECT_EQ(status(statusMessagePart).toStdString(), "Carbon");
    hover(atom + QPoint(row.inside, 0));
    EXPECT_EQ(status(statusMessagePart).toStdString(), "Carbon");
    // The bond runs downwards, so moving right leaves the atom without meeting the bond, and the
    // message becomes empty.
    hover(atom + QPoint(row.outside, 0));
    EXPECT_EQ(status(statusMessagePart).toStdString(), "");
}

// Five units at 50 % are 2.5 pixels, so the outer distance is rounded up to 3, which is 6 units.
// At 400 % the distances are exact: 16 and 20 pixels.
INSTANTIATE_TEST_SUITE_P(Zooms, ZoomedHover,
                         testing::Values(HoverRow{50, 2, 3}, HoverRow{400, 16, 20}));

TEST_F(ZoomTest, AResizeHandleIsGrabbedAt300AndKeepsItsScreenSize) {
    pick(Tool::SingleBond);
    click({300, 200}); // a bond from (300, 200) to (300, 225)
    pick(Tool::Select);
    click({300, 212}); // selects it: the box 285, 190, 315, 235
    zoomTo(300);
    scrollTo(1, 1);
    const QPoint corner = shown(315, 235);
    // The bottom-right handle: 4 × 4 screen pixels inside the box's corner.
    const QImage before = shot();
    // The two black pixels are opposite corners of the 4 × 4 handle. The third, 6 pixels in, lies
    // clear of it, so a handle that grew with the zoom would be caught.
    EXPECT_EQ(before.pixel(corner - QPoint(1, 1)), black);
    EXPECT_EQ(before.pixel(corner - QPoint(4, 4)), black);
    EXPECT_NE(before.pixel(corner - QPoint(6, 6)), black);
    EXPECT_EQ(before.pixel(corner - QPoint(1, 20)), black); // the box's right edge
    // Two pixels in from the corner is well inside the handle, so both the cursor and the press
    // find it.
    const QPoint handle = corner - QPoint(2, 2);
    hover(handle);
    EXPECT_EQ(canvas()->cursor().shape(), Qt::SizeFDiagCursor);
    // 30 pixels are 10 units: the box would grow to 40 × 55, so both factors are 55 / 45.
    drag(handle, handle + QPoint(30, 30));
    // Width alone would give 40 / 30 = 1.33 and height 55 / 45 = 1.22; the smaller one is used for
    // both. The box's top-left corner (285, 190) stays fixed, so the first atom, 15 right and 10
    // below it, moves to about (303.33, 202.22), and the second, 35 below, to y = 232.78.
    const float k = 55.0f / 45.0f;
    EXPECT_NEAR(doc().atoms[0].x, 285 + 15 * k, 1e-3);
    EXPECT_NEAR(doc().atoms[0].y, 190 + 10 * k, 1e-3);
    EXPECT_NEAR(doc().atoms[1].y, 190 + 35 * k, 1e-3);
}

struct WheelRow {
    const char* name;
    // A positive delta zooms in. Each 120 moves one zoom step, so 240 from 150 goes through 200 to
    // 300.
    int32_t zoom, delta, zoomAfter;
    int32_t pagesRight, pagesDown; ///< puts about (500, 500) under the pointer
};

class CtrlWheel : public ZoomTest, public testing::WithParamInterface<WheelRow> {};

TEST_P(CtrlWheel, ZoomsKeepingTheDocumentPointUnderThePointer) {
    const WheelRow& row = GetParam();
    zoomTo(row.zoom);
    scrollTo(row.pagesRight, row.pagesDown);
    const QPoint pointer(600, 300);
    hover(pointer);
    // Worked out from the view before the turn, as the wheel changes both the zoom and the scroll
    // offsets that the conversion uses.
    const DocPoint before = documentPoint(w->view(), pointer.x(), pointer.y());
    wheel(pointer, row.delta, Qt::ControlModifier);
    ASSERT_EQ(w->view().zoom, row.zoomAfter);
    const DocPoint after = documentPoint(w->view(), pointer.x(), pointer.y());
    // Scroll offsets are whole pixels: the point stays within one of them.
    const float pixel = 100.0f / float(row.zoomAfter);
    EXPECT_NEAR(after.x, before.x, pixel);
    EXPECT_NEAR(after.y, before.y, pixel);
    EXPECT_EQ(status(statusZoomPart).toStdString(), std::to_string(row.zoomAfter) + "%");
}

// The page steps put the pointer near the middle of the page, where scrolling has room both ways.
// In the first row, 4 steps of 100 pixels plus 600 make 1000, which is 500 units at 200 %; down
// the page, 700 plus 300 makes the same.
INSTANTIATE_TEST_SUITE_P(Table, CtrlWheel,
                         testing::Values(WheelRow{"In", 200, 120, 300, 4, 7},
                                         WheelRow{"TwoNotchesIn", 150, 240, 300, 2, 6},
                                         WheelRow{"Out", 400, -120, 300, 7, 8},
                                         WheelRow{"TwoNotchesOut", 300, -240, 150, 6, 8}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ZoomTest, TheWheelWithoutCtrlStillScrollsFiftyUnits) {
    zoomTo(200);
    scrollTo(0, 0);
    wheel({300, 250}, -120, Qt::NoModifier);
    EXPECT_EQ(w->view().zoom, 200);
    // Fifty units at 200 % are 100 pixels, and a negative delta scrolls down.
    EXPECT_EQ(w->view().scrollY, 100);
}

TEST_F(ZoomTest, FitPageShowsTheWholePageAtTheLargestZoomThatFits) {
    // Starting from a larger zoom means the command has to shrink the view and reset any
    // scrolling.
    zoomTo(400);
    w->runCommand(cmd::FitPage);
    const int32_t zoom = w->view().zoom;
    const QRect area = canvas()->clientRect();
    const int32_t width = zoomedPageWidth(zoom), height = zoomedPageHeight(zoom);
    ASSERT_LE(height, area.height());
    // One percent more would no longer fit in height, which is what makes this the largest zoom.
    // Height is the limiting side here, so the width needs no such check.
    EXPECT_GT(zoomedPageHeight(zoom + 1), area.height());
    EXPECT_EQ(w->view().scrollX, 0);
    EXPECT_EQ(w->view().scrollY, 0);
    EXPECT_FALSE(canvas()->horizontalBar()->isVisible());
    // The border's four corners are on the screen, the background just past them.
    const QImage page = shot();
    for (const QPoint c :
         {QPoint(0, 0), QPoint(width - 1, 0), QPoint(0, height - 1), QPoint(width - 1, height - 1)})
        EXPECT_LT(qGray(page.pixel(c)), 100) << c.x() << "," << c.y();
    EXPECT_EQ(page.pixel(width / 2, height / 2), white);
    // When the page fills the area exactly there is no row below it, and reading one would go
    // outside the image.
    if (height < area.height()) EXPECT_NE(page.pixel(width / 2, height), white);
    EXPECT_EQ(status(statusZoomPart).toStdString(), std::to_string(zoom) + "%");
}

TEST_F(ZoomTest, FitDrawingCentresTheDrawingAtTheLargestZoomThatShowsIt) {
    pick(Tool::SingleBond);
    click({100, 100});
    click({500, 300});
    w->runCommand(cmd::FitDrawing);
    // Around the atoms' box the margins make 85 .. 515 across and 90 .. 335 down (the lower
    // bond reaches 325).
    const int32_t zoom = w->view().zoom;
    const QRect area = canvas()->clientRect();
    const QPoint topLeft = shown(85, 90), bottomRight = shown(515, 335);
    EXPECT_TRUE(area.contains(topLeft)) << topLeft.x() << "," << topLeft.y();
    EXPECT_TRUE(area.contains(bottomRight)) << bottomRight.x() << "," << bottomRight.y();
    // 430 and 245 are the width and height of the box from (85, 90) to (515, 335). At one percent
    // more, at least one of them must exceed the area.
    EXPECT_TRUE(zoomedPixels(430, zoom + 1) > area.width() ||
                zoomedPixels(245, zoom + 1) > area.height())
        << zoom;
    // The centre of that box: (85 + 515) / 2 = 300 and (90 + 335) / 2 = 212.5. One pixel of
    // tolerance allows for whole-pixel scroll offsets.
    const QPoint middle = shown(300, 212.5);
    EXPECT_NEAR(middle.x(), QRectF(area).center().x(), 1);
    EXPECT_NEAR(middle.y(), QRectF(area).center().y(), 1);
}

TEST_F(ZoomTest, KeysZoomInOutAndBack) {
    // The window is activated first, because the key presses depend on shortcuts that work in the
    // active window.
    QApplication::setActiveWindow(w.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    // Each press continues from the zoom the one before it left, so the order of the rows matters.
    // The = key zooms in like +, and 0 returns to 100 % from any step.
    const struct {
        Qt::Key key;
        int32_t zoom;
    } presses[] = {{Qt::Key_Plus, 125},  {Qt::Key_Equal, 150}, {Qt::Key_Minus, 125},
                   {Qt::Key_Minus, 100}, {Qt::Key_Minus, 75},  {Qt::Key_0, 100}};
    for (const auto& p : presses) {
        QTest::keyClick(canvas(), p.key, Qt::ControlModifier);
        EXPECT_EQ(w->view().zoom, p.zoom) << QKeySequence(p.key).toString().toStdString();
    }
}

TEST_F(ZoomTest, RulersNumberTheZoomedInches) {
    zoomTo(200);
    scrollTo(0, 0);
    // Inch 1 is 200 pixels right of the page's left edge; its number stands 2 pixels before.
    const QImage ruler = w->horizontalRuler()->grab().toImage();
    // The grabbed image has the ruler's own coordinates, so the canvas's left offset is added to
    // get from page pixels to ruler pixels.
    const int32_t inch = canvas()->x() + 200;
    bool numbered = false;
    // Scans a small box where the number should stand; one dark pixel is enough, so the shape of
    // the digit does not matter.
    for (int32_t x = inch - 2; x < inch + 5; ++x)
        for (int32_t y = 4; y < 16; ++y)
            numbered = numbered || qGray(ruler.pixel(x, y)) < 100;
    EXPECT_TRUE(numbered);
    // The half-inch tick at 100 pixels, the quarter ticks at 50 and 150.
    for (const int32_t at : {50, 100, 150})
        EXPECT_EQ(ruler.pixelColor(canvas()->x() + at, 11), QColor(Qt::black)) << at;
    // There is no tick this tall between the quarters, so a solid line along the ruler would not
    // pass.
    EXPECT_NE(ruler.pixelColor(canvas()->x() + 75, 11), QColor(Qt::black));
}

TEST_F(ZoomTest, PasteLandsTenUnitsFromWhereItWasCopiedInTheView) {
    pick(Tool::SingleBond);
    click({300, 200});
    w->runCommand(cmd::SelectAll);
    w->runCommand(cmd::Copy);
    zoomTo(200);
    scrollTo(0, 2); // 200 pixels: 100 units down
    w->runCommand(cmd::Paste);
    ASSERT_EQ(doc().atomCount, 4);
    // The new atoms follow the two originals. The view moved down 100 units since the copy, so the
    // paste goes to x = 300 + 10 and y = 200 + 100 + 10, keeping its place on the screen apart
    // from the 10 units.
    EXPECT_EQ(doc().atoms[2].x, 310.0f);
    EXPECT_EQ(doc().atoms[2].y, 310.0f);
}

TEST_F(ZoomTest, TheBitmapExportIsThePictureShown) {
    pick(Tool::SingleBond);
    click({300, 200});
    zoomTo(300);
    scrollTo(1, 1);
    const std::string path = home.file("shown.bmp");
    // Set before the command runs, since Save As asks for the name; the .bmp ending selects a
    // bitmap.
    dialogs.chosenFiles = {path};
    w->runCommand(cmd::SaveAs);
    // The export is completed by a paint, so one is forced here, and the flag must be clear before
    // the file is read.
    canvas()->repaint();
    ASSERT_FALSE(w->app().bitmapPending);
    const QImage picture = shot();
    // Each pixel of this image is a 32-bit word and rows have no padding at that size, so width ×
    // height words starting at the first make up the whole picture.
    const std::vector<uint32_t> pixels(reinterpret_cast<const uint32_t*>(picture.constBits()),
                                       reinterpret_cast<const uint32_t*>(picture.constBits()) +
                                           picture.width() * picture.height());
    EXPECT_EQ(readFile(path), bmpFile(picture.width(), picture.height(), pixels));
    // The bond as the zoom shows it: 1.3 units make a pen 3 pixels wide.
    const QPoint bond = shown(300, 212);
    // The bond is centred on x = 300 × 3 - 150 = 750. The pen of 3.9 pixels is cut to 3, covering
    // 749 to 751, so 753 is already background.
    for (const int32_t dx : {-1, 0, 1})
        EXPECT_EQ(picture.pixel(bond + QPoint(dx, 0)), black) << dx;
    EXPECT_EQ(picture.pixel(bond + QPoint(3, 0)), white);
}

TEST_F(ZoomTest, TheZoomOutlivesTheDocumentAndIsKeptInTheSettings) {
    zoomTo(300);
    w->runCommand(cmd::New);
    EXPECT_EQ(w->view().zoom, 300);
    w->close();
    // Read after the window is closed, when the setting has been written. The window created next
    // has to start from it and show it in the status bar too.
    EXPECT_NE(readFile(home.file("kestro.ini")).find("Zoom=300"), std::string::npos);
    w = MainWindow::create({{}, &dialogs});
    ASSERT_TRUE(w);
    EXPECT_EQ(w->view().zoom, 300);
    EXPECT_EQ(w->status()->text(statusZoomPart).toStdString(), "300%");
}

TEST_F(ZoomTest, AtTheActualSizeTheCanvasIsTheGoldenPicturePixelForPixel) {
    // The first window is destroyed before the second is created, so the two never exist together.
    w.reset();
    // The path is quoted within the command line, so a folder name with spaces stays one argument.
    w = MainWindow::create({"\"" + fixture("every_kind.ksb") + "\"", &dialogs});
    ASSERT_TRUE(w);
    w->show();
    // Adds the height taken by everything around the client area, so that the client area itself
    // comes to 800 pixels.
    w->resize(1000, 800 + w->height() - w->client()->height());
    ASSERT_EQ(doc().atomCount > 0, true);
    // QImage comparison also depends on the format, so the golden picture is converted to that of
    // the canvas.
    const QImage golden = QImage(QString::fromStdString(fixture("every_kind.png")))
                              .convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(golden.isNull());
    const QImage before = shot();
    ASSERT_EQ(before.width(), pageWidth);
    // The golden picture is cut to the part the window shows, starting at the page's top-left
    // corner.
    EXPECT_EQ(before, golden.copy(before.rect()));
    zoomTo(300);
    EXPECT_NE(shot().copy(before.rect()), before);
    zoomTo(100);
    // Coming back from 300 % must restore the same pixels, which also requires the scroll offsets
    // to return to zero.
    EXPECT_EQ(shot(), before);
}

} // namespace
} // namespace kestro::test
