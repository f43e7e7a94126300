// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/render/null_surface.h"

#include "core/common/numbers.h"
#include "core/render/recording_surface.h"

namespace kestro {

// Derives text measures from the selected font's height alone, with one width for each byte.
int32_t NullSurface::charHeight() {
    return font_.height;
}

int32_t NullSurface::charAscent() {
    // Multiplied in 64 bits so that a large height cannot overflow; height 16 gives 12.
    return static_cast<int32_t>(static_cast<int64_t>(font_.height) * 8 / 10);
}

int32_t NullSurface::textAdvance(std::string_view bytes) {
    return truncToInt(static_cast<double>(bytes.size()) *
                      RecordingSurface::charWidth(font_.height));
}

} // namespace kestro
