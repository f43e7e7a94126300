// SPDX-License-Identifier: GPL-3.0-or-later
/// @brief The seven reaction arrows and the arrowhead they share.
///
/// w is the unit width in logical units. Shafts and arcs are drawn in a black pen of width
/// trunc(w) that is selected back afterwards.
#pragma once

#include "core/render/primitives.h"

namespace kestro {

/// Head length for an arrow of the given length: min(0.2 * length, 15w).
double arrowheadLength(double length, double w);

/// Filled head with its tip at `tip` pointing along the unit vector u, `length` long and 5w
/// wide, its barbs 2.5w along +side and -side: the polygon tip, barb +side, notch, barb -side,
/// in a black width-1 pen and the stock black brush, both selected back afterwards.
/// Returns the notch (tip - 0.8 * length * u), where a straight shaft ends.
PointF drawArrowhead(Surface& s, PointF tip, PointF u, PointF side, double length, double w);

/// Head at p2, shaft from p1 to the notch.
void drawArrow(Surface& s, PointF p1, PointF p2, double w);
/// As drawArrow with a dashed shaft (dash 5w).
void drawDashedArrow(Surface& s, PointF p1, PointF p2, double w);
/// As drawArrow with a cross of two strokes at 45 degrees through the shaft's midpoint.
void drawCrossArrow(Surface& s, PointF p1, PointF p2, double w);
/// Heads at both ends, the shaft between the notches.
void drawTwinArrow(Surface& s, PointF p1, PointF p2, double w);
/// The arrow p1 -> p2 and a return arrow 5w to its +n side pointing back.
void drawTwoArrows(Surface& s, PointF p1, PointF p2, double w);
/// Half circle on the chord p1 p2 bulging to +n, head at p2; sets the arc direction
/// counter-clockwise and leaves it so.
void drawCounterclockwiseCircleArrow(Surface& s, PointF p1, PointF p2, double w);
/// Half circle on the chord p1 p2 bulging to -n, head at p2; relies on the counter-clockwise arc
/// direction.
void drawClockwiseCircleArrow(Surface& s, PointF p1, PointF p2, double w);

} // namespace kestro
