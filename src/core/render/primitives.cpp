// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/render/primitives.h"

#include "core/common/numbers.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace kestro {

// Works out line geometry in doubles and hands it to a surface as integers. visibleSpan cuts a
// line to the stretch near the clip box, and stepsIn turns that stretch into the range of step
// numbers to draw. strokeLine and arcAround truncate last, as they call the surface.
Point truncPoint(PointF p) {
    return {truncToInt(p.x), truncToInt(p.y)};
}

Segment segmentOf(PointF p1, PointF p2) {
    double length = std::hypot(p2.x - p1.x, p2.y - p1.y);
    // Coincident points thus give zero vectors instead of a division by zero.
    if (length < minLength) length = minLength;
    return {length,
            {(p2.x - p1.x) / length, (p2.y - p1.y) / length},
            {(p1.y - p2.y) / length, (p2.x - p1.x) / length}};
}

PointF crossDirection(PointF p1, PointF p2) {
    double theta;
    if (p1.y != p2.y)
        theta = std::atan((p1.x - p2.x) / (p2.y - p1.y));
    else
        theta = p1.x >= p2.x ? 1.570796326794895 : 4.712388980384685;
    return {std::cos(theta), std::sin(theta)};
}

int32_t pieceCount(double length, double piece) {
    const double count = length / piece;
    return count >= 0 && count < maxPieces + 1.0 ? truncToInt(count) : 0;
}

Span visibleSpan(const ClipBox& clip, PointF p1, PointF p2, double margin) {
    Span span;
    // Keeps the u with lo <= start + u * delta <= hi.
    const auto keep = [&](double start, double delta, double lo, double hi) {
        if (delta == 0) {
            if (start < lo || start > hi) span = {1, 0};
            return;
        }
        double a = (lo - start) / delta, b = (hi - start) / delta;
        // A line running toward smaller coordinates has a negative delta, which reverses the
        // bounds.
        if (a > b) std::swap(a, b);
        if (a > span.from) span.from = a;
        if (b < span.to) span.to = b;
    };
    // With x from -50 to 150, a box from 0 to 100 and no margin, u is cut to 0.25..0.75; the y
    // pass can only narrow that.
    keep(p1.x, p2.x - p1.x, clip.left - margin, clip.right + margin);
    keep(p1.y, p2.y - p1.y, clip.top - margin, clip.bottom + margin);
    return span;
}

Steps stepsIn(Span span, double perLine, int32_t lo, int32_t hi) {
    if (span.empty() || hi < lo) return {lo, lo - 1};
    if (!(perLine > 0) || !std::isfinite(perLine)) return {lo, hi};
    const auto clamped = [&](double v) {
        // Clamping comes before the cast, as converting a double outside int32_t is undefined.
        return static_cast<int32_t>(std::clamp(v, double(lo), double(hi)));
    };
    // A span of 0.25..0.75 at 10 per line reaches 2.5 to 7.5, giving steps 1 to 9.
    return {clamped(std::floor(span.from * perLine) - 1),
            clamped(std::ceil(span.to * perLine) + 1)};
}

Pen outlinePen(double w, Rgb color) {
    return Pen::solid(truncToInt(w), color);
}

void strokeLine(Surface& s, PointF a, PointF b) {
    const Point from = truncPoint(a), to = truncPoint(b);
    s.moveTo(from.x, from.y);
    s.lineTo(to.x, to.y);
}

void arcAround(Surface& s, PointF centre, double radius, double w, PointF from, PointF to) {
    const Point start = truncPoint(from), end = truncPoint(to);
    // Right and bottom are truncated twice: 10.6 + 5 gives 15, then a w of 1.5 gives 16, where
    // truncating the whole sum would give 17.
    s.arc(truncToInt(centre.x - radius), truncToInt(centre.y - radius),
          truncToInt(truncToInt(centre.x + radius) + w),
          truncToInt(truncToInt(centre.y + radius) + w), start.x, start.y, end.x, end.y);
}

} // namespace kestro
