// SPDX-License-Identifier: GPL-3.0-or-later
/// @brief The program's picture for the splash window and the About banner: a benzene ring and
/// the program name on white.
#pragma once

#include "core/render/primitives.h"

#include <cstdint>

namespace kestro {

/// A benzene ring around `centre`, three of its bonds double; the pen is restored.
void drawRing(Surface& s, PointF centre, double radius);

/// Fills the box (0, 0, width, height) white and draws the ring at its left and "Kestrobel"
/// beside it, both scaled to the height; pens and fonts are restored.
void drawEmblem(Surface& s, int32_t width, int32_t height);

} // namespace kestro
