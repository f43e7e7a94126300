// SPDX-License-Identifier: GPL-3.0-or-later
/// @brief Bond primitives: stereo wedges and bands, double and triple bonds.
///
/// The filled shapes bring their own pen and brush; the others draw with the bond pen the caller
/// has selected. w is the bond's unit width, `rate` its line spacing, both in logical units.
/// A plain bond is strokeLine (primitives.h), a dashed one drawDashedLine (shape_primitives.h).
#pragma once

#include "core/render/primitives.h"

namespace kestro {

/// Filled triangle, narrow at p1 and 4.6w across at p2; pen and brush of the colour, restored.
void drawWedge(Surface& s, PointF p1, PointF p2, double w, Rgb color);
/// Filled band 4.6w wide; pen and brush of the colour, restored.
void drawBoldBand(Surface& s, PointF p1, PointF p2, double w, Rgb color);

/// Strokes every 2.3w from the 4.6w wide end at p2, closing in on p1.
void drawHashedWedge(Surface& s, PointF p1, PointF p2, double w);
/// Strokes 4.6w long every 2.3w from p2 towards p1.
void drawHashedBand(Surface& s, PointF p1, PointF p2, double w);

/// The bond line and a shorter inner line 4.94 * rate to its +n side over the middle 80 %;
/// leaves the current position at p2.
void drawRingDoubleBond(Surface& s, PointF p1, PointF p2, double rate);
/// Which side of a bond its ring lies on, as the normal n of p1 -> p2 points.
enum class RingSide : uint8_t { PlusN, MinusN };
/// An aromatic bond that no ring circle marks: the bond line with the selected pen, and inside
/// the ring a dashed line 4.94 * rate away over the middle 80 %, with pen width trunc(w) in
/// `color` and dashes `dash` long. The current position is left at p2.
void drawAromaticBond(Surface& s, PointF p1, PointF p2, double w, double rate, double dash,
                      Rgb color, RingSide side);
/// Two lines 2.47 * rate to either side, the offset truncated to whole units first.
void drawCentredDoubleBond(Surface& s, PointF p1, PointF p2, double rate);
/// The bond line and two lines 2.47 * rate to either side, offsets worked out in thousandths.
void drawTripleBond(Surface& s, PointF p1, PointF p2, double rate);

} // namespace kestro
