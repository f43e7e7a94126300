// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/system_clipboard.h"

#include "chem/smiles.h"
#include "core/common/settings.h"
#include "core/formats/molfile.h"
#include "core/formats/picture_drawing.h"
#include "core/model/store.h"
#include "core/render/selection_picture.h"
#include "qt/picture_export.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <algorithm>

namespace kestro {

namespace {

// Carries drawings to and from the system clipboard. Copying gathers the pictures, the Molfile and
// a marker in one QMimeData and hands it over in a single call, so the formats replace the old
// contents together. Reading tries the drawing embedded in a picture, or text in Molfile or SMILES
// form. The two text readers refuse contents that bear the marker, while the picture reader
// accepts them. bytes() makes a deep copy, so the source string may go away afterwards.
QByteArray bytes(std::string_view s) {
    return QByteArray(s.data(), qsizetype(s.size()));
}

void putMetafile(QMimeData& data, const Document& doc, const Settings& settings, Surface& metrics,
                 std::string_view drawing) {
    data.setData(QString::fromLatin1(emfMimeType),
                 bytes(selectionMetafile(doc, settings, metrics, emfDrawingComment(drawing))));
}

void putSvg(QMimeData& data, const Document& doc, const Settings& settings, Surface& metrics,
            const PictureArea& area, std::string_view drawing) {
    const std::string metadata = svgDrawingMetadata(drawing);
    const std::string svg =
        selectionSvg(doc, settings, metrics, area, {settings.pictureTransparent, {}, metadata});
    data.setData(QString::fromLatin1(svgMimeType), bytes(svg));
}

/// The bitmap, both as the PNG file that carries the drawing and as image data; a selection
/// too large for a bitmap at this resolution goes without one.
void putBitmap(QMimeData& data, const Document& doc, const Settings& settings,
               const PictureArea& area, std::string_view drawing) {
    const int32_t dpi = std::clamp(settings.pictureDpi, minPictureDpi, maxPictureDpi);
    const std::optional<QImage> image =
        selectionImage(doc, settings, area, dpi, settings.pictureTransparent);
    // The other formats are still offered without the bitmap.
    if (!image) return;
    data.setImageData(*image);
    // The image data is already set, so a failed PNG encoding loses only the PNG with its embedded
    // drawing.
    if (const std::optional<std::string> png = pngFile(*image, drawing))
        data.setData(QString::fromLatin1(pngMimeType), bytes(*png));
}

/// The selected atoms as a Molfile, as chemical/x-mdl-molfile and as plain text.
void putMolfile(QMimeData& data, const Document& doc) {
    if (std::none_of(doc.atoms.begin(), doc.atoms.begin() + doc.atomCount,
                     [](const Atom& a) { return a.selected; }))
        return;
    const MolfileText written = writeMolfile(doc, MolfileKind::Molfile, true).file;
    // A refused Molfile adds neither format, and the pictures set before it stay.
    if (written.refused) return;
    const std::string& molfile = written.text;
    data.setData(QString::fromLatin1(molfileMimeType), bytes(molfile));
    data.setText(QString::fromLatin1(bytes(molfile)));
}

} // namespace

void putSelectionPicture(const Document& doc, const Settings& settings, Surface& metrics,
                         std::string_view drawing) {
    auto* data = new QMimeData;
    putMetafile(*data, doc, settings, metrics, drawing);
    // The SVG and the bitmap share this area, so both show the same crop. The margin is held to 0
    // to 1000 first, so a setting of -5 counts as 0.
    const PictureArea area =
        croppedArea(doc, settings, metrics, std::clamp(settings.pictureMargin, 0, 1000));
    putSvg(*data, doc, settings, metrics, area, drawing);
    putBitmap(*data, doc, settings, area, drawing);
    putMolfile(*data, doc);
    // The readers test only that this format is present, so its value doesn't matter.
    data->setData(QString::fromLatin1(ownCopyMimeType), QByteArray("1"));
    // The clipboard takes ownership of the data, which must not be deleted or changed here
    // afterwards.
    QGuiApplication::clipboard()->setMimeData(data);
}

std::optional<std::string> drawingOnClipboard() {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    if (!data) return std::nullopt;
    // A picture without a drawing doesn't end the search. If the SVG yields none, the PNG is tried
    // next and then the metafile.
    for (const char* type : {svgMimeType, pngMimeType, emfMimeType}) {
        const QString format = QString::fromLatin1(type);
        if (!data->hasFormat(format)) continue;
        const QByteArray picture = data->data(format);
        std::string ksb;
        // The view points into picture, which must therefore outlive this call.
        if (drawingInPicture(std::string_view(picture.constData(), size_t(picture.size())), ksb)
                .done())
            return ksb;
    }
    return std::nullopt;
}

std::optional<std::string> molfileFromOtherProgram() {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    // The marker is tested first because this program's own copy can also offer a Molfile and
    // plain text, which would otherwise pass as foreign.
    if (!data || data->hasFormat(QString::fromLatin1(ownCopyMimeType))) return std::nullopt;
    if (data->hasFormat(QString::fromLatin1(molfileMimeType)))
        return data->data(QString::fromLatin1(molfileMimeType)).toStdString();
    if (!data->hasText()) return std::nullopt;
    const std::string text = data->text().toStdString();
    // The end line is looked for anywhere in the text, so SD text with further data or records
    // after it is accepted whole.
    if (text.find("M  END") == std::string::npos) return std::nullopt;
    return text;
}

std::optional<std::string> smilesFromOtherProgram() {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    if (!data || data->hasFormat(QString::fromLatin1(ownCopyMimeType)) || !data->hasText())
        return std::nullopt;
    std::string text = data->text().toStdString();
    if (!looksLikeSmiles(text)) return std::nullopt;
    return text;
}

void putSmilesText(const std::string& smiles) {
    // This replaces the marker along with everything else, so smilesFromOtherProgram can read this
    // text back if looksLikeSmiles accepts it.
    QGuiApplication::clipboard()->setText(QString::fromStdString(smiles));
}

} // namespace kestro
