// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/qpainter_surface.h"

#include "core/common/codepage.h"
#include "core/render/output_limits.h"
#include "core/render/shape_primitives.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgGenerator>
#include <QXmlStreamReader>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <numbers>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace kestro {
namespace {

// Draws through QPainterSurface and checks the exact pixels, mostly on small RGB32 images and in a
// few cases in the XML of an SVG. In the usual path a test calls start(), which makes a blank
// picture and opens a surface on it, draws, and calls finish(), which closes the surface and gives
// the picture back to be counted or compared. Measurements such as charHeight() have to be taken
// before finish(), because the surface is gone afterwards. Expected pictures come from a slow
// reference line or from plain QPainter calls, and a failing test leaves its picture on disk.
constexpr QRgb white = 0xffffffff, black = 0xff000000, red = 0xffff0000, green = 0xff00ff00;
// The same red and green in the surface's own colour type. The QRgb constants above carry full
// alpha because QImage::pixel() reports it for an RGB32 image.
constexpr Rgb redRgb{255, 0, 0}, greenRgb{0, 255, 0};

// What was drawn on a white picture: how many pixels changed and the smallest box around them.
// With no ink the count is 0 and the box stays null.
struct Ink {
    int count = 0;
    QRect bounds; ///< of the pixels that are not white
};

Ink inkOf(const QImage& image) {
    Ink ink;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != white) {
                ++ink.count;
                // Uniting with a null rectangle gives the other one, so the first inked pixel
                // needs no special case: a lone pixel at (10, 20) gives a box of one pixel there.
                ink.bounds |= QRect(x, y, 1, 1);
            }
    return ink;
}

// Counts exact matches, so a smoothed pixel that is nearly the colour is left out. Tests use this
// to show that edges are sharp.
int countOf(const QImage& image, QRgb color) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += image.pixel(x, y) == color;
    return n;
}

// Holds one picture and at most one open surface over it. Tests that need a different image format
// or rendering mode open a surface of their own, and most of those still store the result in
// `image` so that a failure is saved.
class QPainterSurfaceTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        static int argc = 1;
        static char name[] = "qpainter_surface_test";
        static char* argv[] = {name, nullptr};
        static QGuiApplication app(argc, argv);
    }

    void TearDown() override {
        // Passing tests leave no files behind.
        if (!HasFailure()) return;
        const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string file = std::string(info->test_suite_name()) + "_" + info->name() + ".png";
        // Names of parameterized tests contain slashes, which would otherwise be read as folders
        // in the path.
        for (char& c : file)
            if (c == '/') c = '_';
        const QString path = QDir::current().filePath(QString::fromStdString(file));
        image.save(path);
        std::printf("picture saved to %s\n", qPrintable(path));
    }

    /// A fresh white picture with a surface over it; the surface ends before `image` is read.
    QPainterSurface& start(int width = 100, int height = 100, QRgb background = white) {
        // The old surface still paints on the old picture, so it is closed before that picture is
        // replaced.
        surface.reset();
        image = QImage(width, height, QImage::Format_RGB32);
        image.fill(background);
        surface.emplace(&image);
        return *surface;
    }
    // Returns a reference to the fixture's own picture, which the next start() replaces. A test
    // that draws twice and compares has to keep a copy.
    const QImage& finish() {
        surface.reset();
        return image;
    }

    QImage image;
    // Declared after `image`, so if a test ends early the surface is destroyed before the picture
    // it paints on.
    std::optional<QPainterSurface> surface;
};

struct LineCase {
    QPoint from, to;
};

class LineToTest : public QPainterSurfaceTest, public ::testing::WithParamInterface<LineCase> {};

TEST_P(LineToTest, DrawsStartPixelButNotEndPixel) {
    const LineCase c = GetParam();
    QPainterSurface& s = start();
    s.moveTo(c.from.x(), c.from.y());
    s.lineTo(c.to.x(), c.to.y());
    const QImage& im = finish();
    const QPoint d = c.to - c.from;
    EXPECT_EQ(im.pixel(c.from), black);
    EXPECT_EQ(im.pixel(c.to), white);
    // One pixel for each step along the longer axis, with the end left out: from (50, 50) to (70,
    // 45) that makes 20 pixels.
    EXPECT_EQ(countOf(im, black), std::max(std::abs(d.x()), std::abs(d.y())));
    // The pixel before the end is on the line.
    const int major = std::max(std::abs(d.x()), std::abs(d.y()));
    // One step back from the end along the longer axis. For the line to (70, 45) this is (69,
    // 45.25), which rounds to (69, 45).
    const QPoint beforeEnd(qRound(c.to.x() - d.x() / double(major)),
                           qRound(c.to.y() - d.y() / double(major)));
    EXPECT_EQ(im.pixel(beforeEnd), black);
}

INSTANTIATE_TEST_SUITE_P(
    EveryDirection, LineToTest,
    ::testing::Values(LineCase{{50, 50}, {60, 50}}, LineCase{{50, 50}, {40, 50}},
                      LineCase{{50, 50}, {50, 60}}, LineCase{{50, 50}, {50, 40}},
                      LineCase{{50, 50}, {60, 60}}, LineCase{{50, 50}, {40, 40}},
                      LineCase{{50, 50}, {60, 40}}, LineCase{{50, 50}, {40, 60}},
                      LineCase{{50, 50}, {70, 45}}, LineCase{{50, 50}, {30, 55}},
                      LineCase{{50, 50}, {53, 70}}, LineCase{{50, 50}, {47, 30}}));

