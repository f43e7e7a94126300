// SPDX-License-Identifier: GPL-3.0-or-later
/// @brief The mouse tools: what a left-button press, a pointer move and the release do in the
/// draw window, by the current tool. The draw window forwards its mouse events here, with the
/// pointer in document units.
#pragma once

#include "core/canvas/edit_result.h"

#include <cstdint>

namespace kestro {

struct CanvasState;
struct EditContext;

/// Left-button press at (px, py): the store gets its headroom, the press point and the atom
/// under it are kept, then the tool acts: a template tool starts its figure, change type,
/// eraser, label and the delta charges do their whole work. The label dialog, being modal,
/// ends the gesture at once.
EditResult toolPress(EditContext& ctx, CanvasState& canvas, int32_t px, int32_t py);

/// Every pointer move, after the window has tracked the pointer: the hover repaint decision,
/// the hit test (skipped while the position tool drags) and, while a gesture is on, the tool's
/// drag, which turns and rebuilds a template figure.
EditResult toolPointerMove(EditContext& ctx, CanvasState& canvas, int32_t px, int32_t py);

/// Left-button release: ends the gesture and commits a template figure. A release without a
/// press in this window does nothing.
EditResult toolRelease(EditContext& ctx, CanvasState& canvas);

} // namespace kestro
