// SPDX-License-Identifier: GPL-3.0-or-later
/// @brief The drag angle that orients the bond, ring and object templates.
#pragma once

#include <cstdint>

namespace kestro {

/// Direction from the press point to the pointer: 0 straight below, growing clockwise on the
/// screen (90° pointer to the left, 180° above, 270° to the right).
enum class Tool : int32_t;

struct DragAngle {
    float radians = 0;       ///< always a snapped value
    int32_t lastDegrees = 0; ///< whole degrees of the last unsnapped direction
};

/// Snapping step in degrees: the tool's row says it (18 for cyclopentane type 1, else 15).
int32_t snapStep(Tool tool);

/// The multiple of `step` nearest to `degrees`, a tie going down; 360 and values outside
/// 0..359 give 0.
int32_t snapDegrees(int32_t degrees, int32_t step);

/// Points the drag angle from the press point (px, py) towards the pointer (cx, cy). A pointer
/// outside 1..3000 in either coordinate changes nothing; one on the horizontal or vertical line
/// through the press point keeps the last direction.
void updateDragAngle(DragAngle& drag, Tool tool, int32_t cx, int32_t cy, int32_t px, int32_t py);

} // namespace kestro
