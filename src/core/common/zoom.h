// SPDX-License-Identifier: GPL-3.0-or-later
/// @brief The zoom of the draw window, in percent: its range, the steps of Zoom In and Zoom Out,
/// and document lengths in screen pixels.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace kestro {

/// At the actual size one document unit is one screen pixel.
inline constexpr int32_t actualSize = 100, minZoom = 25, maxZoom = 800;

/// Zoom In and Zoom Out go to the next of these.
inline constexpr std::array<int32_t, 13> zoomSteps = {25,  33,  50,  67,  75,  100, 125,
                                                      150, 200, 300, 400, 600, 800};

/// Held to minZoom .. maxZoom.
int32_t clampZoom(int32_t zoom);
/// The first step above `zoom`, or maxZoom.
int32_t zoomedIn(int32_t zoom);
/// The last step below `zoom`, or minZoom.
int32_t zoomedOut(int32_t zoom);
/// `steps` steps in (positive) or out (negative).
int32_t zoomedBy(int32_t zoom, int32_t steps);

/// Screen pixels of `units` document units, truncated toward zero.
int32_t zoomedPixels(int32_t units, int32_t zoom);

/// The largest zoom, in whole percent within the range, at which `width` × `height` document
/// units fit into `areaWidth` × `areaHeight` pixels.
int32_t fittingZoom(double width, double height, int32_t areaWidth, int32_t areaHeight);

/// "100%", as the status bar shows it.
std::string zoomText(int32_t zoom);

} // namespace kestro
