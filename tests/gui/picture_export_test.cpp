// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/picture_export.h"

#include "core/app/settings.h"
#include "core/common/atomic_file.h"
#include "core/formats/ksb.h"
#include "core/formats/picture_drawing.h"
#include "core/model/selection_bounds.h"
#include "core/render/document_renderer.h"
#include "core/render/selection_picture.h"
#include "qt/qpainter_surface.h"
#include "support/fixtures.h"

#include <QGuiApplication>
#include <QImage>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

namespace kestro {
namespace {

// Loads sample drawings, has them written as PNG, SVG or PDF bytes in memory, and checks what
// comes out. The PNG checks decode those bytes into an image and compare it with a golden picture,
// with single expected colours, or with the same page painted straight through the surface. The
// SVG check walks the XML, and the round trip writes each format to disk and reads the document
// back out of it. Expected sizes of cropped pictures come from the same area calculation the core
// offers, so the tests follow its margins instead of repeating them.
class PictureExport : public ::testing::Test {
  protected:
    // Qt needs one application object before it lays out text. It keeps references to argc and
    // argv, so both are static and live as long as the application does.
    static void SetUpTestSuite() {
        static int argc = 1;
        static char* argv[] = {const_cast<char*>("picture_export_test"), nullptr};
        static QGuiApplication app(argc, argv);
    }

    // The read is checked with EXPECT because a function that returns a value cannot use ASSERT; a
    // failed read marks the test as failed and still hands back the document as far as it was
    // read.
    static Document load(const std::string& name) {
        const auto measure = makeMeasuringSurface();
        Document doc;
        const Settings settings;
        EXPECT_EQ(readKsb(test::fixture(name), doc, {settings, *measure, {}}).status,
                  IoStatus::Done);
        return doc;
    }

    // Converting to RGB32 lets callers compare plain colours whether the PNG was written with a
    // palette or not.
    static QImage render(const Document& doc, const Settings& settings, int32_t scale = 1) {
        return image(pngPicture(doc, settings, scale)).convertToFormat(QImage::Format_RGB32);
    }

    // A missing picture is recorded as a failure and becomes a null image through the empty byte
    // string, so the optional is never dereferenced while empty.
    static QImage image(const std::optional<std::string>& png) {
        EXPECT_TRUE(png);
        return QImage::fromData(QByteArray::fromStdString(png.value_or("")));
    }
};

/// Pixels whose colour differs from the golden picture by more than a faint anti-aliasing step.
int differingPixels(const QImage& a, const QImage& b, QImage& diff) {
    // Both pictures must have the same size, since the loops run over the size of `a` and read `b`
    // at the same places. The caller asserts this first.
    diff = QImage(a.size(), QImage::Format_RGB32);
    diff.fill(Qt::white);
    int count = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            // The three channel differences are added up: a grey that is off by 32 in each channel
            // gives 96 and still passes, one that is off by 33 gives 99 and counts.
            if (std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) +
                    std::abs(qBlue(p) - qBlue(q)) >
                96) {
                ++count;
                diff.setPixel(x, y, qRgb(255, 0, 0));
            }
        }
    return count;
}

TEST_F(PictureExport, EveryKindMatchesTheGoldenPicture) {
    const QImage actual = render(load("every_kind.ksb"), Settings{});
    const QImage golden(QString::fromStdString(test::fixture("every_kind.png")));
    ASSERT_FALSE(golden.isNull());
    ASSERT_EQ(actual.size(), golden.size());
    QImage diff;
    const int differing =
        differingPixels(actual, golden.convertToFormat(QImage::Format_RGB32), diff);
    // The pictures are saved under the same condition that makes the check below fail, so a
    // passing run leaves no files behind.
    if (differing > 200) {
        actual.save("every_kind.actual.png");
        diff.save("every_kind.diff.png");
    }
    EXPECT_LE(differing, 200) << "see every_kind.actual.png and every_kind.diff.png in "
                              << std::filesystem::current_path();
}

