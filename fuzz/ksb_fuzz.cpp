// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes read as a KSB document must load without fault, leave a consistent store, draw
// (on screen, on paper and as a metafile) without undefined behaviour, and write a file that reads
// back to the same file.

#include "core/app/settings.h"
#include "core/formats/ksb.h"
#include "core/model/selection_bounds.h"
#include "core/model/store_consistency.h"
#include "core/render/document_renderer.h"
#include "core/render/emf_surface.h"
#include "core/render/recording_surface.h"
#include "core/render/selection_picture.h"

#include <cstdint>
#include <sstream>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    kestro::Settings settings;
    kestro::RecordingSurface measure;
    const kestro::ReadContext context{settings, measure, {}};
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    kestro::Document doc;
    if (!kestro::readKsb(in, doc, context).done()) return 0;
    if (!kestro::storeInconsistency(doc).empty()) __builtin_trap();

    kestro::EmfSurface screen(measure);
    kestro::documentPass(screen, doc, kestro::RenderMode::Screen, 0, 0, settings);
    kestro::EmfSurface paper(measure);
    kestro::documentPass(paper, doc, kestro::RenderMode::Paper, 0, 0, settings);
    kestro::selectEverything(doc);
    if (kestro::selectionMetafile(doc, settings, measure).size() < 100) __builtin_trap();

    const std::string once = kestro::writeKsb(doc);
    std::istringstream again(once);
    kestro::Document reread;
    if (!kestro::readKsb(again, reread, context).done()) __builtin_trap();
    if (!kestro::storeInconsistency(reread).empty()) __builtin_trap();
    if (kestro::writeKsb(reread) != once) __builtin_trap();
    return 0;
}
