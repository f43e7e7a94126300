// SPDX-License-Identifier: GPL-3.0-or-later
/// @brief The ranges every output can hold: the surfaces that write pictures (metafile, PDF,
/// SVG, PNG) bring coordinates, pen widths and font heights into them before writing.
///
/// Far beyond any drawing on the page at any scale, and near enough to zero that each output
/// holds them after its own mapping: EMF records, PDF numbers and the 24.8 fixed-point
/// coordinates of SVG renderers.
#pragma once

#include <algorithm>
#include <cstdint>

namespace kestro {

/// Coordinates in the surface's units, and pen widths.
inline constexpr int32_t maxOutputCoordinate = 1 << 22;
/// Width and height of a cropped picture in document units: 200 inches, the largest page a PDF
/// holds, and within the 32,767 pixels SVG readers draw.
inline constexpr int32_t maxPictureExtent = 20000;
/// Character heights, in either sign.
inline constexpr int32_t maxOutputFontHeight = 4096;

constexpr int32_t heldCoordinate(int32_t v) {
    return std::clamp(v, -maxOutputCoordinate, maxOutputCoordinate);
}
constexpr double heldCoordinate(double v) {
    return v != v ? 0.0 : std::clamp(v, double(-maxOutputCoordinate), double(maxOutputCoordinate));
}
constexpr int32_t heldFontHeight(int32_t h) {
    return std::clamp(h, -maxOutputFontHeight, maxOutputFontHeight);
}

} // namespace kestro
