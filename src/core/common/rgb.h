// SPDX-License-Identifier: GPL-3.0-or-later
/// @brief A colour as red, green and blue bytes.
#pragma once

#include <cstdint>

namespace kestro {

struct Rgb {
    uint8_t r = 0, g = 0, b = 0;
    friend bool operator==(Rgb, Rgb) = default;
};

} // namespace kestro
