// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/canvas/ring_vertices.h"

#include <cmath>

namespace kestro {

namespace {

// Builds the corner points of a ring from an anchor vertex, a drag angle in radians and a bond
// length. A table gives the turn between vertices and the radius factor for each supported ring
// size, and both public functions read it.
struct RingStep {
    double step;   ///< angle between neighbouring vertices seen from the centre
    double radius; ///< radius per unit of bond length
};

RingStep ringStep(int32_t members) {
    switch (members) {
    case 3:
        return {2.094395102393193, 0.5882352941176471};
    case 4:
        return {1.570796326794895, 0.7092198581560284};
    case 5:
        return {1.2566370614359161, 0.8333333333333334};
    case 6:
        return {1.0471975511965965, 1.0};
    default:
        // A zero radius marks an unsupported size; ringVertices then returns an empty polygon.
        return {0, 0};
    }
}

} // namespace

double ringRadiusFactor(int32_t members) {
    return ringStep(members).radius;
}

RingPolygon ringVertices(DocPoint anchor, float angle, int32_t members, float length) {
    RingPolygon ring;
    const RingStep step = ringStep(members);
    if (step.radius == 0) return ring;

    const double r = double(length) * step.radius;
    const double theta = angle;
    const double qx = anchor.x - r * std::sin(theta), qy = anchor.y + r * std::cos(theta);
    ring.centre = {static_cast<float>(qx), static_cast<float>(qy)};
    ring.count = members;
    ring.vertices[0] = anchor;
    for (int32_t i = 1; i < members; ++i) {
        // A four-membered ring of length 100 at angle 0 from (0, 0) has its centre near (0, 70.9)
        // and vertex 1 near (70.9, 70.9).
        const double a = theta + i * step.step;
        ring.vertices[static_cast<size_t>(i)] = {static_cast<float>(qx + r * std::sin(a)),
                                                 static_cast<float>(qy - r * std::cos(a))};
    }
    return ring;
}

} // namespace kestro