TEST_F(QPainterSurfaceTest, LineTo_FarBeyondTheDeviceDrawsItsVisiblePart) {
    // Each coordinate fits in 32 bits, but the distance between the ends, four thousand million,
    // does not. The second pass runs both lines in the opposite direction.
    for (const int32_t far : {2'000'000'000, -2'000'000'000}) {
        QPainterSurface& s = start();
        s.moveTo(-far, 50);
        s.lineTo(far, 50);
        s.moveTo(50, far);
        s.lineTo(50, -far);
        const QImage& im = finish();
        // A full row and a full column of 100 pixels each, sharing the one where they cross.
        EXPECT_EQ(countOf(im, black), 199);
        EXPECT_EQ(im.pixel(0, 50), black);
        EXPECT_EQ(im.pixel(99, 50), black);
        EXPECT_EQ(im.pixel(50, 0), black);
        EXPECT_EQ(im.pixel(50, 99), black);
    }
}

/// The thin-line rule, a pixel at a time: at step i along the major axis from `a`, the pixel
/// nearest to the line across it, rounding halves up; `b` itself is left out.
void referenceLine(QImage& image, QPoint a, QPoint b, QRgb color) {
    const QPoint d = b - a;
    // At exactly 45 degrees both axes are equally long and x is taken as the major one.
    const bool xMajor = std::abs(d.x()) >= std::abs(d.y());
    // A line of no length gives n = 0, so the loop does not run and the division by n is never
    // reached.
    const int64_t n = xMajor ? std::abs(d.x()) : std::abs(d.y());
    const int along = (xMajor ? d.x() : d.y()) > 0 ? 1 : -1;
    const double across = xMajor ? d.y() : d.x();
    for (int64_t i = 0; i < n; ++i) {
        const int64_t major = (xMajor ? a.x() : a.y()) + i * along;
        // Adding a half and taking the floor rounds halves upwards for negative values too: an
        // offset of -0.5 gives 0, where std::round would give -1.
        const int64_t minor =
            (xMajor ? a.y() : a.x()) + int64_t(std::floor(double(i) * across / double(n) + 0.5));
        const int64_t x = xMajor ? major : minor, y = xMajor ? minor : major;
        // The whole line is walked and pixels outside are skipped, so clipping cannot shift the
        // visible ones. This is slow for the far lines but gives an independent result.
        if (x >= 0 && y >= 0 && x < image.width() && y < image.height())
            image.setPixel(int(x), int(y), color);
    }
}

