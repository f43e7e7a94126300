// SPDX-License-Identifier: GPL-3.0-or-later
/// @brief Number conversions shared by the file readers and the geometry.
#pragma once

#include <cstdint>
#include <string_view>

namespace kestro {

/// Leading blanks, an optional sign, decimal digits; stops at the first other character.
/// No number gives 0; values beyond int32 saturate.
int32_t parseInt(std::string_view text);

/// Leading blanks, an optional sign, digits, an optional fraction and exponent; stops at the
/// first other character. No number gives 0; values beyond the float range saturate at
/// +-FLT_MAX, so every result is finite.
double parseFloat(std::string_view text);

/// Truncation toward zero that saturates instead of overflowing (NaN gives 0).
int32_t truncToInt(double v);

constexpr bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

} // namespace kestro
