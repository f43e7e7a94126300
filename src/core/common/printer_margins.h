// SPDX-License-Identifier: GPL-3.0-or-later
/// @brief The unprintable margins of the default printer, in document units, for the rulers.
#pragma once

#include "core/common/sheet.h"

#include <cstdint>
#include <optional>

namespace kestro {

struct PrinterMargins {
    int32_t x = 0; ///< from the sheet's left edge to the printable area
    int32_t y = 0; ///< from the sheet's top edge to the printable area
};

/// The margins of a sheet, scaled by 830 × 1170 units (not the page's 827 × 1169); zero without
/// a printer or with a sheet of no size.
PrinterMargins printerMargins(const std::optional<Sheet>& sheet);

} // namespace kestro
