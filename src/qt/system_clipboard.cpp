// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/system_clipboard.h"

#include "core/formats/molfile.h"
#include "core/model/selection_bounds.h"
#include "core/render/document_renderer.h"
#include "core/render/selection_picture.h"
#include "qt/qpainter_surface.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>

#include <algorithm>
#include <optional>

namespace kestro {

namespace {

constexpr int32_t imageScale = 2;     ///< pixels a document unit
constexpr int32_t margin = 5;         ///< white around the selection, as in the metafile
constexpr int64_t largestSide = 8192; ///< pixels; a larger picture goes as the metafile only

/// The selection as the metafile draws it, at ten logical units a document unit.
std::optional<QImage> selectionImage(const Document& doc, const Settings& settings) {
    const Box b = selectionBounds(doc);
    const int64_t w = int64_t{b.right} - b.left + 2 * margin;
    const int64_t h = int64_t{b.bottom} - b.top + 2 * margin;
    const int64_t ox = (int64_t{b.left} - margin) * 10, oy = (int64_t{b.top} - margin) * 10;
    if (w <= 0 || h <= 0 || w * imageScale > largestSide || h * imageScale > largestSide ||
        ox != static_cast<int32_t>(ox) || oy != static_cast<int32_t>(oy))
        return std::nullopt;
    QImage image(static_cast<int>(w * imageScale), static_cast<int>(h * imageScale),
                 QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainterSurface s(&image, QPainterSurface::Rendering::Antialiased);
        s.setMapMode(MapMode::Anisotropic);
        s.setWindowOrg(static_cast<int32_t>(ox), static_cast<int32_t>(oy));
        s.setWindowExt(static_cast<int32_t>(w * 10), static_cast<int32_t>(h * 10));
        s.setViewportExt(static_cast<int32_t>(w * imageScale),
                         static_cast<int32_t>(h * imageScale));
        s.selectPen(Pen::stockBlack());
        s.selectBrush(Brush::stockNull());
        selectionPass(s, doc, 0, 0, settings);
    }
    return image;
}

} // namespace

void putSelectionPicture(const Document& doc, const Settings& settings, Surface& metrics) {
    auto* data = new QMimeData;
    const std::string emf = selectionMetafile(doc, settings, metrics);
    data->setData(QString::fromLatin1(emfMimeType), QByteArray(emf.data(), qsizetype(emf.size())));
    if (const std::optional<QImage> image = selectionImage(doc, settings))
        data->setImageData(*image);
    if (std::any_of(doc.atoms.begin(), doc.atoms.begin() + doc.atomCount,
                    [](const Atom& a) { return a.selected; })) {
        const std::string molfile = writeMolfile(doc, MolfileKind::Molfile, true).file.text;
        const QByteArray bytes(molfile.data(), qsizetype(molfile.size()));
        data->setData(QString::fromLatin1(molfileMimeType), bytes);
        data->setText(QString::fromLatin1(bytes));
    }
    data->setData(QString::fromLatin1(ownCopyMimeType), QByteArray("1"));
    QGuiApplication::clipboard()->setMimeData(data);
}

std::optional<std::string> molfileFromOtherProgram() {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    if (!data || data->hasFormat(QString::fromLatin1(ownCopyMimeType))) return std::nullopt;
    if (data->hasFormat(QString::fromLatin1(molfileMimeType)))
        return data->data(QString::fromLatin1(molfileMimeType)).toStdString();
    if (!data->hasText()) return std::nullopt;
    const std::string text = data->text().toStdString();
    if (text.find("M  END") == std::string::npos) return std::nullopt;
    return text;
}

} // namespace kestro
