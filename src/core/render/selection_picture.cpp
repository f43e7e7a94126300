// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/render/selection_picture.h"

#include "core/model/selection_bounds.h"
#include "core/render/document_renderer.h"
#include "core/render/emf_picture.h"

namespace kestro {

std::string selectionMetafile(const Document& doc, const Settings& settings, Surface& metrics) {
    return emfPicture(selectionBounds(doc), metrics,
                      [&](Surface& s) { selectionPass(s, doc, 0, 0, settings); });
}

} // namespace kestro
