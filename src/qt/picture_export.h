// SPDX-License-Identifier: GPL-3.0-or-later
/// @brief Picture files of a whole document: PNG, SVG and PDF, each carrying the document.
///
/// With the options at their defaults, PNG and SVG show the page as the screen does (one pixel
/// a document unit, or `scale` pixels for a PNG) and the PDF is the page as printed. Any other
/// option draws the drawing at scale 10 as paper does: the page or the cropped drawing, at the
/// PNG's resolution, antialiased, on white or transparent; the SVG is then the clean one of
/// selectionSvg.
#pragma once

#include "core/common/picture_options.h"
#include "core/render/selection_picture.h"

#include <QByteArray>
#include <QImage>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kestro {

class DrawingIndex;
class Surface;
struct Document;
struct Settings;

/// The largest side of a PNG, in pixels.
inline constexpr int32_t largestPictureSide = 20000;
/// The most pixels a PNG holds: 256 MB drawn, a 600-dpi A4 page several times over.
inline constexpr int64_t largestPicturePixels = int64_t{64} << 20;

// The bytes of each picture file, drawn in memory for the atomic writer; nothing when the
// picture cannot be drawn (a scale outside 1 to 16, a side larger than largestPictureSide, more
// pixels than largestPicturePixels). With an index in step with the drawing, the screen's page
// looks only at the entries on the page.
std::optional<std::string> pngPicture(const Document& doc, const Settings& settings, int32_t scale,
                                      const PictureOptions& options = {},
                                      const DrawingIndex* index = nullptr);
std::string svgPicture(const Document& doc, const Settings& settings,
                       const PictureOptions& options = {}, const DrawingIndex* index = nullptr);
std::optional<std::string> pdfPicture(const Document& doc, const Settings& settings,
                                      const PictureOptions& options = {});
std::optional<std::string> picture(PictureFormat format, const Document& doc,
                                   const Settings& settings, const PictureOptions& options,
                                   const DrawingIndex* index = nullptr);

/// The selection drawn over `area` at `dpi`, antialiased, on white or transparent; nothing when
/// a side would be larger than largestPictureSide.
std::optional<QImage> selectionImage(const Document& doc, const Settings& settings,
                                     const PictureArea& area, int32_t dpi, bool transparent);

/// The page as the screen shows it, `scale` pixels a unit, as pngPicture draws it with the
/// default options.
QImage screenPageImage(const Document& doc, const Settings& settings, int32_t scale,
                       const DrawingIndex* index = nullptr);

/// The page as the screen shows it, as the SVG of svgPicture with the default options
/// (without the document it carries).
QByteArray screenPageSvg(const Document& doc, const Settings& settings,
                         const DrawingIndex* index = nullptr);

/// The image as a PNG file that carries the KSB document `ksb`; nothing when it cannot be
/// encoded.
std::optional<std::string> pngFile(const QImage& image, std::string_view ksb);

} // namespace kestro
