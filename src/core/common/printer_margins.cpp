// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/common/printer_margins.h"

#include "core/common/numbers.h"

namespace kestro {

namespace {

// The full extent the offsets are scaled to: an offset of 100 on a sheet 4960 wide gives 100 * 830
// / 4960 = 16.7, truncated to 16.
constexpr int32_t marginWidth = 830, marginHeight = 1170;

} // namespace

PrinterMargins printerMargins(const std::optional<Sheet>& sheet) {
    // Also keeps zero out of the divisors below.
    if (!sheet || sheet->width <= 0 || sheet->height <= 0) return {};
    return {truncToInt(double(sheet->offsetX) * marginWidth / sheet->width),
            truncToInt(double(sheet->offsetY) * marginHeight / sheet->height)};
}

} // namespace kestro
