// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/picture_export.h"

#include "core/common/codepage.h"
#include "core/common/version.h"
#include "core/formats/ksb.h"
#include "core/formats/picture_drawing.h"
#include "core/model/selection_bounds.h"
#include "core/model/store.h"
#include "core/render/document_renderer.h"
#include "core/render/print_page.h"
#include "qt/conversions.h"
#include "qt/qpainter_surface.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QSvgGenerator>

#include <cmath>
#include <optional>
#include <unordered_map>

namespace kestro {

namespace {

/// PDF pages are drawn at this many device pixels an inch.
constexpr int32_t pdfDpi = 1200;

// The title is kept as code page bytes, while the SVG and PDF writers need UTF-8, so both take it
// from here.
std::string titleOf(const Document& doc) {
    return bytesToDisplayUtf8(doc.title, codePageForCharset(1));
}

/// The page as the draw window shows it, scrolled to its top-left corner, `scale` pixels a unit.
void drawScreenPage(QPaintDevice* device, const Document& doc, const Settings& settings,
                    int32_t scale, const DrawingIndex* index) {
    QPainterSurface s(device);
    // With the page as window and the scaled page as viewport, the drawing code below keeps to
    // page units: at scale 3 a unit covers 3 pixels each way. At scale 1 units and pixels already
    // agree.
    if (scale != 1) {
        s.setMapMode(MapMode::Anisotropic);
        s.setWindowExt(pageWidth, pageHeight);
        s.setViewportExt(pageWidth * scale, pageHeight * scale);
    }
    // The background goes down before the pass, which draws over it. The null pen keeps an outline
    // off the rectangle.
    s.selectPen(Pen::stockNull());
    s.selectBrush(Brush::solid(drawWindowBackground));
    s.rectangle(0, 0, pageWidth + 1, pageHeight + 1);
    // Without these two the pass would begin with the null pen and the background brush still
    // selected.
    s.selectPen(Pen::stockBlack());
    s.selectBrush(Brush::stockWhite());
    documentPass(s, doc, RenderMode::Screen, 0, 0, settings, index);
}

/// The same pixels as 8-bit indices into a table of their colours, when there are at most 256
/// of them: far less to compress.
std::optional<QImage> indexedCopy(const QImage& image) {
    QImage indexed(image.size(), QImage::Format_Indexed8);
    // A new image does not take over the source's resolution, and the PNG would then state another
    // physical size.
    indexed.setDotsPerMeterX(image.dotsPerMeterX());
    indexed.setDotsPerMeterY(image.dotsPerMeterY());
    QList<QRgb> table;
    std::unordered_map<QRgb, uint8_t> index;
    QRgb last = 0;
    uint8_t lastIndex = 0;
    for (int y = 0; y < image.height(); ++y) {
        // Reading a row as QRgb needs 32-bit pixels; pngFile passes only Format_RGB32 images here.
        const auto* from = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        uchar* to = indexed.scanLine(y);
        for (int x = 0; x < image.width(); ++x) {
            // A run of equal pixels reuses the last index without a lookup. The empty-table test
            // makes the very first pixel go through the lookup even if it equals the initial 0, so
            // that its colour gets a table entry.
            if (table.isEmpty() || from[x] != last) {
                auto found = index.find(from[x]);
                if (found == index.end()) {
                    // Tested before adding, so 256 colours fit and the 257th gives up. The size
                    // cast below is thus at most 255.
                    if (table.size() == 256) return std::nullopt;
                    // The index is the table's size before the colour is appended, which is the
                    // place it then takes: the third new colour gets 2.
                    found = index.emplace(from[x], uint8_t(table.size())).first;
                    table.push_back(from[x]);
                }
                last = from[x];
                lastIndex = found->second;
            }
            to[x] = lastIndex;
        }
    }
    indexed.setColorTable(table);
    return indexed;
}

/// A copy of the document with everything selected, for the selection pass.
Document everythingSelected(const Document& doc) {
    // Selecting works on a copy, so the caller's own selection stays as it was.
    Document all = doc;
    selectEverything(all);
    return all;
}

/// The part of the page a picture of the whole drawing shows.
PictureArea areaOf(const Document& all, const Settings& settings, const PictureOptions& options) {
    if (!options.crop) return pageArea();
    const auto measure = makeMeasuringSurface();
    return croppedArea(all, settings, *measure, options.margin);
}

} // namespace

std::optional<QImage> selectionImage(const Document& doc, const Settings& settings,
                                     const PictureArea& area, int32_t dpi, bool transparent) {
    const int32_t w = pixelsAt(area.width, dpi), h = pixelsAt(area.height, dpi);
    // The product is taken in 64 bits: sides of 50000 would give 2,500,000,000, more than int32_t
    // holds.
    if (w <= 0 || h <= 0 || w > largestPictureSide || h > largestPictureSide ||
        int64_t{w} * h > largestPicturePixels)
        return std::nullopt;
    QImage image(w, h, transparent ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    // QImage is null when its memory could not be allocated.
    if (image.isNull()) return std::nullopt;
    // A new QImage holds uninitialised pixels, so it is filled even when transparent.
    image.fill(transparent ? QColor(Qt::transparent) : QColor(Qt::white));
    // An inch is 0.0254 m: 96 dpi gives 3779.5, rounded to 3780 dots a metre.
    const int dotsPerMeter = static_cast<int>(std::lround(dpi / 0.0254));
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    {
        // The surface lives in a block of its own so that it is gone before the image is returned.
        QPainterSurface s(&image, QPainterSurface::Rendering::Antialiased);
        drawSelectionPicture(s, doc, settings, area, dpi);
    }
    return image;
}

std::optional<std::string> pngFile(const QImage& image, std::string_view ksb) {
    // Opaque pictures of few colours go as 8-bit indices; the transparent ones keep their alpha.
    const std::optional<QImage> indexed =
        image.format() == QImage::Format_RGB32 ? indexedCopy(image) : std::nullopt;
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!(indexed ? *indexed : image).save(&buffer, "PNG")) return std::nullopt;
    return pngWithDrawing(std::string_view(png.constData(), size_t(png.size())), ksb);
}

std::optional<std::string> pngPicture(const Document& doc, const Settings& settings, int32_t scale,
                                      const PictureOptions& options, const DrawingIndex* index) {
    if (scale < 1 || scale > 16) return std::nullopt;
    // Written from the document as given, not from the copy below in which everything is selected.
    const std::string ksb = writeKsb(doc);
    if (options.screenPage()) return pngFile(screenPageImage(doc, settings, scale, index), ksb);
    const Document all = everythingSelected(doc);
    // Zero stands for one pixel a page unit. `scale` has no part in this branch; it sizes only the
    // screen page.
    const int32_t dpi = options.dpi != 0 ? options.dpi : unitsPerInch;
    const std::optional<QImage> image =
        selectionImage(all, settings, areaOf(all, settings, options), dpi, options.transparent);
    if (!image) return std::nullopt;
    return pngFile(*image, ksb);
}

QImage screenPageImage(const Document& doc, const Settings& settings, int32_t scale,
                       const DrawingIndex* index) {
    // The opaque format lets pngFile try the indexed form.
    QImage image(pageWidth * scale, pageHeight * scale, QImage::Format_RGB32);
    image.fill(Qt::white);
    drawScreenPage(&image, doc, settings, scale, index);
    return image;
}

QByteArray screenPageSvg(const Document& doc, const Settings& settings, const DrawingIndex* index) {
    QByteArray svg;
    QBuffer buffer(&svg);
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setResolution(96);
    generator.setSize(QSize(pageWidth, pageHeight));
    // The view box is in page units, so the drawing goes in at scale 1; the resolution above only
    // settles the physical size.
    generator.setViewBox(QRect(0, 0, pageWidth, pageHeight));
    generator.setTitle(qs(titleOf(doc)).toHtmlEscaped()); // the generator writes it unescaped
    generator.setDescription(QStringLiteral("Kestrobel"));
    // The surface is local to drawScreenPage, so painting has ended when it returns. The generator
    // writes its text out at that point, which makes `svg` complete here.
    drawScreenPage(&generator, doc, settings, 1, index);
    return svg;
}

std::string svgPicture(const Document& doc, const Settings& settings, const PictureOptions& options,
                       const DrawingIndex* index) {
    const std::string ksb = writeKsb(doc);
    const std::string title = titleOf(doc);
    // Here the drawing's data is passed in as metadata while the SVG is built; the screen page
    // below comes finished from Qt's generator and gets it added afterwards.
    if (!options.screenPage()) {
        const Document all = everythingSelected(doc);
        const auto measure = makeMeasuringSurface();
        const std::string metadata = svgDrawingMetadata(ksb);
        return selectionSvg(all, settings, *measure, areaOf(all, settings, options),
                            {options.transparent, title, metadata});
    }
    const QByteArray svg = screenPageSvg(doc, settings, index);
    return svgWithDrawing(std::string_view(svg.constData(), size_t(svg.size())), ksb);
}

std::optional<std::string> pdfPicture(const Document& doc, const Settings& settings,
                                      const PictureOptions& options) {
    QByteArray pdfBytes;
    {
        // The buffer, the writer and the surface all end with this block, because the PDF is
        // complete only once painting has finished; `pdfBytes` is read after it.
        QBuffer buffer(&pdfBytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter pdf(&buffer);
        pdf.setResolution(pdfDpi);
        pdf.setTitle(qs(titleOf(doc)));
        pdf.setCreator(qs(programNameAndVersion));
        if (!options.crop) {
            // The layout has to be set before a painter starts on the writer, or the first page
            // would not have it. Zero margins leave the whole sheet to printPage.
            pdf.setPageLayout(
                QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
            QPainterSurface s(&pdf);
            if (!s.isActive()) return std::nullopt;
            // At 1200 dpi an A4 sheet is roughly 9900 by 14000 pixels.
            const QRect sheet = pdf.pageLayout().fullRectPixels(pdf.resolution());
            printPage(s, doc, settings, {sheet.width(), sheet.height(), 0, 0});
        } else {
            const Document all = everythingSelected(doc);
            const PictureArea area = areaOf(all, settings, options);
            // PDF sizes are in points, 72 an inch: an area `unitsPerInch` wide becomes 72 points.
            // ExactMatch keeps Qt from swapping the size for a standard one close to it.
            const double points = 72.0 / unitsPerInch;
            const QPageSize size(QSizeF(area.width * points, area.height * points),
                                 QPageSize::Point, QString(), QPageSize::ExactMatch);
            pdf.setPageLayout(QPageLayout(size, QPageLayout::Portrait, QMarginsF()));
            QPainterSurface s(&pdf, QPainterSurface::Rendering::Antialiased);
            if (!s.isActive()) return std::nullopt;
            // The dpi must be the one given to setResolution, so that the drawing's pixels are the
            // page's pixels.
            drawSelectionPicture(s, all, settings, area, pdfDpi);
        }
    }
    return pdfWithDrawing(std::string_view(pdfBytes.constData(), size_t(pdfBytes.size())),
                          writeKsb(doc));
}

std::optional<std::string> picture(PictureFormat format, const Document& doc,
                                   const Settings& settings, const PictureOptions& options,
                                   const DrawingIndex* index) {
    // PNG is drawn at scale 1 here; other scales need a direct call to pngPicture. The drawing
    // index serves only the PNG and SVG routes.
    switch (format) {
    case PictureFormat::Png:
        return pngPicture(doc, settings, 1, options, index);
    case PictureFormat::Svg:
        return svgPicture(doc, settings, options, index);
    case PictureFormat::Pdf:
        return pdfPicture(doc, settings, options);
    }
    // Reached only by a value outside the three formats, such as one cast from an integer.
    return std::nullopt;
}

} // namespace kestro
