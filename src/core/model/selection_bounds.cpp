// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/model/selection_bounds.h"

#include "core/common/numbers.h"
#include "core/model/store.h"

#include <algorithm>
#include <cmath>

namespace kestro {

namespace {

/// Truncated coordinate, kept far enough inside the int32 range for the margins added to it.
int32_t coord(double v) {
    // At the clamp limit of 1e9 a margin of 15 still leaves the sum well below the int32 maximum
    // of about 2.147e9.
    return truncToInt(std::clamp(v, -1e9, 1e9));
}

// Edges only move outwards here, so the order in which objects are added does not change the
// result.
void widen(Box& b, int32_t left, int32_t top, int32_t right, int32_t bottom) {
    b.left = std::min(b.left, left);
    b.top = std::min(b.top, top);
    b.right = std::max(b.right, right);
    b.bottom = std::max(b.bottom, bottom);
}

/// A point with the margin of 15 across and 10 down.
void widenAround(Box& b, double x, double y) {
    const int32_t ix = coord(x), iy = coord(y);
    widen(b, ix - 15, iy - 10, ix + 15, iy + 10);
}

void widenBy(Box& b, double left, double top, double right, double bottom) {
    widen(b, coord(left) - 15, coord(top) - 10, coord(right) + 15, coord(bottom) + 10);
}

} // namespace

Box selectionBounds(const Document& doc) {
    // The box starts inside out so that the first object can pull every edge to itself. With
    // nothing selected it stays inverted, and the two adjustments at the end turn it into left
    // 9992, top 9994, right 8, bottom 6.
    Box b{10000, 10000, 0, 0};
    for (int32_t i = 0; i < doc.atomCount; ++i) {
        const Atom& a = doc.atoms[size_t(i)];
        if (a.selected) widenAround(b, a.x, a.y);
    }
    for (int32_t i = 0; i < doc.structureCount; ++i) {
        const Structure& s = doc.structures[size_t(i)];
        if (!s.selected) continue;
        widenAround(b, s.x, s.y);
        // The distance between the two points serves as a diameter for a half circle and as a
        // radius for a circle.
        const double d = std::hypot(double(s.x2) - s.x, double(s.y2) - s.y);
        switch (traitsOf(s.type).extent) {
        case Extent::Segment:
        case Extent::Brackets:
            widenAround(b, s.x2, s.y2);
            break;
        case Extent::HalfCircle:
            // The two points are the ends of a diameter, so the circle reaches d/2 from their
            // midpoint. Points (100,100) and (140,100) give d = 40 and a circle of 100..140 by
            // 80..120, which the margins widen to 85..155 by 70..130.
            widenBy(b, (double(s.x) + s.x2 - d) / 2, (double(s.y) + s.y2 - d) / 2,
                    (double(s.x) + s.x2 + d) / 2, (double(s.y) + s.y2 + d) / 2);
            break;
        case Extent::Circle:
            // The first point is the centre and the second lies on the circle.
            widenBy(b, s.x - d, s.y - d, s.x + d, s.y + d);
            break;
        case Extent::FirstPoint:
            break;
        }
    }
    for (int32_t i = 0; i < doc.labelCount; ++i) {
        const Label& l = doc.labels[size_t(i)];
        if (!l.selected) continue;
        // The comparison uses the untruncated edge, while the stored value is truncated before the
        // margin is taken off: a left of 50.7 against 60 passes as 47.7 and stores 47.
        if (l.left - 3 <= float(b.left)) b.left = coord(l.left) - 3;
        if (l.right + 3 >= float(b.right)) b.right = coord(l.right) + 3;
        if (l.top - 2 <= float(b.top)) b.top = coord(l.top) - 2;
        if (l.bottom + 2 >= float(b.bottom)) b.bottom = coord(l.bottom) + 2;
    }
    // A selected atom or structure already makes the box at least 30 by 20, so this growth and the
    // one below act on small label-only selections or an empty one.
    if (b.right - b.left <= 20) {
        b.left -= 8;
        b.right += 8;
    }
    if (b.bottom - b.top <= 18) {
        b.top -= 6;
        b.bottom += 6;
    }
    return b;
}

void selectEverything(Document& doc) {
    // The loops stop at the counts, so free entries keep their unselected default.
    for (int32_t i = 0; i < doc.atomCount; ++i)
        doc.atoms[size_t(i)].selected = true;
    for (int32_t i = 0; i < doc.structureCount; ++i)
        doc.structures[size_t(i)].selected = true;
    for (int32_t i = 0; i < doc.labelCount; ++i)
        doc.labels[size_t(i)].selected = true;
}

} // namespace kestro
