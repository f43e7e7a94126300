// SPDX-License-Identifier: GPL-3.0-or-later
/// @brief Graphic-object primitives: lines, circles, brackets, plus and minus signs, wavy line.
///
/// w is the unit width in logical units (the render scale for graphic objects). Each primitive
/// selects its own pen and selects the previous one back, unless said otherwise.
#pragma once

#include "core/render/primitives.h"

namespace kestro {

/// P1 -> P2 in a black pen.
void drawLine(Surface& s, PointF p1, PointF p2, double w);

/// Alternating dashes and gaps of length `dash`, starting with a dash, in a pen of the colour
/// (the stock null pen for gaps); the last partial piece continues the alternation.
void drawDashedLine(Surface& s, PointF p1, PointF p2, double w, double dash, Rgb color);

/// Hollow circle around `centre` through `p`; pen and brush restored.
void drawCircle(Surface& s, PointF centre, PointF p, double w);

/// Hollow circle in a pen of the colour; leaves the stock null brush selected.
void drawRingCircle(Surface& s, PointF centre, double radius, double w, Rgb color);

/// A pair of square brackets at x1 and x2 spanning y1..y2, with inward serifs 10 % of the height.
void drawBrackets(Surface& s, PointF p1, PointF p2, double w);

/// Strokes of half-length 3w through the centre.
void drawPlus(Surface& s, PointF centre, double w);
void drawMinus(Surface& s, PointF centre, double w);

/// The sign inside a circle filled with the selected brush, on the box from -5w to +6w.
void drawCircledPlus(Surface& s, PointF centre, double w);
void drawCircledMinus(Surface& s, PointF centre, double w);

/// Half circles of diameter `step` along P1 -> P2, alternately on the +n and -n side; the
/// remainder shorter than one step is not drawn. Graphic objects are black; a wavy bond has its
/// bond's colour.
void drawWavyLine(Surface& s, PointF p1, PointF p2, double w, double step, Rgb color = {});

} // namespace kestro
