// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/convert.h"

#include "chem/smiles_file.h"
#include "qt/picture_export.h"
#include "qt/qpainter_surface.h"

namespace kestro {

// Supplies the Qt side of a conversion: a drawer that picks the PNG, SVG or PDF painter by output
// format, and a single conversion that combines it with a Qt measuring surface and the SMILES
// reader and writer. A format without a painter gives an empty optional.
PictureDrawer paintedPictures() {
    return [](const ConvertRequest& request, const Document& doc, const Settings& settings,
              OutputFormat format) -> std::optional<std::string> {
        switch (format) {
        case OutputFormat::Png:
            return pngPicture(doc, settings, request.scale, request.picture);
        case OutputFormat::Svg:
            return svgPicture(doc, settings, request.picture);
        case OutputFormat::Pdf:
            return pdfPicture(doc, settings, request.picture);
        default:
            return std::nullopt;
        }
    };
}

ConvertExit convertWithQt(const ConvertRequest& request, const Settings& settings,
                          std::ostream& err) {
    // Kept in a local until `convertDocument` returns, because the tools are given the surface and
    // not its owner.
    const auto measure = makeMeasuringSurface();
    return convertDocument(request, settings,
                           {.measure = *measure,
                            .pictures = paintedPictures(),
                            .smiles = {.read = readSmilesFile, .write = saveSmilesFile}},
                           err);
}

} // namespace kestro
