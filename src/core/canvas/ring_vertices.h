// SPDX-License-Identifier: GPL-3.0-or-later
/// @brief The polygon that every ring template is built from.
#pragma once

#include "core/common/geometry.h"

#include <array>
#include <cstdint>

namespace kestro {

struct RingPolygon {
    DocPoint centre;
    std::array<DocPoint, 6> vertices{};
    int32_t count = 0; ///< 0 for a member count outside 3..6
};

/// Radius of an n-membered ring figure per unit of bond length (not the regular polygon's for
/// n < 6), 0 outside 3..6.
double ringRadiusFactor(int32_t members);

/// The n vertices of a ring figure with bond length `length`: vertex 0 on the anchor, the centre
/// at the ring radius from it in the drag direction, the others following clockwise on screen.
RingPolygon ringVertices(DocPoint anchor, float angle, int32_t members, float length);

} // namespace kestro
