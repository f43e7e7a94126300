// SPDX-License-Identifier: GPL-3.0-or-later
/// @brief The Kestrobar's pictures, drawn with the drawing's own primitives and templates.
///
/// Each picture is drawn at the surface's origin in its own size (kestrobar_table.h) on a
/// background the caller has filled: tool pictures and the marker in black on white, the grip and
/// the header in their own colours.
#pragma once

#include <cstdint>

namespace kestro {

class Surface;
enum class Tool : int32_t;

/// The 21 × 21 picture of a tool that has a button, as its row says; the others draw nothing.
void drawToolPicture(Surface& s, Tool tool);

void drawGrip(Surface& s);
void drawGroupMarker(Surface& s);
void drawFlyoutHeader(Surface& s);
/// The box behind a hovered or selected button.
void drawHighlight(Surface& s);

} // namespace kestro
