// SPDX-License-Identifier: GPL-3.0-or-later
/// @brief What the main window places itself: the page scroll bar and the status bar's parts.
#pragma once

#include "core/common/geometry.h"
#include "core/common/texts.h"
#include "core/status_parts.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace kestro {

/// Room the toolbar, the horizontal ruler and the status bar take from the page scroll bar.
inline constexpr int32_t toolbarRoom = 30, rulerRoom = 20, statusBarRoom = 20;
inline constexpr int32_t pageScrollBarWidth = 18;

/// The page scroll bar along the right edge of the main client area, between the toolbar row
/// (and the horizontal ruler) and the status bar.
WindowGeometry pageScrollBarPlacement(ClientRect main, bool toolbar, bool horizontalRuler,
                                      bool statusBar);

/// The minimised draw window: a caption bar at the bottom left of the main client area, above
/// the status bar (`statusHeight` 0 without one).
inline constexpr int32_t minimizedWidth = 220, minimizedHeight = 22;
inline constexpr Text minimizedCaption{"Draw window minimized", "Окно рисования свёрнуто"};
WindowGeometry minimizedDrawWindowPlacement(ClientRect main, int32_t statusHeight);

/// The caption of the status bar's caption part, and the samples that size the position and
/// the zoom parts.
inline constexpr std::string_view statusCaption = "Cursor Position:";
inline constexpr std::string_view statusPositionSample = "123,123";
inline constexpr std::string_view statusZoomSample = "800%";

/// Right edges of the parts for a client width and the measured widths of the position sample,
/// the caption and the zoom sample (a failed measurement counts as 0).
std::array<int32_t, statusPartCount> statusPartEdges(int32_t clientWidth, int32_t sampleWidth,
                                                     int32_t captionWidth, int32_t zoomWidth);

} // namespace kestro
