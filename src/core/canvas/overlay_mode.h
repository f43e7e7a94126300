// SPDX-License-Identifier: GPL-3.0-or-later
/// @brief Whether the draw window paints its interaction overlay over the drawing.
#pragma once

#include <cstdint>

namespace kestro {

/// Shown and Gesture draw the overlay, Suppressed leaves it out until the next gesture.
enum class Overlay : uint8_t { Shown, Gesture, Suppressed };

} // namespace kestro
