// SPDX-License-Identifier: GPL-3.0-or-later
/// @brief Geometry and drawing helpers shared by the bond, shape and arrow primitives.
///
/// Primitives draw in the logical units of a surface. Points arrive as floats (held exactly in a
/// double), all arithmetic is in double, and a coordinate becomes an integer by truncation toward
/// zero only when it is handed to the surface. Pens a primitive creates for its outlines are solid
/// with width trunc(w).
#pragma once

#include "core/render/surface.h"

#include <cstdint>

namespace kestro {

/// A point or vector in logical units.
struct PointF {
    double x = 0, y = 0;
    friend bool operator==(PointF, PointF) = default;
};

constexpr PointF operator+(PointF a, PointF b) {
    return {a.x + b.x, a.y + b.y};
}
constexpr PointF operator-(PointF a, PointF b) {
    return {a.x - b.x, a.y - b.y};
}
constexpr PointF operator-(PointF a) {
    return {-a.x, -a.y};
}
constexpr PointF operator*(double k, PointF a) {
    return {k * a.x, k * a.y};
}

/// Lengths below this are divided by as this.
inline constexpr double minLength = 0.01;

/// Dash, wave and hash counts above this count as zero, so that hostile coordinates draw the
/// degenerate form instead of billions of pieces.
inline constexpr int32_t maxPieces = 100000;

/// Each coordinate truncated toward zero (saturating, NaN gives 0).
Point truncPoint(PointF p);

/// Direction and normal of the line from p1 to p2.
struct Segment {
    double length = minLength; ///< |p2 - p1|, at least minLength
    PointF d;                  ///< (p2 - p1) / length
    PointF n;                  ///< d turned a quarter turn clockwise on screen (y down)
};
Segment segmentOf(PointF p1, PointF p2);

/// The bond cross direction (cos t, sin t), perpendicular to p1 -> p2, with
/// t = atan((x1 - x2) / (y2 - y1)); a horizontal bond gets t = pi/2 when x1 >= x2, else 3pi/2.
PointF crossDirection(PointF p1, PointF p2);

/// trunc(length / piece), or 0 when that is negative, above maxPieces or not a number.
int32_t pieceCount(double length, double piece);

/// The part from <= u <= to of the line p1 + u (p2 - p1), 0 <= u <= 1, that comes within
/// `margin` of the clip box; empty when none of it does. Not-a-number input keeps it all.
struct Span {
    double from = 0, to = 1;
    bool empty() const { return from > to; }
};
Span visibleSpan(const ClipBox& clip, PointF p1, PointF p2, double margin);

/// The steps lo <= i <= hi, spaced 1 / perLine apart along a line from u = 0, whose
/// neighbourhood the span reaches, one more on each side for rounding.
struct Steps {
    int32_t first = 0, last = -1;
};
Steps stepsIn(Span span, double perLine, int32_t lo, int32_t hi);

/// Solid pen of width trunc(w).
Pen outlinePen(double w, Rgb color = {});

/// With the selected pen: move to a, line to b. Also the plain bond line.
void strokeLine(Surface& s, PointF a, PointF b);

/// With the selected pen and arc direction: the arc of the circle around `centre` on the box
/// whose right and bottom edges are pushed out by w, from the radial through `from` to the
/// radial through `to`.
void arcAround(Surface& s, PointF centre, double radius, double w, PointF from, PointF to);

} // namespace kestro