TEST_F(QPainterSurfaceTest, LineTo_SetsTheRulesPixelsInEveryImageFormat) {
    // The fixed seed gives the same lines on each run, so a failure can be repeated.
    std::mt19937 random(16);
    // The range reaches well past all four sides of the 120 by 90 picture, so lines cross its
    // edges, start outside it or miss it altogether.
    std::uniform_int_distribution<int> x(-150, 270), y(-150, 240);
    std::vector<std::pair<QPoint, QPoint>> lines;
    for (int i = 0; i < 400; ++i)
        lines.emplace_back(QPoint(x(random), y(random)), QPoint(x(random), y(random)));
    // These lines are up to six million steps long with barely 120 of them visible, so a small
    // error in the slope or in the clipping would move pixels.
    for (const int far : {70'000, 3'000'000}) {
        lines.emplace_back(QPoint(-far, 17), QPoint(far, 83));
        lines.emplace_back(QPoint(31, far), QPoint(64, -far));
        lines.emplace_back(QPoint(-far, -far / 2), QPoint(far, far / 2 + 7));
    }
    QImage expected(120, 90, QImage::Format_RGB32);
    expected.fill(white);
    for (const auto& [a, b] : lines)
        referenceLine(expected, a, b, qRgb(200, 30, 60));

    // The formats differ in layout: RGB888 has three bytes for a pixel and the other two have
    // four.
    for (const QImage::Format format :
         {QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied, QImage::Format_RGB888}) {
        SCOPED_TRACE(format);
        QImage drawn(expected.size(), format);
        drawn.fill(white);
        {
            // The inner block ends the painting before the picture is converted and compared.
            QPainterSurface s(&drawn);
            s.selectPen(Pen::solid(1, {200, 30, 60}));
            for (const auto& [a, b] : lines) {
                s.moveTo(a.x(), a.y());
                s.lineTo(b.x(), b.y());
            }
        }
        // Brought to a common format for the comparison, and stored in the fixture's picture so
        // that a failing one is saved.
        image = drawn.convertToFormat(QImage::Format_RGB32);
        EXPECT_TRUE(image == expected);
    }
}

TEST_F(QPainterSurfaceTest, LineTo_MovesTheCurrentPosition) {
    QPainterSurface& s = start();
    s.moveTo(10, 10);
    s.lineTo(20, 10);
    s.lineTo(20, 20);
    const QImage& im = finish();
    EXPECT_EQ(im.pixel(20, 10), black); // the corner, drawn by the second line
    EXPECT_EQ(im.pixel(20, 20), white);
    // Two lines of ten pixels: the first leaves out (20, 10) and the second begins with it, so the
    // corner is drawn once and no gap remains.
    EXPECT_EQ(countOf(im, black), 20);
}

TEST_F(QPainterSurfaceTest, Polyline_DrawsEveryVertexButTheLast) {
    QPainterSurface& s = start();
    const Point points[] = {{10, 10}, {30, 10}, {30, 30}, {10, 30}};
    s.polyline(points);
    const QImage& im = finish();
    EXPECT_EQ(im.pixel(10, 10), black);
    EXPECT_EQ(im.pixel(30, 10), black);
    EXPECT_EQ(im.pixel(30, 30), black);
    EXPECT_EQ(im.pixel(10, 30), white);
    // Three sides of 20 pixels, each without its end. The next side supplies the missing corner,
    // except at the last point.
    EXPECT_EQ(countOf(im, black), 60);
}

TEST_F(QPainterSurfaceTest, Rectangle_OnePixelPenCoversLeftToRightMinusOne) {
    QPainterSurface& s = start();
    s.selectBrush(Brush::solid(redRgb));
    s.rectangle(10, 10, 20, 20);
    const QImage& im = finish();
    EXPECT_EQ(im.pixel(10, 10), black);
    EXPECT_EQ(im.pixel(19, 19), black);
    EXPECT_EQ(im.pixel(19, 10), black);
    EXPECT_EQ(im.pixel(11, 11), red);
    EXPECT_EQ(im.pixel(18, 18), red);
    // The box covers columns and rows 10 to 19, which is 100 pixels: an outline of 36 around an 8
    // by 8 inside of 64.
    EXPECT_EQ(countOf(im, black), 36);
    EXPECT_EQ(countOf(im, red), 64);
    EXPECT_EQ(inkOf(im).bounds, QRect(QPoint(10, 10), QPoint(19, 19)));
}

TEST_F(QPainterSurfaceTest, Rectangle_NullPenFillsOnePixelLess) {
    QPainterSurface& s = start();
    s.selectPen(Pen::stockNull());
    s.selectBrush(Brush::solid(redRgb));
    s.rectangle(10, 10, 20, 20);
    const QImage& im = finish();
    // Without an outline the fill covers 10 to 18 in both directions, 9 by 9 pixels. The last
    // column and row that the pen would have drawn stay empty.
    EXPECT_EQ(countOf(im, red), 81);
    EXPECT_EQ(inkOf(im).bounds, QRect(QPoint(10, 10), QPoint(18, 18)));
}

/// Smoothed, level and upright lines and boxes keep to whole pixels as unsmoothed ones do.
TEST_F(QPainterSurfaceTest, Smoothed_LevelLinesAndBoxesAreSharp) {
    // The picture is set up by hand because start() opens its surface without a rendering mode.
    image = QImage(100, 100, QImage::Format_RGB32);
    image.fill(white);
    {
        QPainterSurface s(&image, QPainterSurface::Rendering::Antialiased);
        s.moveTo(10, 50);
        s.lineTo(40, 50);
        s.selectBrush(Brush::solid(redRgb));
        s.rectangle(60, 10, 70, 20);
        s.selectPen(Pen::solid(3, {}));
        s.moveTo(20, 60);
        s.lineTo(20, 90);
        s.selectPen(Pen::solid(2, {}));
        s.rectangle(60, 60, 70, 70);
    }
    // The thin line and box as unsmoothed: nothing grey.
    EXPECT_EQ(countOf(image.copy(0, 45, 50, 10), black), 30);
    // The same 36 and 64 pixels as in the unsmoothed rectangle test; one blended pixel would lower
    // a count.
    EXPECT_EQ(countOf(image.copy(55, 5, 20, 20), black), 36);
    EXPECT_EQ(countOf(image.copy(55, 5, 20, 20), red), 64);
    // Three pixels wide, centred on its column.
    for (const int x : {19, 20, 21})
        EXPECT_EQ(image.pixel(x, 75), black) << x;
    // Columns 18 and 22 must be pure white, since a smoothed line off the pixel grid would leave a
    // grey fringe there.
    EXPECT_EQ(image.pixel(18, 75), white);
    EXPECT_EQ(image.pixel(22, 75), white);
    // A box's outline two pixels wide lies inside the box.
    EXPECT_EQ(image.pixel(60, 65), black);
    EXPECT_EQ(image.pixel(61, 65), black);
    EXPECT_EQ(image.pixel(62, 65), red);
    EXPECT_EQ(image.pixel(68, 65), black);
    EXPECT_EQ(image.pixel(69, 65), black);
    EXPECT_EQ(image.pixel(70, 65), white);
    EXPECT_EQ(image.pixel(59, 65), white);
}

/// On an image of pixel ratio 2 a thin line is one of its pixels: two of the image's own.
TEST_F(QPainterSurfaceTest, HighDensity_ThinLinesTakeAPixelOfTheRatio) {
    image = QImage(80, 80, QImage::Format_RGB32);
    // The ratio is set before the surface is opened, so the painting starts out in logical units
    // on an image of 80 by 80 device pixels.
    image.setDevicePixelRatio(2);
    image.fill(white);
    {
        QPainterSurface s(&image, QPainterSurface::Rendering::Antialiased);
        s.moveTo(5, 10);
        s.lineTo(30, 10);
        s.rectangle(5, 20, 15, 30);
    }
    // The line at logical y = 10 covers device rows 20 and 21, and rows 19 and 22 stay white.
    EXPECT_EQ(image.pixel(10, 20), black);
    EXPECT_EQ(image.pixel(10, 21), black);
    EXPECT_EQ(image.pixel(10, 19), white);
    EXPECT_EQ(image.pixel(10, 22), white);
    // The line ends before logical x = 30, so device column 59 is its last and column 60 is
    // already outside.
    EXPECT_EQ(image.pixel(59, 20), black);
    EXPECT_EQ(image.pixel(60, 20), white);
    // The box's outline takes the pixels of its logical one: 10 .. 29 across, 40 .. 59 down.
    EXPECT_EQ(inkOf(image).bounds.bottomRight(), QPoint(59, 59));
    // The box's right edge is logical column 14, which is device columns 28 and 29. Column 27 lies
    // inside and is white from the default brush.
    EXPECT_EQ(image.pixel(29, 50), black);
    EXPECT_EQ(image.pixel(28, 50), black);
    EXPECT_EQ(image.pixel(27, 50), white);
}

TEST_F(QPainterSurfaceTest, Ellipse_BoxExcludesRightAndBottom) {
    QPainterSurface& s = start();
    s.selectBrush(Brush::solid(redRgb));
    // The box covers columns 10 to 50 and rows 20 to 40. Both counts are odd, so the middle falls
    // on the pixel (30, 30) and each extreme can be checked at one exact pixel.
    s.ellipse(10, 20, 51, 41);
    const QImage& im = finish();
    EXPECT_EQ(inkOf(im).bounds, QRect(QPoint(10, 20), QPoint(50, 40)));
    EXPECT_EQ(im.pixel(10, 30), black);
    EXPECT_EQ(im.pixel(50, 30), black);
    EXPECT_EQ(im.pixel(30, 20), black);
    EXPECT_EQ(im.pixel(30, 40), black);
    EXPECT_EQ(im.pixel(30, 30), red);
}

/// Quadrants of the picture around (50, 50), as seen on the screen.
enum Quadrant { UpperRight, UpperLeft, LowerLeft, LowerRight };

struct ArcCase {
    const char* name;
    ArcDirection direction;
    // These points give the directions of two radials from the centre and need not lie on the
    // ellipse: (99, 50) simply means to the right.
    QPoint start, end;
    std::vector<Quadrant> covered;
};

class ArcTest : public QPainterSurfaceTest, public ::testing::WithParamInterface<ArcCase> {};

TEST_P(ArcTest, CoversTheQuadrantsBetweenTheRadials) {
    const ArcCase& c = GetParam();
    QPainterSurface& s = start();
    s.setArcDirection(c.direction);
    // The box leaves out its right and bottom, so the circle spans 20 to 80 and is centred on (50,
    // 50), where the quadrants meet.
    s.arc(20, 20, 81, 81, c.start.x(), c.start.y(), c.end.x(), c.end.y());
    const QImage& im = finish();
    // Indexed by Quadrant, so its values have to stay 0 to 3.
    int counts[4] = {};
    // Pixels near the axes belong to either side; leave them out.
    for (int y = 0; y < im.height(); ++y)
        for (int x = 0; x < im.width(); ++x)
            if (im.pixel(x, y) == black && std::abs(x - 50) > 2 && std::abs(y - 50) > 2)
                ++counts[y < 50 ? (x > 50 ? UpperRight : UpperLeft)
                                : (x < 50 ? LowerLeft : LowerRight)];
    for (int q = 0; q < 4; ++q) {
        const bool expected = std::find(c.covered.begin(), c.covered.end(), q) != c.covered.end();
        // A single pixel is enough to count as covered, so an arc that runs past its radial by
        // more than the skipped band near the axis fails.
        EXPECT_EQ(counts[q] > 0, expected) << "quadrant " << q << " has " << counts[q];
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Directions, ArcTest, ::testing::Values(
    ArcCase{"RightToLeftCcw", ArcDirection::CounterClockwise, {99, 50}, {0, 50},
            {UpperRight, UpperLeft}},
    ArcCase{"RightToLeftCw", ArcDirection::Clockwise, {99, 50}, {0, 50},
            {LowerRight, LowerLeft}},
    ArcCase{"RightToTopCcw", ArcDirection::CounterClockwise, {90, 50}, {50, 0},
            {UpperRight}},
    ArcCase{"RightToTopCw", ArcDirection::Clockwise, {90, 50}, {50, 0},
            {LowerRight, LowerLeft, UpperLeft}},
    ArcCase{"SameRadialIsWholeEllipse", ArcDirection::Clockwise, {0, 0}, {10, 10},
            {UpperRight, UpperLeft, LowerLeft, LowerRight}}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST_F(QPainterSurfaceTest, Arc_OfAFlatEllipseStartsWhereTheRadialMeetsIt) {
    QPainterSurface& s = start(200, 100);
    // Ellipse centred on (100, 50), 160 wide and 40 high; from the radial up-right at 45 degrees
    // to the one straight up.
    s.arc(20, 30, 181, 71, 150, 0, 100, 0);
    const QImage& im = finish();
    // The limits start out reversed, so the first black pixel sets both of them.
    double lowest = 90, highest = 0;
    for (int y = 0; y < im.height(); ++y)
        for (int x = 0; x < im.width(); ++x)
            if (im.pixel(x, y) == black) {
                // The angle is taken at the pixel's middle, and y is turned round because rows
                // count downwards while angles count upwards.
                const double a = std::atan2(50 - (y + 0.5), x + 0.5 - 100) * 180 / std::numbers::pi;
                lowest = std::min(lowest, a);
                highest = std::max(highest, a);
            }
    // The angle is that of the radial as seen on the picture. Using 45 degrees as the ellipse's
    // parameter instead would start the arc at 80 cos 45 across and 20 sin 45 up, which is seen at
    // only about 14 degrees.
    EXPECT_NEAR(lowest, 45, 3);
    EXPECT_NEAR(highest, 90, 3);
}

TEST_F(QPainterSurfaceTest, Polygon_FillsWithTheBrushAlternately) {
    QPainterSurface& s = start();
    s.selectPen(Pen::stockNull());
    s.selectBrush(Brush::solid(redRgb));
    // A five-pointed star drawn in one stroke: its centre is crossed twice and stays empty.
    std::vector<Point> star;
    // Each corner lies 144 degrees on from the one before, starting at the top near (50, 5).
    // Skipping a neighbour each time makes the sides cross and encloses the centre twice.
    for (int i = 0; i < 5; ++i) {
        const double a = -std::numbers::pi / 2 + i * 4 * std::numbers::pi / 5;
        star.push_back({static_cast<int32_t>(50 + 45 * std::cos(a)),
                        static_cast<int32_t>(50 + 45 * std::sin(a))});
    }
    s.polygon(star);
    const QImage& im = finish();
    // The alternate rule leaves a doubly enclosed area empty, while a rule that fills by winding
    // would paint it red. The pixel checked next lies in the top spike, which is enclosed once.
    EXPECT_EQ(im.pixel(50, 52), white);
    EXPECT_EQ(im.pixel(50, 15), red);
    EXPECT_EQ(countOf(im, black), 0);
    EXPECT_GT(countOf(im, red), 1000);
}

TEST_F(QPainterSurfaceTest, Polygon_SquareFillsItsPixelsAndIsOutlined) {
    QPainterSurface& s = start();
    s.selectBrush(Brush::solid(redRgb));
    const Point square[] = {{10, 10}, {30, 10}, {30, 30}, {10, 30}};
    s.polygon(square);
    const QImage& im = finish();
    // Unlike a polyline, the polygon is closed back to its first point: four sides of 20 pixels.
    // The fill is what is left of the 21 by 21 square, 441 - 80 = 361.
    EXPECT_EQ(countOf(im, black), 80); // the outline includes every vertex
    EXPECT_EQ(countOf(im, red), 19 * 19);
}

TEST_F(QPainterSurfaceTest, NullPenAndBrush_DrawNothing) {
    QPainterSurface& s = start();
    s.selectPen(Pen::stockNull());
    s.selectBrush(Brush::stockNull());
    s.moveTo(10, 10);
    s.lineTo(90, 90);
    const Point points[] = {{10, 90}, {90, 10}, {50, 50}};
    s.polyline(points);
    s.polygon(points);
    s.rectangle(5, 5, 95, 95);
    s.ellipse(5, 5, 95, 95);
    // The null objects have to silence each kind of shape, including those drawn by the pen alone.
    s.arc(5, 5, 95, 95, 0, 0, 100, 100);
    EXPECT_EQ(inkOf(finish()).count, 0);
}

TEST_F(QPainterSurfaceTest, WidePen_IsInLogicalUnitsAndScales) {
    QPainterSurface& s = start();
    s.setMapMode(MapMode::Anisotropic);
    s.setWindowExt(1000, 1000);
    s.setViewportExt(100, 100);
    // Ten logical units make a pixel here, so the pen is 10 pixels wide. The line runs from 20 to
    // 80, and its round ends add 5 pixels on each side, which gives 70.
    s.selectPen(Pen::solid(100, {0, 0, 0}));
    s.moveTo(200, 500);
    s.lineTo(800, 500);
    const Ink ink = inkOf(finish());
    EXPECT_NEAR(ink.bounds.height(), 10, 1);
    EXPECT_NEAR(ink.bounds.width(), 70, 2); // round ends reach half the width beyond the points
}

TEST_F(QPainterSurfaceTest, ThinPen_StaysOnePixelUnderAMapping) {
    QPainterSurface& s = start();
    s.setMapMode(MapMode::Anisotropic);
    s.setWindowExt(1000, 1000);
    s.setViewportExt(100, 100);
    s.selectPen(Pen::solid(5, {0, 0, 0})); // half a pixel wide
    s.moveTo(0, 100);
    s.lineTo(500, 100);
    const Ink ink = inkOf(finish());
    // Units 0 to 500 are pixels 0 to 50 with the end left out. The pen's half pixel is widened to
    // a full one and does not fade or vanish.
    EXPECT_EQ(ink.count, 50);
    EXPECT_EQ(ink.bounds, QRect(0, 10, 50, 1));
}

// A mapping and the pixels a rectangle drawn under it must reach. In isotropic mode the smaller
// factor serves both axes: with extents of 1000 by 1000 and 100 by 50 it is 0.05, so 1000 units
// span pixels 0 to 49 in both directions.
struct MappingCase {
    const char* name;
    MapMode mode;
    QSize windowExt, viewportExt;
    QPoint windowOrg, viewportOrg;
    QRect logical; ///< left, top, right, bottom as x, y, x + width, y + height
    QRect device;  ///< the pixels the rectangle's outline should span
};

class MappingTest : public QPainterSurfaceTest,
                    public ::testing::WithParamInterface<MappingCase> {};

TEST_P(MappingTest, RectangleLandsOnTheMappedPixels) {
    const MappingCase& c = GetParam();
    QPainterSurface& s = start(120, 120);
    s.setMapMode(c.mode);
    s.setWindowExt(c.windowExt.width(), c.windowExt.height());
    s.setViewportExt(c.viewportExt.width(), c.viewportExt.height());
    // A point loses the window origin, is scaled, and gains the viewport origin. In the Origins
    // case 100 becomes (100 - 100) / 10 + 10 = 10, and the far side at 600 becomes 60, so the last
    // pixel is 59.
    s.setWindowOrg(c.windowOrg.x(), c.windowOrg.y());
    s.setViewportOrg(c.viewportOrg.x(), c.viewportOrg.y());
    s.rectangle(c.logical.x(), c.logical.y(), c.logical.x() + c.logical.width(),
                c.logical.y() + c.logical.height());
    EXPECT_EQ(inkOf(finish()).bounds, c.device);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Modes, MappingTest, ::testing::Values(
    //          name                       mode                  window ext    viewport ext
    //          window org  viewport org  logical box           device pixels
    MappingCase{"TextIgnoresExtents",      MapMode::Text,        {1000, 1000}, {100, 100},
                {0, 0},     {3, 4},       {10, 10, 10, 10},     {QPoint(13, 14), QPoint(22, 23)}},
    MappingCase{"Anisotropic",             MapMode::Anisotropic, {1000, 1000}, {100, 100},
                {0, 0},     {0, 0},       {0, 0, 500, 500},     {QPoint(0, 0), QPoint(49, 49)}},
    MappingCase{"AnisotropicStretches",    MapMode::Anisotropic, {1000, 1000}, {100, 50},
                {0, 0},     {0, 0},       {0, 0, 500, 500},     {QPoint(0, 0), QPoint(49, 24)}},
    MappingCase{"IsotropicKeepsTheAspect", MapMode::Isotropic,   {1000, 1000}, {100, 50},
                {0, 0},     {0, 0},       {0, 0, 1000, 1000},   {QPoint(0, 0), QPoint(49, 49)}},
    MappingCase{"Origins",                 MapMode::Anisotropic, {1000, 1000}, {100, 100},
                {100, 100}, {10, 10},     {100, 100, 500, 500}, {QPoint(10, 10), QPoint(59, 59)}}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST_F(QPainterSurfaceTest, TextOut_InkLiesBelowAndRightOfTheReference) {
    QPainterSurface& s = start(200, 100);
    s.selectFont(Font{"Arial", 20});
    // With an opaque background the cell would count as drawn, and the bounds would tell nothing
    // about the letters.
    s.setBkMode(BkMode::Transparent);
    s.textOut(30, 40, "Hg");
    // Read before finish(), which destroys the surface that `s` refers to.
    const int height = s.charHeight();
    const Ink ink = inkOf(finish());
    ASSERT_GT(ink.count, 0);
    EXPECT_GE(ink.bounds.left(), 30);
    EXPECT_LE(ink.bounds.left(), 34);
    EXPECT_GE(ink.bounds.top(), 40);
    // The reference point is the top of the cell and not the baseline: the capital starts within
    // the upper third of the cell below it.
    EXPECT_LE(ink.bounds.top(), 40 + height / 3);
    EXPECT_LT(ink.bounds.bottom(), 40 + height);
}

TEST_F(QPainterSurfaceTest, TextOut_OneByteDrawsAsQtDrawsItsCharacter) {
    struct Case {
        Font font;
        int scale;
    };
    const Case cases[] = {
        {{"Arial", 12}, 1},
        {{"Arial", 9, 700}, 1},
        {{"Times New Roman", 14, 400, true}, 1},
        {{"Courier New", 27, 700, true, false, false, 204}, 1},
        {{"Arial", 12, 400, false, false, false, 161}, 1},
        {{"Wingdings", 16}, 1},
        {{"Arial", 12}, 3},
        {{"Times New Roman", 9, 400, false, false, false, 204}, 2},
    };
    const QColor blue(30, 60, 200);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.font.face + " " + std::to_string(c.font.height) + " scale " +
                     std::to_string(c.scale));
        const CodePage page = codePageForCharset(c.font.charset);
        // Covers the 223 byte values from the first one after the space up to 255, so each
        // charset's upper half is tested as well.
        for (int byte = 0x21; byte <= 0xff; ++byte) {
            SCOPED_TRACE(byte);
            QPainterSurface& s = start(30 * c.scale, 40 * c.scale);
            s.setMapMode(MapMode::Anisotropic);
            // The viewport extent alone is changed, which makes one unit `scale` pixels wide,
            // matching painter.scale() below.
            s.setViewportExt(c.scale, c.scale);
            s.selectFont(c.font);
            s.setBkMode(BkMode::Transparent);
            s.setTextColor({30, 60, 200});
            const char text = char(byte);
            s.textOut(5, 7, std::string_view(&text, 1));
            const QImage drawn = finish();

            QImage expected(drawn.size(), QImage::Format_RGB32);
            expected.fill(white);
            QPainter painter(&expected);
            painter.scale(c.scale, c.scale);
            const QFont font = qtFontOf(c.font);
            painter.setFont(font);
            painter.setPen(blue);
            // textOut() takes the top of the cell while drawText() takes the baseline, so the
            // font's ascent is added. The byte goes through the charset's code page first, since
            // Qt draws characters and not bytes.
            painter.drawText(QPointF(5, 7 + QFontMetrics(font, &expected).ascent()),
                             QString(QChar(char16_t(decodeByte(page, uint8_t(byte))))));
            painter.end();
            // Stops at the first wrong byte; the traces above name the font, the scale and the
            // byte.
            ASSERT_TRUE(drawn == expected);
        }
    }
}

TEST_F(QPainterSurfaceTest, TextOut_OpaqueFillsTheCellAndTransparentDoesNot) {
    for (const BkMode mode : {BkMode::Opaque, BkMode::Transparent}) {
        QPainterSurface& s = start(200, 100);
        s.selectFont(Font{"Arial", 20});
        s.setBkColor(greenRgb);
        s.setTextColor(redRgb);
        s.setBkMode(mode);
        s.textOut(30, 40, "Hg");
        // The cell is as wide as the text's advance and as high as the font, and is measured while
        // the surface is still open.
        const QRect cell(30, 40, s.textAdvance("Hg"), s.charHeight());
        const QImage& im = finish();
        const Ink ink = inkOf(im);
        if (mode == BkMode::Opaque) {
            // An opaque background fills the cell up to its corners and nothing beyond it, so the
            // ink's bounds are the cell itself.
            EXPECT_EQ(ink.bounds, cell);
            EXPECT_EQ(im.pixel(cell.topLeft()), green);
            EXPECT_EQ(im.pixel(cell.bottomRight()), green);
        } else {
            EXPECT_EQ(countOf(im, green), 0);
            // Without the fill, the letters themselves must stay inside the cell that the metrics
            // promise.
            EXPECT_TRUE(cell.contains(ink.bounds));
        }
        EXPECT_GT(countOf(im, red), 20);
    }
}

TEST_F(QPainterSurfaceTest, Metrics_AreSaneAndTheSameOnEverySurface) {
    auto measuring = makeMeasuringSurface();
    QPainterSurface& s = start();
    for (Surface* surface : {static_cast<Surface*>(measuring.get()), static_cast<Surface*>(&s)})
        surface->selectFont(Font{"Arial", 12});
    EXPECT_GE(s.charHeight(), 12);
    EXPECT_LE(s.charHeight(), 16);
    EXPECT_GE(s.textAdvance("Hello"), 20);
    EXPECT_LE(s.textAdvance("Hello"), 40);
    EXPECT_EQ(s.textAdvance(""), 0);
    // Layout done with the measuring surface has to fit what is later drawn, so both must give the
    // same numbers.
    EXPECT_EQ(measuring->charHeight(), s.charHeight());
    EXPECT_EQ(measuring->textAdvance("Hello"), s.textAdvance("Hello"));

    measuring->selectFont(Font{"Arial", 24});
    // Twice the font size gives about twice the height. Sizes are rounded to whole units, so two
    // units of difference are allowed.
    EXPECT_NEAR(measuring->charHeight(), 2 * s.charHeight(), 2);
    EXPECT_GT(measuring->textAdvance("Hello"), 3 * s.textAdvance("Hello") / 2);
}

TEST_F(QPainterSurfaceTest, Metrics_AreInLogicalUnitsUnderAMapping) {
    auto plain = makeMeasuringSurface();
    QPainterSurface& s = start();
    s.setMapMode(MapMode::Anisotropic);
    s.setWindowExt(1000, 1000);
    s.setViewportExt(100, 100);
    plain->selectFont(Font{"Arial", 40});
    s.selectFont(Font{"Arial", 40});
    // The mapping shrinks the picture to a tenth and must not change the metrics, which stay in
    // the units the caller draws in.
    EXPECT_EQ(s.charHeight(), plain->charHeight());
    s.setBkMode(BkMode::Transparent);
    s.textOut(0, 0, "H");
    // A 40-unit font at one tenth is about 4 pixels tall.
    EXPECT_LE(inkOf(finish()).bounds.height(), 5);
}

TEST_F(QPainterSurfaceTest, Weight_SelectsTheBoldFace) {
    auto measuring = makeMeasuringSurface();
    measuring->selectFont(Font{"Arial", 30, 400});
    const int32_t normal = measuring->textAdvance("mmmmmmmm");
    measuring->selectFont(Font{"Arial", 30, 700});
    // The bold face is the wider one, so equal widths would mean that the weight never reached the
    // font.
    EXPECT_GT(measuring->textAdvance("mmmmmmmm"), normal);
}

struct CodePageCase {
    const char* name;
    // Decides what the bytes mean: E4 E1 is δα under charset 161 and äá under charset 1.
    int32_t charset;
    std::string bytes;
    const char* utf8;
};

class CodePageTest : public QPainterSurfaceTest,
                     public ::testing::WithParamInterface<CodePageCase> {};

TEST_P(CodePageTest, BytesDrawAsTheirCharacters) {
    const CodePageCase& c = GetParam();
    QPainterSurface& s = start(200, 60);
    s.selectFont(Font{"Arial", 24, 400, false, false, false, c.charset});
    s.setBkMode(BkMode::Transparent);
    s.textOut(10, 10, c.bytes);
    // Taken while the surface is open, then compared below with the width Qt gives for the same
    // text.
    const int32_t advance = s.textAdvance(c.bytes);
    const QImage drawn = finish();

    QImage expected(200, 60, QImage::Format_RGB32);
    expected.fill(white);
    {
        QPainter p(&expected);
        // The surface is asked for Arial and must come out as this face, because the pictures are
        // compared pixel for pixel. The size is given in pixels, so the image's resolution plays
        // no part.
        QFont font("Liberation Sans");
        font.setPixelSize(24);
        p.setFont(font);
        const QString text = QString::fromUtf8(c.utf8);
        p.drawText(QPointF(10, 10 + p.fontMetrics().ascent()), text);
        EXPECT_EQ(advance, p.fontMetrics().horizontalAdvance(text));
    }
    // Two blank pictures would be equal too, so there has to be some ink.
    EXPECT_GT(inkOf(drawn).count, 0);
    EXPECT_TRUE(drawn == expected);
    // The fixture saves the drawn picture when a test fails; this adds the expected one to hold
    // beside it.
    if (HasFailure())
        expected.save(QDir::current().filePath(QString("codepage_expected_") + c.name + ".png"));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Charsets, CodePageTest, ::testing::Values(
    CodePageCase{"Cyrillic",         204, "\xC0\xE1\xE2\xFF", "Абвя"},
    CodePageCase{"Greek",            161, "\xE4\xE1",         "δα"},
    CodePageCase{"WesternGreekByte", 1,   "\xE4\xE1",         "äá"},
    CodePageCase{"WesternDefault",   0,   "H\x80",           "H€"}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST_F(QPainterSurfaceTest, SelectFunctions_ReturnThePreviousObjects) {
    QPainterSurface& s = start();
    const Pen pen = Pen::solid(3, redRgb);
    // The first call returns the surface's default and the second returns what the first one set,
    // so each pair checks both the starting state and the storing.
    EXPECT_EQ(s.selectPen(pen), Pen::stockBlack());
    EXPECT_EQ(s.selectPen(Pen::stockNull()), pen);
    const Brush brush = Brush::solid(greenRgb);
    EXPECT_EQ(s.selectBrush(brush), Brush::stockWhite());
    EXPECT_EQ(s.selectBrush(Brush::stockNull()), brush);
    const Font font{"Times New Roman", 18, 700, true, false, true, 204};
    EXPECT_EQ(s.selectFont(font), Font{});
    EXPECT_EQ(s.selectFont(Font{}), font);
    EXPECT_EQ(s.setTextColor(redRgb), (Rgb{0, 0, 0}));
    EXPECT_EQ(s.setTextColor(greenRgb), redRgb);
    EXPECT_EQ(s.setBkColor(redRgb), (Rgb{255, 255, 255}));
    EXPECT_EQ(s.setBkMode(BkMode::Transparent), BkMode::Opaque);
    EXPECT_EQ(s.setBkMode(BkMode::Opaque), BkMode::Transparent);
    EXPECT_EQ(s.setArcDirection(ArcDirection::Clockwise), ArcDirection::CounterClockwise);
    EXPECT_EQ(s.setArcDirection(ArcDirection::CounterClockwise), ArcDirection::Clockwise);
}

TEST_F(QPainterSurfaceTest, FreshSurface_HasTheDefaultsOfADeviceContext) {
    constexpr QRgb grey = 0xff808080;
    // The background is grey so that the default white brush and the white text cell stand out
    // from it.
    QPainterSurface& s = start(100, 100, grey);
    s.rectangle(10, 10, 20, 20); // black one-pixel pen, white brush
    s.textOut(30, 30, "H");      // black text on an opaque white cell
    const QRect cell(30, 30, s.textAdvance("H"), s.charHeight());
    const QImage& im = finish();
    EXPECT_EQ(im.pixel(10, 10), black);
    EXPECT_EQ(im.pixel(15, 15), white);
    EXPECT_EQ(im.pixel(cell.topLeft()), white);
    EXPECT_EQ(im.pixel(cell.bottomRight()), white);
    // One pixel past the cell's corner is still grey, so the white fill ends exactly with the
    // cell.
    EXPECT_EQ(im.pixel(cell.bottomRight() + QPoint(1, 1)), grey);
    EXPECT_GT(countOf(im.copy(cell), black), 0);
}

TEST_F(QPainterSurfaceTest, Svg_ThinPenIsOneInchOverNinetySix) {
    for (const int dpi : {96, 192}) {
        QBuffer buffer;
        QSvgGenerator svg;
        svg.setOutputDevice(&buffer);
        svg.setResolution(dpi);
        svg.setSize(QSize(100, 100));
        {
            // The inner block ends the painting, which is when the generator writes its output;
            // the buffer is read after that.
            QPainterSurface s(&svg);
            ASSERT_TRUE(s.isActive());
            s.moveTo(10, 10);
            s.lineTo(90, 10);
        }
        const QString text = QString::fromUtf8(buffer.data());
        // One inch over 96 is one unit at 96 dpi and two units at 192 dpi, so the line keeps its
        // width on paper.
        EXPECT_TRUE(text.contains(QString("stroke-width=\"%1\"").arg(dpi / 96)))
            << qPrintable(text);
    }
}

TEST_F(QPainterSurfaceTest, Svg_HoldsFontSizesAndShowsControlCharactersAsReplacements) {
    QBuffer buffer;
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setSize(QSize(100, 100));
    {
        QPainterSurface s(&svg);
        // The largest 32-bit height must be held to the output limit before it reaches the file.
        s.selectFont({"Arial", std::numeric_limits<int32_t>::max(), 400, false, false, false, 1});
        // XML 1.0 does not allow the characters 01 and 1F, so writing them raw would make the file
        // unreadable. The literal is in two pieces because a hex escape takes up every hex digit
        // that follows, and the b would become part of it.
        s.textOut(10, 10,
                  "a\x01\x1f"
                  "b");
    }
    QXmlStreamReader xml(buffer.data());
    QStringList sizes, texts;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) continue;
        if (xml.attributes().hasAttribute(QLatin1String("font-size")))
            sizes << xml.attributes().value(QLatin1String("font-size")).toString();
        // Comes after the attributes are read, because readElementText() moves the reader on to
        // the end of the element.
        if (xml.name() == QLatin1String("text")) texts << xml.readElementText();
    }
    EXPECT_FALSE(xml.hasError()) << qPrintable(xml.errorString());
    // Without any sizes the loop below would check nothing and pass.
    ASSERT_FALSE(sizes.isEmpty());
    for (const QString& size : sizes)
        EXPECT_EQ(size, QString::number(maxOutputFontHeight));
    EXPECT_EQ(texts, QStringList{QString::fromUtf8("a\uFFFD\uFFFDb")});
}

TEST_F(QPainterSurfaceTest, DashedLine_FarBeyondTheDeviceDrawsTheSamePixelsAsItsVisiblePart) {
    QPainterSurface& near = start();
    drawDashedLine(near, {-100, 50}, {200, 50}, 1, 5, {});
    // Kept as a copy, since the next start() replaces the fixture's picture.
    const QImage expected = finish();
    // 99,999 dashes, in the same phase; only the few that show are drawn.
    QPainterSurface& far = start();
    // The starts, -100 and -250000, are 249,900 apart. That is a multiple of ten, so a pattern
    // that repeats every ten pixels falls on the same columns in both pictures.
    drawDashedLine(far, {-250000, 50}, {249995, 50}, 1, 5, {});
    EXPECT_EQ(finish(), expected);
    // Half of the 100 visible pixels are black, which also rules out that the two pictures match
    // because both are blank.
    EXPECT_EQ(countOf(expected, black), 50);
}

} // namespace
} // namespace kestro
