// SPDX-License-Identifier: GPL-3.0-or-later
/// @brief The page on paper: ten logical units per document unit over the physical sheet.
#pragma once

#include <cstdint>

namespace kestro {

class Surface;
struct Document;
struct Settings;

/// The physical sheet of a printer (or PDF page) in device pixels, and the offset of the
/// printable area from the sheet's corner.
struct Sheet {
    int32_t width = 0, height = 0;
    int32_t offsetX = 0, offsetY = 0;
};

/// Sets the isotropic print mapping on the surface and runs the paper document pass with the
/// printable-area offset in document units as origin.
void printPage(Surface& s, const Document& doc, const Settings& settings, const Sheet& sheet);

} // namespace kestro
