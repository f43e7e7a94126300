// SPDX-License-Identifier: GPL-3.0-or-later
/// @brief The position tool: drags one atom, one bond or one end point of a graphic object, and
/// fuses what it drops onto a neighbour.
#pragma once

#include "core/canvas/edit_result.h"

#include <cstdint>

namespace kestro {

struct CanvasState;
struct EditContext;

/// Drops any selection, then takes the object under the pointer: an atom or a bond (whose ring
/// structures go, the molecule being deformed), an arrow, line, rectangle or circle, or a label.
EditResult positionPress(EditContext& ctx, CanvasState& canvas);

/// Moves the taken atoms and labels, or the grabbed end point of the object, from the anchors.
EditResult positionDrag(EditContext& ctx, CanvasState& canvas, int32_t px, int32_t py);

/// A dropped atom within 5 units of another fuses into it; an end point within 7 units of
/// another object's end point snaps onto it; an atom's label is laid out again. Nothing stays
/// selected.
EditResult positionRelease(EditContext& ctx, CanvasState& canvas);

} // namespace kestro
