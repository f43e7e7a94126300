// SPDX-License-Identifier: GPL-3.0-or-later
/// @brief Pictures of the current selection: the metafile of .emf files and the clipboard, the
/// SVG, and the area and mapping that the pixel and PDF pictures share with them.
#pragma once

#include "core/common/box.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kestro {

class Surface;
struct Document;
struct Settings;

/// Document units in an inch.
inline constexpr int32_t unitsPerInch = 100;
/// The resolutions a picture may be asked for, in pixels an inch.
inline constexpr int32_t minPictureDpi = 72, maxPictureDpi = 1200;

/// The part of the page a picture shows, in whole document units.
struct PictureArea {
    int32_t left = 0, top = 0, width = 0, height = 0;
    friend bool operator==(const PictureArea&, const PictureArea&) = default;
};

/// The whole page.
PictureArea pageArea();

/// What the selection pass draws, in whole document units with both edges drawn (pens, arrow
/// heads and label text included); nothing when it draws nothing. `metrics` measures text.
std::optional<Box> drawnBox(const Document& doc, const Settings& settings, Surface& metrics);

/// The drawn box grown by `margin` units on every side; with nothing drawn, a square of twice
/// the margin (at least one unit) at the page's corner.
PictureArea croppedArea(const Document& doc, const Settings& settings, Surface& metrics,
                        int32_t margin);

/// Pixels across `units` document units at `dpi`, rounded up.
int32_t pixelsAt(int32_t units, int32_t dpi);

/// Draws the selection as the selection pass does (ten logical units a document unit, labels
/// one), mapped so that `area` fills a device of `dpi` pixels an inch from its origin: window
/// extent 1000 over a viewport extent of `dpi`, the area's corner at the device origin. With
/// dpi 100 the device unit is the document unit. Starts with the stock black pen and the null
/// brush.
void drawSelectionPicture(Surface& s, const Document& doc, const Settings& settings,
                          const PictureArea& area, int32_t dpi);

/// The selection drawn by the selection pass on its white background; `metrics` measures text.
/// `comment`, when not empty, becomes the first record after the header.
std::string selectionMetafile(const Document& doc, const Settings& settings, Surface& metrics,
                              std::string_view comment = {});

/// How an SVG picture looks besides what it shows.
struct SvgLook {
    bool transparent = false;  ///< no white rectangle behind the drawing
    std::string_view title;    ///< UTF-8
    std::string_view metadata; ///< XML inside <metadata>
};

/// The selection as a clean SVG whose user unit is the document unit and whose viewBox is the
/// area.
std::string selectionSvg(const Document& doc, const Settings& settings, Surface& metrics,
                         const PictureArea& area, const SvgLook& look);

} // namespace kestro
