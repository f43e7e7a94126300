// SPDX-License-Identifier: GPL-3.0-or-later
/// @brief The outline that marks a hovered bond or two-point object.
#pragma once

#include "core/render/surface.h"

namespace kestro {

/// A closed rectangle 10 units wide centred on the segment, in window coordinates, drawn with
/// the selected pen.
void drawSegmentOutline(Surface& surface, float x1, float y1, float x2, float y2);

} // namespace kestro
