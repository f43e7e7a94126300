// SPDX-License-Identifier: GPL-3.0-or-later
/// @brief Points, and the rectangles windows are measured and placed by.
#pragma once

#include <cstdint>

namespace kestro {

struct Point {
    int32_t x = 0, y = 0;
    friend bool operator==(Point, Point) = default;
};

/// A point in document units.
struct DocPoint {
    float x = 0, y = 0;
    friend bool operator==(DocPoint, DocPoint) = default;
};

/// A rectangle with exclusive right and bottom edges.
struct ClientRect {
    int32_t left = 0, top = 0, right = 0, bottom = 0;
    int32_t width() const { return right - left; }
    int32_t height() const { return bottom - top; }
};

struct WindowGeometry {
    int32_t x = 0, y = 0, width = 0, height = 0;
    friend bool operator==(const WindowGeometry&, const WindowGeometry&) = default;
};

} // namespace kestro
