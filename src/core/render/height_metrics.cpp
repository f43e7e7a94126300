// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/render/height_metrics.h"

#include "core/common/numbers.h"

namespace kestro {

// The product is taken in 64 bits so that a large height cannot overflow. Height 12 gives 7;
// heights of 1, 0 or below give 1.
int32_t HeightMetrics::charWidth(int32_t height) {
    const int32_t w = static_cast<int32_t>(static_cast<int64_t>(height) * 6 / 10);
    return w < 1 ? 1 : w;
}

int32_t HeightMetrics::charHeight() {
    return font_.height;
}

int32_t HeightMetrics::charAscent() {
    return static_cast<int32_t>(static_cast<int64_t>(font_.height) * 8 / 10);
}

int32_t HeightMetrics::textAdvance(std::string_view bytes) {
    // Multiplied as double, so a long text cannot overflow an integer product.
    return truncToInt(static_cast<double>(bytes.size()) * charWidth(font_.height));
}

} // namespace kestro
