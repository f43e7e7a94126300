// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/render/shape_primitives.h"

#include "core/common/numbers.h"

#include <array>
#include <cmath>

namespace kestro {

namespace {

// Draws lines, circles, brackets, signs and wavy lines by turning floating-point geometry into
// calls on a Surface. The drawing functions select a pen made from the unit width w, draw, and
// select the caller's pen back; the helpers that only stroke or outline use whatever is selected.
// Dashed and wavy lines are cut into numbered pieces, and only those near the clip box are drawn.
// A piece's place and kind follow from its number, so clipping does not shift the pattern.
void ellipseBox(Surface& s, double left, double top, double right, double bottom) {
    s.ellipse(truncToInt(left), truncToInt(top), truncToInt(right), truncToInt(bottom));
}

// Draws in the pen already selected, so callers select theirs first. Without the vertical stroke
// the plus becomes a minus.
void signStrokes(Surface& s, PointF c, double w, bool vertical) {
    strokeLine(s, {c.x - 3 * w, c.y}, {c.x + 3 * w, c.y});
    if (vertical) strokeLine(s, {c.x, c.y - 3 * w}, {c.x, c.y + 3 * w});
}

void drawSign(Surface& s, PointF c, double w, bool vertical) {
    const Pen previous = s.selectPen(outlinePen(w));
    signStrokes(s, c, w, vertical);
    s.selectPen(previous);
}

void drawCircledSign(Surface& s, PointF c, double w, bool vertical) {
    const Pen previous = s.selectPen(outlinePen(w));
    ellipseBox(s, c.x - 5 * w, c.y - 5 * w, c.x + 6 * w, c.y + 6 * w);
    // The strokes follow the ellipse because its fill would otherwise cover them.
    signStrokes(s, c, w, vertical);
    s.selectPen(previous);
}

} // namespace

void drawLine(Surface& s, PointF p1, PointF p2, double w) {
    const Pen previous = s.selectPen(outlinePen(w));
    strokeLine(s, p1, p2);
    s.selectPen(previous);
}

void drawDashedLine(Surface& s, PointF p1, PointF p2, double w, double dash, Rgb color) {
    const Pen visible = outlinePen(w, color);
    const Segment seg = segmentOf(p1, p2);
    // With length 25 and dash 10, k is 2: a dash to 10, a gap to 20, and piece 3, a dash, to 25.
    const int32_t k = pieceCount(seg.length, dash);
    const PointF step = dash * seg.d;
    // Pieces 1..k are whole dashes and gaps; piece k + 1 is the remainder up to p2. Only the
    // pieces near the clip box are drawn.
    const auto pieceEnd = [&](int32_t i) {
        return truncPoint(i <= k ? p1 + static_cast<double>(i) * step : p2);
    };
    const Steps seen =
        stepsIn(visibleSpan(s.clipBox(), p1, p2, std::abs(w) + 2), seg.length / dash, 1, k + 1);
    // No pen has been selected yet, so there is nothing to restore.
    if (seen.first > seen.last) return;
    // A clipped line starts where the piece before the first visible one ends.
    const Point start = seen.first == 1 ? truncPoint(p1) : pieceEnd(seen.first - 1);
    s.moveTo(start.x, start.y);
    Pen previous;
    for (int32_t i = seen.first; i <= seen.last; ++i) {
        // Odd pieces are dashes, even ones gaps. A gap is still drawn, with the null pen, because
        // lineTo must carry the current position to the next dash.
        const Pen replaced = s.selectPen(i % 2 == 1 ? visible : Pen::stockNull());
        // Only the first replaced pen is the caller's; later ones were selected by this loop.
        if (i == seen.first) previous = replaced;
        const Point to = pieceEnd(i);
        s.lineTo(to.x, to.y);
    }
    s.selectPen(previous);
}

// The radius is the distance from centre to p: centre (100, 100) and p (103, 104) give 5 and a box
// from 95 to 105.
void drawCircle(Surface& s, PointF centre, PointF p, double w) {
    const double radius = std::hypot(p.x - centre.x, p.y - centre.y);
    const Pen previousPen = s.selectPen(outlinePen(w));
    const Brush previousBrush = s.selectBrush(Brush::stockNull());
    ellipseBox(s, centre.x - radius, centre.y - radius, centre.x + radius, centre.y + radius);
    s.selectPen(previousPen);
    s.selectBrush(previousBrush);
}

void drawRingCircle(Surface& s, PointF centre, double radius, double w, Rgb color) {
    const Pen previous = s.selectPen(outlinePen(w, color));
    s.selectBrush(Brush::stockNull());
    ellipseBox(s, centre.x - radius, centre.y - radius, centre.x + radius, centre.y + radius);
    s.selectPen(previous);
}

void drawBrackets(Surface& s, PointF p1, PointF p2, double w) {
    const double height = std::fabs(p1.y - p2.y);
    // The sign keeps the serifs pointing inwards whichever point is further right. With height
    // 200, p1.x 50 and p2.x 250, they reach to 70 and 230; with the points swapped, the serif is
    // -20.
    const double serif = p2.x > p1.x ? 0.1 * height : -0.1 * height;
    // Each bracket is one polyline: serif end, corner, corner, serif end.
    const std::array left{truncPoint({p1.x + serif, p1.y}), truncPoint({p1.x, p1.y}),
                          truncPoint({p1.x, p2.y}), truncPoint({p1.x + serif, p2.y})};
    const std::array right{truncPoint({p2.x - serif, p1.y}), truncPoint({p2.x, p1.y}),
                           truncPoint({p2.x, p2.y}), truncPoint({p2.x - serif, p2.y})};
    const Pen previous = s.selectPen(outlinePen(w));
    s.polyline(left);
    s.polyline(right);
    s.selectPen(previous);
}

void drawPlus(Surface& s, PointF centre, double w) {
    drawSign(s, centre, w, true);
}
void drawMinus(Surface& s, PointF centre, double w) {
    drawSign(s, centre, w, false);
}
void drawCircledPlus(Surface& s, PointF centre, double w) {
    drawCircledSign(s, centre, w, true);
}
void drawCircledMinus(Surface& s, PointF centre, double w) {
    drawCircledSign(s, centre, w, false);
}

void drawWavyLine(Surface& s, PointF p1, PointF p2, double w, double step, Rgb color) {
    const Segment seg = segmentOf(p1, p2);
    // Only whole steps count: length 25 with step 10 gives two half circles, and the last 5 units
    // stay empty.
    const int32_t k = pieceCount(seg.length, step);
    const PointF v = step * seg.d;
    // Only the half circles near the clip box.
    const Steps seen = stepsIn(visibleSpan(s.clipBox(), p1, p2, std::abs(step) + std::abs(w) + 2),
                               seg.length / step, 1, k);
    const Pen previous = s.selectPen(outlinePen(w, color));
    for (int32_t i = seen.first; i <= seen.last; ++i) {
        // The start of piece i is the end of piece i - 1, so neighbouring half circles meet.
        const PointF a = p1 + static_cast<double>(i - 1) * v;
        const PointF b = p1 + static_cast<double>(i) * v;
        const PointF centre = 0.5 * (a + b);
        const double radius = std::hypot(b.x - a.x, b.y - a.y) / 2;
        // Counter-clockwise from a bulges to +n, from b to -n.
        if (i % 2 == 1)
            arcAround(s, centre, radius, w, a, b);
        else
            arcAround(s, centre, radius, w, b, a);
    }
    s.selectPen(previous);
}

} // namespace kestro
