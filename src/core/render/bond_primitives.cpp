// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/render/bond_primitives.h"

#include "core/render/shape_primitives.h"

#include "core/common/numbers.h"

#include <array>
#include <cmath>
#include <span>

namespace kestro {

namespace {

/// Half the width of the stereo shapes, along the cross direction.
PointF stereoHalfWidth(PointF p1, PointF p2, double w) {
    return 2.3 * w * crossDirection(p1, p2);
}

void fillShape(Surface& s, std::span<const Point> points, Rgb color) {
    // Outline and fill share one colour, and restoring both leaves the caller's bond pen in force
    // for what it draws next.
    const Pen previousPen = s.selectPen(Pen::solid(1, color));
    const Brush previousBrush = s.selectBrush(Brush::solid(color));
    s.polygon(points);
    s.selectPen(previousPen);
    s.selectBrush(previousBrush);
}

/// Strokes across the wide end at p2 and then every 2.3w towards p1; they shrink onto p1 when
/// `narrowing`, else they keep their length.
void hashStrokes(Surface& s, PointF p1, PointF p2, double w, bool narrowing) {
    const PointF half = stereoHalfWidth(p1, p2, w);
    const PointF a = p2 - half, b = p2 + half;
    // k divides the bond into equal steps, so the spacing follows from the length instead of
    // leaving a remainder at p1.
    const int32_t k = pieceCount(std::hypot(p2.x - p1.x, p2.y - p1.y), 2.3 * w);
    // Stroke i lies at i / k of the way from p2 to p1; only those near the clip box are drawn.
    const Steps seen =
        stepsIn(visibleSpan(s.clipBox(), p2, p1, 3.3 * std::abs(w) + 2), k, 0, k - 1);
    // The steps stop at k - 1, so no stroke falls on p1 itself. With k = 4, f runs 0, 0.25, 0.5,
    // 0.75.
    for (int32_t i = seen.first; i <= seen.last; ++i) {
        const double f = static_cast<double>(i) / k;
        // Pulling both stroke ends towards p1 scales the stroke by 1 - f, so at f = 0.75 a quarter
        // of the width is left. The other branch moves both ends by the same vector, which keeps
        // the length.
        if (narrowing)
            strokeLine(s, a + f * (p1 - a), b + f * (p1 - b));
        else
            strokeLine(s, a + f * (p1 - p2), b + f * (p1 - p2));
    }
}

/// Whole thousandths of a unit.
double thousandths(double v) {
    return std::trunc(v * 1000);
}
/// Thousandths back to whole units.
int32_t fromThousandths(double v) {
    return truncToInt(v / 1000);
}

} // namespace

void drawWedge(Surface& s, PointF p1, PointF p2, double w, Rgb color) {
    const PointF half = stereoHalfWidth(p1, p2, w);
    const std::array points{truncPoint(p1), truncPoint(p2 - half), truncPoint(p2 + half)};
    fillShape(s, points, color);
}

void drawBoldBand(Surface& s, PointF p1, PointF p2, double w, Rgb color) {
    const PointF half = stereoHalfWidth(p1, p2, w);
    // The corners go round the outline in order; exchanging the last two would make the sides
    // cross.
    const std::array points{truncPoint(p1 - half), truncPoint(p2 - half), truncPoint(p2 + half),
                            truncPoint(p1 + half)};
    fillShape(s, points, color);
}

void drawHashedWedge(Surface& s, PointF p1, PointF p2, double w) {
    hashStrokes(s, p1, p2, w, true);
}

void drawHashedBand(Surface& s, PointF p1, PointF p2, double w) {
    hashStrokes(s, p1, p2, w, false);
}

void drawRingDoubleBond(Surface& s, PointF p1, PointF p2, double rate) {
    strokeLine(s, p1, p2);
    const double offset = 4.94 * rate;
    const PointF mid = 0.5 * (p1 + p2);
    // Reaching 0.4 of the bond to each side of the middle, the inner line of a bond from 0 to 100
    // runs from 10 to 90.
    const PointF half = 0.4 * (p2 - p1);
    PointF from, to;
    // A vertical bond gets one x for both inner ends, so the line stays exactly upright. The sign
    // matches +n: going down the screen, n points to smaller x. A bond of zero length also comes
    // here and needs no normal.
    if (p1.x == p2.x) {
        const double x = p1.y < p2.y ? p1.x - offset : p1.x + offset;
        from = {x, mid.y - half.y};
        to = {x, mid.y + half.y};
    } else {
        const PointF shift = offset * segmentOf(p1, p2).n;
        from = mid - half + shift;
        to = mid + half + shift;
    }
    strokeLine(s, from, to);
    const Point end = truncPoint(p2);
    s.moveTo(end.x, end.y);
}

void drawAromaticBond(Surface& s, PointF p1, PointF p2, double w, double rate, double dash,
                      Rgb color, RingSide side) {
    strokeLine(s, p1, p2);
    // The side is chosen by the offset's sign, so the bond keeps its direction and the final
    // position stays at p2. For drawRingDoubleBond the caller swaps the ends instead.
    const double offset = side == RingSide::PlusN ? 4.94 * rate : -4.94 * rate;
    const PointF mid = 0.5 * (p1 + p2);
    const PointF half = 0.4 * (p2 - p1);
    const PointF shift = offset * segmentOf(p1, p2).n;
    drawDashedLine(s, mid - half + shift, mid + half + shift, w, dash, color);
    const Point end = truncPoint(p2);
    s.moveTo(end.x, end.y);
}

void drawCentredDoubleBond(Surface& s, PointF p1, PointF p2, double rate) {
    const PointF e = crossDirection(p1, p2);
    // Truncating the offset before it is added shifts both ends of a line by the same whole
    // amount, so the two lines stay parallel to the bond and equally far from it. With rate 10 and
    // e = (0, 1), 24.7 becomes 24.
    const PointF offset{static_cast<double>(truncToInt(2.47 * rate * e.x)),
                        static_cast<double>(truncToInt(2.47 * rate * e.y))};
    strokeLine(s, p2 - offset, p1 - offset);
    strokeLine(s, p2 + offset, p1 + offset);
}

void drawTripleBond(Surface& s, PointF p1, PointF p2, double rate) {
    strokeLine(s, p1, p2);
    const PointF e = crossDirection(p1, p2);
    // The offsets are in thousandths to match the scaled coordinates, and the sum is cut to whole
    // units only at the end. With rate 10, e.y = 1 and y = 50.5, 50500 plus or minus 24700 gives
    // 75 and 25.
    const double ox = std::trunc(2470 * rate * e.x), oy = std::trunc(2470 * rate * e.y);
    // The test compares whole units, so ends at y = 50.2 and 50.9 count as horizontal.
    const bool horizontal = truncToInt(p1.y) == truncToInt(p2.y);
    const bool vertical = truncToInt(p1.x) == truncToInt(p2.x);
    for (const double sign : {-1.0, 1.0}) {
        Point from{fromThousandths(thousandths(p2.x) + sign * ox),
                   fromThousandths(thousandths(p2.y) + sign * oy)};
        Point to{fromThousandths(thousandths(p1.x) + sign * ox),
                 fromThousandths(thousandths(p1.y) + sign * oy)};
        // Taking x straight from the bond's ends keeps the outer lines flush with the middle one,
        // whatever small x part the offset has. The vertical case does the same for y. When both
        // hold, the bond lies within one unit and the outer lines collapse onto it.
        if (horizontal) {
            from.x = truncToInt(p2.x);
            to.x = truncToInt(p1.x);
        }
        if (vertical) {
            from.y = truncToInt(p2.y);
            to.y = truncToInt(p1.y);
        }
        s.moveTo(from.x, from.y);
        s.lineTo(to.x, to.y);
    }
}

} // namespace kestro
