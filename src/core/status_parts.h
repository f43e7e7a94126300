// SPDX-License-Identifier: GPL-3.0-or-later
/// @brief The status bar's parts, as Host::setStatusText takes them.
#pragma once

#include <cstdint>

namespace kestro {

/// Status bar parts: 0 messages and hints, 1 the caption, 2 the pointer position, 3 the zoom.
inline constexpr int32_t statusMessagePart = 0, statusCaptionPart = 1, statusPositionPart = 2,
                         statusZoomPart = 3;
inline constexpr int32_t statusPartCount = 4;

} // namespace kestro
