// SPDX-License-Identifier: GPL-3.0-or-later
/// @brief How each kind of graphic object is drawn between its points.
#pragma once

#include "core/model/object_type.h"
#include "core/render/primitives.h"

namespace kestro {

/// Draws an object from its first point p to its second point q at unit width w, with dashes
/// and waves `dash` long.
using ObjectDrawing = void (*)(Surface& s, PointF p, PointF q, double w, double dash);

/// The drawing of a kind; none for the rings, whose bonds are drawn, and for values of no kind.
/// The benzene ring's circle is drawn with its ring's bonds, not here.
ObjectDrawing objectDrawing(ObjectType type);

} // namespace kestro
