// SPDX-License-Identifier: GPL-3.0-or-later
/// @brief A point in document units.
#pragma once

namespace kestro {

struct DocPoint {
    float x = 0, y = 0;
    friend bool operator==(DocPoint, DocPoint) = default;
};

} // namespace kestro
