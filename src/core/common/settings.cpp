// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/common/settings.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace kestro {

namespace {

// Largest first, and the position is what settings store: the default `fontItem` of 11 means size
// 12.
constexpr std::array<int32_t, 17> labelSizes = {72, 48, 36, 28, 26, 24, 22, 20, 18,
                                                16, 14, 12, 11, 10, 9,  8,  6};

} // namespace

int32_t labelSizeForItem(int32_t item) {
    // Clamped while still signed: -1 becomes 0 instead of a huge unsigned index.
    const int32_t last = static_cast<int32_t>(labelSizes.size()) - 1;
    return labelSizes[static_cast<size_t>(std::clamp(item, 0, last))];
}

} // namespace kestro
