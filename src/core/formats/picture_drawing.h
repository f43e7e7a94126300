// SPDX-License-Identifier: GPL-3.0-or-later
/// @brief The drawing inside a picture: every picture the program writes carries its KSB
/// document, so that the picture can be opened or pasted back as molecules.
///
/// Where it is kept:
/// - PNG: an uncompressed `iTXt` chunk with the keyword "Kestrobel drawing" right after `IHDR`,
///   the document in Base64;
/// - SVG: inside `<metadata>`, an element `drawing` in the namespace "urn:kestrobel:drawing",
///   the document in Base64;
/// - EMF: a comment record (`EMR_COMMENT`, which players skip) whose data is "KSBD" followed by
///   the document's bytes;
/// - PDF: an embedded file "drawing.ksb" of type application/x-kestrobel-drawing, added to the
///   file as an incremental update (a new catalog naming it, a new cross-reference section).
#pragma once

#include "core/formats/io_result.h"
#include "core/formats/read_context.h"

#include <string>
#include <string_view>

namespace kestro {

struct Document;

inline constexpr Text pictureWithoutDrawing{
    "This picture holds no Kestrobel drawing: it was not made by Kestrobel, or a program that "
    "changed it left the drawing out.",
    "В этом рисунке нет чертежа Kestrobel: рисунок сделан не в Kestrobel или изменён программой, "
    "которая выбросила чертёж."};
inline constexpr Text pictureDrawingDamaged{
    "The Kestrobel drawing in this picture is damaged and cannot be read.",
    "Чертёж Kestrobel в этом рисунке повреждён и не читается."};

/// The PNG file with the drawing's chunk added; a file that is not a PNG is returned unchanged.
std::string pngWithDrawing(std::string_view png, std::string_view ksb);
/// The element to put inside an SVG's `<metadata>`.
std::string svgDrawingMetadata(std::string_view ksb);
/// An SVG file with `<metadata>` holding the drawing added after its `<svg ...>` start tag.
std::string svgWithDrawing(std::string_view svg, std::string_view ksb);
/// The data of the metafile's comment record.
std::string emfDrawingComment(std::string_view ksb);
/// The PDF file with the drawing embedded; a file whose catalog or cross-reference table cannot
/// be found, or whose catalog already names files, is returned unchanged.
std::string pdfWithDrawing(std::string_view pdf, std::string_view ksb);

/// The KSB document a PNG, SVG, EMF or PDF file carries. Fails with pictureWithoutDrawing when
/// there is none, with pictureDrawingDamaged when it cannot be taken out whole.
IoResult drawingInPicture(std::string_view file, std::string& ksb);

/// Reads the drawing of the picture at `path` as the KSB reader reads a document. On failure
/// the document is left as it was.
IoResult readPicture(const std::string& path, Document& doc, const ReadContext& context);

} // namespace kestro
