// SPDX-License-Identifier: GPL-3.0-or-later
/// @brief The Select/move tool: a click takes whole molecules, a press on paper starts a rubber
/// band, and a drag moves the selection from its anchors.
#pragma once

#include "core/canvas/edit_result.h"

#include <cstdint>

namespace kestro {

struct CanvasState;
struct EditContext;

/// With a selection, a press outside its box drops it and one inside grabs a handle (2..9 start
/// a resize) or the whole box; without one, a press on an object selects its molecule and one
/// on paper starts the rubber band.
EditResult selectPress(EditContext& ctx, CanvasState& canvas, int32_t px, int32_t py);

/// Stretches the rubber band and moves the selection and its box by the pointer's way from the
/// press.
EditResult selectDrag(EditContext& ctx, CanvasState& canvas, int32_t px, int32_t py);

/// Takes the moved selection as the new anchors and box, and selects what the rubber band
/// holds, extended to molecules; the host tells the formula of what is selected.
EditResult selectRelease(EditContext& ctx, CanvasState& canvas);

} // namespace kestro