TEST_F(PictureExport, PageBorderGridAndScale) {
    Document empty;
    Settings settings;
    QImage page = render(empty, settings);
    EXPECT_EQ(page.size(), QSize(pageWidth, pageHeight));
    EXPECT_EQ(page.pixel(0, 0), qRgb(0, 0, 0));
    EXPECT_EQ(page.pixel(826, 1168), qRgb(0, 0, 0));
    EXPECT_EQ(page.pixel(20, 5), qRgb(255, 255, 255));

    settings.drawGrid = true;
    page = render(empty, settings);
    EXPECT_EQ(page.pixel(20, 5), qRgb(180, 180, 180));
    EXPECT_EQ(page.pixel(5, 40), qRgb(180, 180, 180));
    // Column 20 carries a grid line and column 21 is white again, so the line does not spread to
    // its right at scale 1.
    EXPECT_EQ(page.pixel(21, 5), qRgb(255, 255, 255));

    const QImage big = render(empty, settings, 3);
    EXPECT_EQ(big.size(), QSize(3 * pageWidth, 3 * pageHeight));
    // The grid pixel (20, 5) of the unscaled page lands at (60, 15) when everything is three times
    // as large.
    EXPECT_EQ(big.pixel(60, 15), qRgb(180, 180, 180));
}

TEST_F(PictureExport, BondsDrawInTheirColour) {
    Document doc;
    // Room is made first because the atoms are written by index and counted by hand afterwards,
    // not appended.
    ensureHeadroom(doc);
    doc.atoms[0] = {.type = 1, .x = 100, .y = 100};
    doc.atoms[1] = {.type = 1, .x = 200, .y = 100};
    doc.atomCount = 2;
    ASSERT_TRUE(addBond(doc, 0, 1, 1, 0, 3.0f, 1.0f, 200, 0, 0));
    const QImage page = render(doc, Settings{});
    EXPECT_EQ(page.pixel(150, 100), qRgb(200, 0, 0));
    // Ten pixels below the bond the page must still be white, which shows that the colour stays
    // with the line.
    EXPECT_EQ(page.pixel(150, 110), qRgb(255, 255, 255));
}

/// The page as the draw window shows it at the top-left corner.
QImage screenPage(const Document& doc) {
    QImage page(pageWidth, pageHeight, QImage::Format_RGB32);
    page.fill(qRgb(drawWindowBackground.r, drawWindowBackground.g, drawWindowBackground.b));
    QPainterSurface s(&page);
    documentPass(s, doc, RenderMode::Screen, 0, 0, Settings{});
    return page;
}

/// Bonds in 300 colours.
Document rainbow() {
    Document doc;
    // Each pass gives its bond a colour of its own: i = 255 gives (255, 0, 100) and i = 256 gives
    // (0, 1, 100). With 300 of them the page has more colours than the 256 a PNG palette can hold.
    // The bonds stand two units apart, so they do not cover each other.
    for (int32_t i = 0; i < 300; ++i) {
        ensureHeadroom(doc);
        doc.atoms[size_t(doc.atomCount)] = {.type = 1, .x = 20.0f + 2 * float(i % 390), .y = 20};
        doc.atoms[size_t(doc.atomCount + 1)] = {
            .type = 1, .x = 20.0f + 2 * float(i % 390), .y = 900};
        // The count goes up before the bond is added, so the two new atoms already belong to the
        // document when the bond names them as the last two.
        doc.atomCount += 2;
        EXPECT_TRUE(
            addBond(doc, doc.atomCount - 2, doc.atomCount - 1, 1, 0, 1, 1, i % 256, i / 256, 100));
    }
    return doc;
}

