// SPDX-License-Identifier: GPL-3.0-or-later
/// @brief Which images the Kestrobar and its flyout draw where, in painting order.
#pragma once

#include "core/render/surface.h"
#include "core/ui/kestrobar_state.h"

#include <cstdint>
#include <vector>

namespace kestro {

/// The flyout's background; the strip's is the system menu colour.
inline constexpr Rgb flyoutBackground{255, 255, 247};
inline constexpr Rgb highlightFill{200, 200, 200};

enum class PaletteImage : uint8_t {
    Grip,
    Header,
    Marker,
    Enabled,   ///< the tool's enabled image
    Disabled,  ///< the tool's disabled image
    Highlight, ///< the 21 × 21 box behind a hovered or selected button
};

struct PaletteDraw {
    PaletteImage image = PaletteImage::Grip;
    Point at;
    Tool tool = Tool::None; ///< for Enabled and Disabled
    friend bool operator==(const PaletteDraw&, const PaletteDraw&) = default;
};

/// Grip, each button but the selected one, then the hovered and the selected button highlighted.
std::vector<PaletteDraw> stripPaint(const KestrobarState& state);

/// Header, each item of the group but the hovered one, then the hovered one highlighted.
std::vector<PaletteDraw> flyoutPaint(const KestrobarState& state);

} // namespace kestro
