// SPDX-License-Identifier: GPL-3.0-or-later
/// @brief How a picture file of the drawing is made: resolution, cropping, background.
#pragma once

#include <cstdint>

namespace kestro {

enum class PictureFormat : uint8_t { Png, Svg, Pdf };

/// Units of white left around a cropped drawing unless asked otherwise.
inline constexpr int32_t defaultPictureMargin = 5;

struct PictureOptions {
    int32_t dpi = 0;   ///< pixels an inch of a PNG; 0: the page as the screen shows it
    bool crop = false; ///< the drawing's box grown by `margin` instead of the page
    int32_t margin = defaultPictureMargin;
    bool transparent = false; ///< PNG and SVG without the white page
    /// The picture as it always was: the screen's page (PNG, SVG) or the printed sheet (PDF).
    bool screenPage() const { return dpi == 0 && !crop && !transparent; }
};

} // namespace kestro
