// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/render/print_page.h"

#include "core/common/numbers.h"
#include "core/render/document_renderer.h"
#include "core/render/surface.h"

namespace kestro {

// Maps the page onto the whole sheet and runs the paper pass, shifted by the sheet's offset.
void printPage(Surface& s, const Document& doc, const Settings& settings, const Sheet& sheet) {
    // Both sizes are divisors below, so an empty sheet must stop here.
    if (sheet.width <= 0 || sheet.height <= 0) return;
    s.setMapMode(MapMode::Isotropic);
    s.setWindowExt(10 * pageWidth, 10 * pageHeight);
    s.setViewportExt(sheet.width, sheet.height);
    // Scaled in double: an offset of a twentieth of the sheet's width becomes a twentieth of
    // pageWidth.
    const int32_t ox = truncToInt(double(sheet.offsetX) * pageWidth / sheet.width);
    const int32_t oy = truncToInt(double(sheet.offsetY) * pageHeight / sheet.height);
    documentPass(s, doc, RenderMode::Paper, ox, oy, settings);
}

} // namespace kestro