TEST_F(PictureExport, PngIsIndexedWhenTheColoursFitAndKeepsEveryPixel) {
    struct Case {
        const char* name;
        Document doc;
        bool indexed;
    };
    const Case cases[] = {
        {"a drawing in black", load("handwritten21.ksb"), true},
        {"an empty page", Document{}, true},
        {"bonds in 300 colours", rainbow(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QImage written = image(pngPicture(c.doc, Settings{}, 1));
        // The format is looked at before any conversion, because converting to RGB32 would hide
        // whether the file had a palette.
        EXPECT_EQ(written.format() == QImage::Format_Indexed8, c.indexed);
        EXPECT_TRUE(written.convertToFormat(QImage::Format_RGB32) == screenPage(c.doc));
    }
}

TEST_F(PictureExport, FailedWritesLeaveNothing) {
    test::ScratchDir dir;
    for (const PictureFormat format :
         {PictureFormat::Png, PictureFormat::Svg, PictureFormat::Pdf}) {
        // The picture is complete in memory before a file is touched, so making the bytes must
        // succeed here and the failure can come from the write alone.
        const std::optional<std::string> bytes = picture(format, Document{}, Settings{}, {});
        ASSERT_TRUE(bytes);
        // The folder "missing" is never created, so the write has nowhere to go and reports
        // ENOENT.
        EXPECT_EQ(writeFileAtomically(dir.file("missing/a"), *bytes).error, ENOENT);
    }
    // Scales of 0 and 17 are refused with an empty optional, not clamped to a usable value.
    EXPECT_FALSE(pngPicture(Document{}, Settings{}, 0));
    EXPECT_FALSE(pngPicture(Document{}, Settings{}, 17));
    // Neither the folder nor a leftover temporary file may remain after the failed writes.
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

/// The cropped area of the whole drawing, as the writers work it out.
PictureArea croppedAreaOf(const Document& doc, int32_t margin) {
    // The area is worked out from the selection, so everything is selected first, in a copy that
    // leaves the caller's document as it was.
    Document all = doc;
    selectEverything(all);
    const auto measure = makeMeasuringSurface();
    return croppedArea(all, Settings{}, *measure, margin);
}

// Opacity is tested too because a fully transparent pixel may hold black as its colour; by its
// grey value alone, a clear background would count as ink.
bool dark(QRgb p) {
    return qAlpha(p) > 128 && qGray(p) < 96;
}

TEST_F(PictureExport, PublicationPngIsTheCroppedDrawingAtItsResolution) {
    const Document doc = load("handwritten21.ksb");
    // The class name is spelled out because the variable being declared is also called `image` and
    // hides the helper from this point on.
    const QImage image = PictureExport::image(pngPicture(doc, Settings{}, 1,
                                                         {.dpi = 300, .crop = true, .margin = 5}))
                             .convertToFormat(QImage::Format_ARGB32);
    const PictureArea area = croppedAreaOf(doc, 5);
    EXPECT_EQ(image.size(), QSize(pixelsAt(area.width, 300), pixelsAt(area.height, 300)));
    // PNG stores its resolution as whole pixels per metre. 300 dpi is about 11811.02 of them,
    // hence the tolerance of one.
    EXPECT_NEAR(image.dotsPerMeterX(), 300 / 0.0254, 1);

    // The drawing reaches to the margin on every side: 5 units are 15 pixels.
    int left = image.width(), right = -1, top = image.height(), bottom = -1, grey = 0;
    // The limits start out reversed, so the first inked pixel sets all four. If nothing was drawn
    // they stay that way and the margin checks below fail.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            if (qGray(p) < 250) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
            // Edges of black lines in shades of grey.
            if (qRed(p) == qGreen(p) && qGreen(p) == qBlue(p) && qGray(p) > 40 && qGray(p) < 215)
                ++grey;
        }
    EXPECT_NEAR(left, 15, 4);
    EXPECT_NEAR(top, 15, 4);
    EXPECT_NEAR(image.width() - 1 - right, 15, 4);
    EXPECT_NEAR(image.height() - 1 - bottom, 15, 4);
    // Smoothing leaves many in-between greys along the black lines; a drawing with hard edges
    // would not reach this number.
    EXPECT_GT(grey, 100);
    EXPECT_EQ(image.pixel(0, 0), qRgb(255, 255, 255));

    const QImage clear =
        PictureExport::image(
            pngPicture(doc, Settings{}, 1,
                       {.dpi = 150, .crop = true, .margin = 5, .transparent = true}))
            .convertToFormat(QImage::Format_ARGB32);
    // The area is the one used at 300 dpi, since the resolution changes the pixels and not the
    // part of the page that is cut out.
    EXPECT_EQ(clear.size(), QSize(pixelsAt(area.width, 150), pixelsAt(area.height, 150)));
    EXPECT_EQ(qAlpha(clear.pixel(0, 0)), 0);
    int opaque = 0;
    for (int y = 0; y < clear.height(); ++y)
        for (int x = 0; x < clear.width(); ++x)
            opaque += dark(clear.pixel(x, y));
    EXPECT_GT(opaque, 50);
}

TEST_F(PictureExport, CleanSvgParsesWithOneTextPerLabelAndTheCroppedViewBox) {
    const Document doc = load("every_kind.ksb");
    QXmlStreamReader xml(
        QByteArray::fromStdString(svgPicture(doc, Settings{}, {.crop = true, .margin = 7})));
    int texts = 0, frames = 0;
    QString viewBox;
    while (!xml.atEnd()) {
        // Start tags alone are looked at, so an element is counted once and not again at its end
        // tag.
        if (xml.readNext() != QXmlStreamReader::StartElement) continue;
        if (xml.name() == QLatin1String("svg"))
            viewBox = xml.attributes().value("viewBox").toString();
        if (xml.name() == QLatin1String("text")) {
            ++texts;
            EXPECT_FALSE(xml.attributes().value("font-family").isEmpty());
        }
        if (xml.name() == QLatin1String("rect")) ++frames;
    }
    // The loop also stops at a syntax error, because atEnd() is true then as well; without this
    // check a truncated file could pass for a short one.
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_EQ(texts, doc.labelCount);
    const PictureArea area = croppedAreaOf(doc, 7);
    // The view box is in page units: left and top keep the crop's place on the page instead of
    // moving to zero.
    EXPECT_EQ(viewBox.toStdString(), std::to_string(area.left) + " " + std::to_string(area.top) +
                                         " " + std::to_string(area.width) + " " +
                                         std::to_string(area.height));
    // The white background and the one opaque label's background: no page frame.
    EXPECT_EQ(frames, 2);
}

TEST_F(PictureExport, EveryPictureReadsBackAsTheSameDocument) {
    struct Row {
        const char* name;
        PictureFormat format;
        PictureOptions options;
    };
    const Row rows[] = {
        {"page.png", PictureFormat::Png, {}},
        {"crop.png", PictureFormat::Png, {.dpi = 200, .crop = true}},
        {"page.svg", PictureFormat::Svg, {}},
        {"crop.svg", PictureFormat::Svg, {.crop = true, .transparent = true}},
        {"page.pdf", PictureFormat::Pdf, {}},
        {"crop.pdf", PictureFormat::Pdf, {.crop = true}},
    };
    const auto measure = makeMeasuringSurface();
    const Settings settings;
    for (const char* fixture : {"every_kind.ksb", "handwritten21.ksb"}) {
        const Document doc = load(fixture);
        // Each fixture gets a fresh folder because the rows use the same file names for both.
        test::ScratchDir dir;
        for (const Row& r : rows) {
            const std::string path = dir.file(r.name);
            const std::optional<std::string> bytes = picture(r.format, doc, settings, r.options);
            ASSERT_TRUE(bytes) << r.name;
            ASSERT_TRUE(writeFileAtomically(path, *bytes)) << r.name;
            Document back;
            EXPECT_TRUE(readPicture(path, back, {settings, *measure, {}}).done()) << r.name;
            // The documents are compared in their written form. Cropped pictures have to pass too,
            // so cropping trims what is shown and not the document carried in the file.
            EXPECT_EQ(writeKsb(back), writeKsb(doc)) << fixture << " " << r.name;
        }
    }
}

} // namespace
} // namespace kestro
