// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/picture_export.h"

#include "core/common/codepage.h"
#include "core/common/version.h"
#include "core/render/document_renderer.h"
#include "core/render/print_page.h"
#include "qt/conversions.h"
#include "qt/qpainter_surface.h"

#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QSaveFile>
#include <QSvgGenerator>

#include <optional>
#include <unordered_map>

namespace kestro {

namespace {

QString qtPath(const std::string& path) { return QString::fromStdString(path); }

QString titleOf(const Document& doc) {
    return QString::fromStdString(bytesToUtf8(doc.title, codePageForCharset(1)));
}

/// The page as the draw window shows it, scrolled to its top-left corner, `scale` pixels a unit.
void drawScreenPage(QPaintDevice* device, const Document& doc, const Settings& settings, int32_t scale) {
    QPainterSurface s(device);
    if (scale != 1) {
        s.setMapMode(MapMode::Anisotropic);
        s.setWindowExt(pageWidth, pageHeight);
        s.setViewportExt(pageWidth * scale, pageHeight * scale);
    }
    s.selectPen(Pen::stockNull());
    s.selectBrush(Brush::solid(drawWindowBackground));
    s.rectangle(0, 0, pageWidth + 1, pageHeight + 1);
    s.selectPen(Pen::stockBlack());
    s.selectBrush(Brush::stockWhite());
    documentPass(s, doc, RenderMode::Screen, 0, 0, settings);
}

/// The same pixels as 8-bit indices into a table of their colours, when there are at most 256
/// of them: far less to compress.
std::optional<QImage> indexedCopy(const QImage& image) {
    QImage indexed(image.size(), QImage::Format_Indexed8);
    indexed.setDotsPerMeterX(image.dotsPerMeterX());
    indexed.setDotsPerMeterY(image.dotsPerMeterY());
    QList<QRgb> table;
    std::unordered_map<QRgb, uint8_t> index;
    QRgb last = 0;
    uint8_t lastIndex = 0;
    for (int y = 0; y < image.height(); ++y) {
        const auto* from = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        uchar* to = indexed.scanLine(y);
        for (int x = 0; x < image.width(); ++x) {
            if (table.isEmpty() || from[x] != last) {
                auto found = index.find(from[x]);
                if (found == index.end()) {
                    if (table.size() == 256) return std::nullopt;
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

} // namespace

bool writePng(const std::string& path, const Document& doc, const Settings& settings, int32_t scale) {
    if (scale < 1 || scale > 16) return false;
    QImage image(pageWidth * scale, pageHeight * scale, QImage::Format_RGB32);
    image.fill(Qt::white);
    drawScreenPage(&image, doc, settings, scale);
    const std::optional<QImage> indexed = indexedCopy(image);
    QSaveFile file(qtPath(path));
    return file.open(QIODevice::WriteOnly) && (indexed ? *indexed : image).save(&file, "PNG") &&
           file.commit();
}

bool writeSvg(const std::string& path, const Document& doc, const Settings& settings) {
    QSaveFile file(qtPath(path));
    if (!file.open(QIODevice::WriteOnly)) return false;
    {
        QSvgGenerator svg;
        svg.setOutputDevice(&file);
        svg.setResolution(96);
        svg.setSize(QSize(pageWidth, pageHeight));
        svg.setViewBox(QRect(0, 0, pageWidth, pageHeight));
        svg.setTitle(titleOf(doc));
        svg.setDescription(QStringLiteral("Kestrobel"));
        drawScreenPage(&svg, doc, settings, 1);
    }
    return file.commit();
}

bool writePdf(const std::string& path, const Document& doc, const Settings& settings) {
    QSaveFile file(qtPath(path));
    if (!file.open(QIODevice::WriteOnly)) return false;
    {
        QPdfWriter pdf(&file);
        pdf.setResolution(1200);
        pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
        pdf.setTitle(titleOf(doc));
        pdf.setCreator(qs(programNameAndVersion));
        QPainterSurface s(&pdf);
        if (!s.isActive()) return false;
        const QRect sheet = pdf.pageLayout().fullRectPixels(pdf.resolution());
        printPage(s, doc, settings, {sheet.width(), sheet.height(), 0, 0});
    }
    return file.commit();
}

} // namespace kestro
