// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/render/arrows.h"

#include "core/render/shape_primitives.h"

#include <algorithm>
#include <array>

namespace kestro {

namespace {

/// Head at `tip` along u and a plain shaft from `tail` to the notch.
void straightArrow(Surface& s, PointF tail, PointF tip, PointF u, PointF side, double length,
                   double w) {
    // Stopping the shaft at the notch keeps its blunt end of width w from covering the sharp tip.
    const PointF notch = drawArrowhead(s, tip, u, side, length, w);
    drawLine(s, tail, notch, w);
}

} // namespace

double arrowheadLength(double length, double w) {
    // The cap takes over once length passes 75w. With w = 10, a length of 500 gives a head of 100,
    // while 1000 gives 150 instead of 200.
    return std::min(0.2 * length, 15 * w);
}

PointF drawArrowhead(Surface& s, PointF tip, PointF u, PointF side, double length, double w) {
    const PointF back = tip - length * u;
    // The notch lies ahead of the barbs, so the back of the head is concave. With tip (100, 0), u
    // (1, 0), side (0, 1), length 20 and w 2, the barbs are (80, 5) and (80, -5) and the notch is
    // (84, 0). Only the polygon's corners are truncated; the returned notch keeps its fraction.
    const PointF notch = tip - 0.8 * length * u;
    const std::array points{truncPoint(tip), truncPoint(back + 2.5 * w * side), truncPoint(notch),
                            truncPoint(back - 2.5 * w * side)};
    const Pen previousPen = s.selectPen(Pen::solid(1, {}));
    const Brush previousBrush = s.selectBrush(Brush::stockBlack());
    s.polygon(points);
    s.selectPen(previousPen);
    s.selectBrush(previousBrush);
    return notch;
}

void drawArrow(Surface& s, PointF p1, PointF p2, double w) {
    const Segment seg = segmentOf(p1, p2);
    straightArrow(s, p1, p2, seg.d, seg.n, arrowheadLength(seg.length, w), w);
}

void drawDashedArrow(Surface& s, PointF p1, PointF p2, double w) {
    const Segment seg = segmentOf(p1, p2);
    const PointF notch = drawArrowhead(s, p2, seg.d, seg.n, arrowheadLength(seg.length, w), w);
    drawDashedLine(s, p1, notch, w, 5 * w, {});
}

void drawCrossArrow(Surface& s, PointF p1, PointF p2, double w) {
    const Segment seg = segmentOf(p1, p2);
    const PointF notch = drawArrowhead(s, p2, seg.d, seg.n, arrowheadLength(seg.length, w), w);
    // The midpoint is that of the visible shaft, not of p1 p2. For a length of 100 and w = 1 the
    // head is 15 long, the notch sits at 88 and the cross at 44.
    const PointF mid = 0.5 * (p1 + notch);
    const PointF a = 5 * w * (seg.d + seg.n), b = 5 * w * (seg.d - seg.n);
    const Pen previous = s.selectPen(outlinePen(w));
    strokeLine(s, p1, notch);
    strokeLine(s, mid + a, mid - a);
    strokeLine(s, mid + b, mid - b);
    s.selectPen(previous);
}

void drawTwinArrow(Surface& s, PointF p1, PointF p2, double w) {
    const Segment seg = segmentOf(p1, p2);
    const double length = arrowheadLength(seg.length, w);
    const PointF front = drawArrowhead(s, p2, seg.d, seg.n, length, w);
    // Each head takes at most a fifth of the length, so the two cannot meet. The side vector need
    // not be flipped because the head is symmetric about its axis.
    const PointF back = drawArrowhead(s, p1, -seg.d, seg.n, length, w);
    drawLine(s, back, front, w);
}

void drawTwoArrows(Surface& s, PointF p1, PointF p2, double w) {
    const Segment seg = segmentOf(p1, p2);
    const double length = arrowheadLength(seg.length, w);
    const PointF shift = 5 * w * seg.n;
    straightArrow(s, p1, p2, seg.d, seg.n, length, w);
    // Swapping the ends and negating the direction turns the arrow round, while the shift stays on
    // the same +n side.
    straightArrow(s, p2 + shift, p1 + shift, -seg.d, seg.n, length, w);
}

void drawCounterclockwiseCircleArrow(Surface& s, PointF p1, PointF p2, double w) {
    const Segment seg = segmentOf(p1, p2);
    const double length = arrowheadLength(seg.length, w);
    // The arc meets the chord's end at a right angle, so the head points along -n with d across
    // it. Setting the tip 0.8 * length beyond p2 brings the notch exactly onto p2, where the arc
    // ends.
    drawArrowhead(s, p2 - 0.8 * length * seg.n, -seg.n, seg.d, length, w);
    const Pen previous = s.selectPen(outlinePen(w));
    s.setArcDirection(ArcDirection::CounterClockwise);
    arcAround(s, 0.5 * (p1 + p2), seg.length / 2, w, p1, p2);
    s.selectPen(previous);
}

void drawClockwiseCircleArrow(Surface& s, PointF p1, PointF p2, double w) {
    const Segment seg = segmentOf(p1, p2);
    const double length = arrowheadLength(seg.length, w);
    drawArrowhead(s, p2 + 0.8 * length * seg.n, seg.n, seg.d, length, w);
    const Pen previous = s.selectPen(outlinePen(w));
    // No direction is set here: the swapped end points select the other half of the circle, which
    // holds only while arcs run counter-clockwise.
    arcAround(s, 0.5 * (p1 + p2), seg.length / 2, w, p2, p1);
    s.selectPen(previous);
}

} // namespace kestro
