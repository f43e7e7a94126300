// SPDX-License-Identifier: GPL-3.0-or-later
/// @brief Integer offsets that stay in range for any truncated coordinate.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

namespace kestro {

/// v + d, held to the int32 range.
constexpr int32_t shifted(int32_t v, int64_t d) {
    return static_cast<int32_t>(std::clamp<int64_t>(
        int64_t{v} + d, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

} // namespace kestro
