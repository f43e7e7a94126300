// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/render/selection_picture.h"

#include "core/model/selection_bounds.h"
#include "core/render/document_renderer.h"
#include "core/render/emf_picture.h"
#include "core/render/emf_surface.h"
#include "core/render/output_limits.h"
#include "core/render/svg_surface.h"

#include <algorithm>
#include <cmath>

namespace kestro {

namespace {

/// Logical units a document unit in the selection pass.
constexpr int32_t selectionScale = 10;

} // namespace

PictureArea pageArea() {
    return {0, 0, pageWidth, pageHeight};
}

// The picture is drawn only to be measured. At unitsPerInch dots an inch and with an empty area at
// the page's corner, a device pixel is a document unit, so the pixel box needs no conversion.
std::optional<Box> drawnBox(const Document& doc, const Settings& settings, Surface& metrics) {
    EmfSurface emf(metrics);
    drawSelectionPicture(emf, doc, settings, {}, unitsPerInch);
    return emf.drawnPixels();
}

PictureArea croppedArea(const Document& doc, const Settings& settings, Surface& metrics,
                        int32_t margin) {
    const int32_t m = std::max(0, margin);
    const std::optional<Box> box = drawnBox(doc, settings, metrics);
    // A margin of 5 gives a 10 by 10 area; margin 0 still gives 1 by 1, so the picture is never
    // empty.
    if (!box) return {0, 0, std::max(1, 2 * m), std::max(1, 2 * m)};
    // The sums are made in 64 bits and clamped before narrowing, so a huge margin cannot overflow.
    const auto corner = [](int64_t v) {
        return static_cast<int32_t>(std::clamp<int64_t>(v, -1000000, 1000000));
    };
    const auto extent = [](int64_t v) {
        return static_cast<int32_t>(std::clamp<int64_t>(v, 1, maxPictureExtent));
    };
    // Both edges of the box are drawn, hence the + 1: left 10, right 19 and margin 5 give left 5
    // and width 20.
    return {corner(int64_t{box->left} - m), corner(int64_t{box->top} - m),
            extent(int64_t{box->right} - box->left + 1 + 2 * int64_t{m}),
            extent(int64_t{box->bottom} - box->top + 1 + 2 * int64_t{m})};
}

// 101 units at 72 dpi are 72.72 pixels and give (7272 + 99) / 100 = 73. The product is 64-bit so
// that large sizes do not overflow.
int32_t pixelsAt(int32_t units, int32_t dpi) {
    return static_cast<int32_t>((int64_t{units} * dpi + unitsPerInch - 1) / unitsPerInch);
}

void drawSelectionPicture(Surface& s, const Document& doc, const Settings& settings,
                          const PictureArea& area, int32_t dpi) {
    const auto origin = [&](int32_t units) {
        return static_cast<int32_t>(std::lround(-double(units) * dpi / unitsPerInch));
    };
    // The mode is set first because GDI ignores extents set in text mode. At 300 dpi, the 1000
    // logical units of the window extent cover 300 pixels, so a document unit is 3 pixels.
    s.setMapMode(MapMode::Anisotropic);
    s.setWindowOrg(0, 0);
    s.setWindowExt(selectionScale * unitsPerInch, selectionScale * unitsPerInch);
    s.setViewportExt(dpi, dpi);
    // Moving the origin by the negated corner brings the area to device (0, 0): left 50 at 144 dpi
    // gives -72.
    s.setViewportOrg(origin(area.left), origin(area.top));
    s.selectPen(Pen::stockBlack());
    s.selectBrush(Brush::stockNull());
    selectionPass(s, doc, 0, 0, settings);
}

// Passes the bare selection pass to emfPicture and sets no mapping here; the bounds come from
// selectionBounds, not from drawnBox.
std::string selectionMetafile(const Document& doc, const Settings& settings, Surface& metrics,
                              std::string_view comment) {
    return emfPicture(selectionBounds(doc), metrics, comment,
                      [&](Surface& s) { selectionPass(s, doc, 0, 0, settings); });
}

std::string selectionSvg(const Document& doc, const Settings& settings, Surface& metrics,
                         const PictureArea& area, const SvgLook& look) {
    SvgSurface svg(metrics);
    // Drawn with an empty area, so coordinates stay those of the page; the requested area goes
    // only into the frame, and cropping does not move the drawing.
    drawSelectionPicture(svg, doc, settings, {}, unitsPerInch);
    SvgFrame frame{double(area.left), double(area.top), double(area.width), double(area.height)};
    frame.unitsPerInch = unitsPerInch;
    frame.title = look.title;
    frame.metadata = look.metadata;
    if (!look.transparent) frame.background = Rgb{255, 255, 255};
    return svg.document(frame);
}

} // namespace kestro
