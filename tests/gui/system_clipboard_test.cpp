// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/system_clipboard.h"

#include "core/app/settings.h"
#include "core/commands.h"
#include "core/formats/ksb.h"
#include "core/formats/picture_drawing.h"
#include "core/model/selection_bounds.h"
#include "core/render/selection_picture.h"
#include "qt/menus.h"
#include "qt/qpainter_surface.h"
#include "support/editor_fixture.h"
#include "support/fixtures.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QClipboard>
#include <QMimeData>
#include <QXmlStreamReader>

namespace kestro {
namespace {

// A failed read is recorded as a non-fatal expectation and the document is still returned, because
// a fatal ASSERT cannot be used in a function that returns a value. Tests that depend on the
// content assert on it themselves.
Document fixtureDocument(const std::string& name, Surface& measure) {
    Document doc;
    const Settings settings;
    EXPECT_TRUE(readKsb(test::fixture(name), doc, {settings, measure, {}}).done());
    return doc;
}

class SystemClipboard : public test::EditorTest {};

TEST_F(SystemClipboard, TheBitmapShowsEveryLabelAtThePictureResolution) {
    const auto measure = makeMeasuringSurface();
    Document doc = fixtureDocument("handwritten21.ksb", *measure);
    ASSERT_GE(doc.labelCount, 2);
    selectEverything(doc);
    const Settings settings; // 300 dpi
    // The KSB text is written from the same selected document that is drawn, so picture and
    // embedded drawing describe the same content.
    putSelectionPicture(doc, settings, *measure, writeKsb(doc));

    const QImage image =
        QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32);
    // The expected crop uses the same settings and margin as the picture. It gives the expected
    // size, and its top-left corner is the origin for the label boxes below.
    const PictureArea area = croppedArea(doc, settings, *measure, settings.pictureMargin);
    ASSERT_EQ(image.size(), QSize(pixelsAt(area.width, 300), pixelsAt(area.height, 300)));
    for (int32_t k = 0; k < doc.labelCount; ++k) {
        const Label& l = doc.labels[size_t(k)];
        // Document units are 100 to the inch, so 300 dpi makes 3 pixels a unit: a label starting
        // 10 units right of the area's left edge starts at pixel 30. The corners given to QRect
        // are inclusive, hence the <= in the loops.
        const QRect box(QPoint(int((l.left - area.left) * 3), int((l.top - area.top) * 3)),
                        QPoint(int((l.right - area.left) * 3), int((l.bottom - area.top) * 3)));
        // The validity test comes first, so a box that reaches past the picture's edge never reads
        // a pixel outside it.
        int darkPixels = 0;
        for (int y = box.top(); y <= box.bottom(); ++y)
            for (int x = box.left(); x <= box.right(); ++x)
                darkPixels += image.valid(x, y) && qGray(image.pixel(x, y)) < 100;
        EXPECT_GT(darkPixels, 20) << l.text;
    }
}

TEST_F(SystemClipboard, EveryPictureOnTheClipboardCarriesTheSelection) {
    const auto measure = makeMeasuringSurface();
    Document doc = fixtureDocument("every_kind.ksb", *measure);
    selectEverything(doc);
    const std::string ksb = writeKsb(doc);
    putSelectionPicture(doc, Settings{}, *measure, ksb);
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    for (const char* type : {emfMimeType, svgMimeType, pngMimeType}) {
        const QByteArray picture = data->data(QString::fromLatin1(type));
        std::string back;
        // The size is passed along with the pointer because EMF and PNG are binary and can hold
        // zero bytes. Both checks are non-fatal, so a failure in one format still lets the others
        // run.
        EXPECT_TRUE(drawingInPicture({picture.constData(), size_t(picture.size())}, back).done())
            << type;
        EXPECT_EQ(back, ksb) << type;
    }
    // A malformed document also ends this loop, since the reader counts an error as the end. The
    // hasError check afterwards tells that case from a complete read.
    QXmlStreamReader svg(data->data(QString::fromLatin1(svgMimeType)));
    int texts = 0;
    while (!svg.atEnd())
        if (svg.readNext() == QXmlStreamReader::StartElement && svg.name() == QLatin1String("text"))
            ++texts;
    EXPECT_FALSE(svg.hasError());
    EXPECT_EQ(texts, doc.labelCount);
    EXPECT_EQ(drawingOnClipboard(), ksb);
}

TEST_F(SystemClipboard, PastingAPictureFromAnotherKestrobelRestoresItsMolecules) {
    const auto measure = makeMeasuringSurface();
    Document source = fixtureDocument("handwritten21.ksb", *measure);
    selectEverything(source);
    // SVG is the one format placed on the clipboard here, so the paste has nothing but this
    // metadata to restore the molecules from.
    const std::string metadata = svgDrawingMetadata(writeKsb(source));
    // The clipboard takes ownership in setMimeData, so the object is not deleted here.
    auto* data = new QMimeData;
    data->setData(QString::fromLatin1(svgMimeType),
                  QByteArray::fromStdString(selectionSvg(source, Settings{}, *measure, pageArea(),
                                                         {false, {}, metadata})));
    QGuiApplication::clipboard()->setMimeData(data);
    // Lets pending clipboard notifications be handled before the state of the Paste action is
    // read.
    QCoreApplication::processEvents();

    QAction* paste = w->menus().action(cmd::Paste);
    ASSERT_TRUE(paste->isEnabled());
    paste->trigger();
    EXPECT_EQ(doc().atomCount, source.atomCount);
    EXPECT_EQ(doc().bondCount, source.bondCount);
    EXPECT_EQ(doc().labelCount, source.labelCount);
    // Pasted 10 units right of and below where it was, as a paste of a copy is.
    EXPECT_FLOAT_EQ(doc().atoms[0].x, source.atoms[0].x + 10);
    EXPECT_TRUE(doc().atoms[0].selected);
}

TEST_F(SystemClipboard, APictureWithoutADrawingLeavesPasteAsItWas) {
    auto* data = new QMimeData;
    // This is well-formed SVG with no metadata in it, so being a picture is not enough to enable
    // Paste.
    data->setData(QString::fromLatin1(svgMimeType), "<svg viewBox=\"0 0 1 1\"></svg>");
    QGuiApplication::clipboard()->setMimeData(data);
    QCoreApplication::processEvents();
    EXPECT_FALSE(drawingOnClipboard());
    EXPECT_FALSE(w->menus().action(cmd::Paste)->isEnabled());
}

} // namespace
} // namespace kestro
