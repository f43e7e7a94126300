// SPDX-License-Identifier: GPL-3.0-or-later
/// @brief A printer's sheet.
#pragma once

#include <cstdint>

namespace kestro {

/// The physical sheet of a printer (or PDF page) in device pixels, and the offset of the
/// printable area from the sheet's corner.
struct Sheet {
    int32_t width = 0, height = 0;
    int32_t offsetX = 0, offsetY = 0;
};

} // namespace kestro
