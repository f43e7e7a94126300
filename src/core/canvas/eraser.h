// SPDX-License-Identifier: GPL-3.0-or-later
/// @brief The eraser tool, and the marking of the pointed object that Delete shares with it.
#pragma once

#include "core/canvas/edit_result.h"

namespace kestro {

struct CanvasState;
struct Document;
struct EditContext;
struct HoverTarget;

/// Selects what deleting the object under the pointer takes: an atom with its ring structure,
/// a bond's ring structure when both its atoms belong to it (the bond itself is removed at once,
/// and each of its atoms left without a bond is selected), a structure, a label. Returns
/// whether the pointer was over an object.
bool markPointedObject(Document& doc, const HoverTarget& hover);

/// Press of the eraser: marks the pointed object, deletes the selection (also when the pointer
/// is over nothing) and greys the selection commands.
EditResult erase(EditContext& ctx, CanvasState& canvas);

} // namespace kestro
