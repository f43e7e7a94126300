// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes read as a KSB document must load without fault, leave a consistent store, draw
// (on screen, on paper and as a metafile) without undefined behaviour, and write a file that reads
// back to the same file.

#include "core/app/settings.h"
#include "core/formats/ksb.h"
#include "core/model/selection_bounds.h"
#include "core/render/document_renderer.h"
#include "core/render/emf_surface.h"
#include "core/render/recording_surface.h"
#include "core/render/selection_picture.h"

#include <cstdint>
#include <sstream>

namespace {

void checkConsistent(const kestro::Document& d) {
    for (int32_t k = 0; k < d.bondCount; ++k) {
        const kestro::Bond& b = d.bonds[size_t(k)];
        if (b.start < 0 || b.start >= d.atomCount || b.end < 0 || b.end >= d.atomCount ||
            kestro::findBond(d, b.start, b.end) != k)
            __builtin_trap();
    }
    for (int32_t a = 0; a < d.atomCount; ++a) {
        const int32_t t = d.atoms[size_t(a)].text;
        if (t != -1 && (t < 0 || t >= d.labelCount || d.labels[size_t(t)].atom != a)) __builtin_trap();
        const int32_t s = d.atoms[size_t(a)].structure;
        if (s != -1 && (s < 0 || s >= d.structureCount)) __builtin_trap();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    kestro::Settings settings;
    kestro::RecordingSurface measure;
    const kestro::ReadContext context{settings, measure, {}};
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    kestro::Document doc;
    if (!kestro::readKsb(in, doc, context).done()) return 0;
    checkConsistent(doc);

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
    checkConsistent(reread);
    if (kestro::writeKsb(reread) != once) __builtin_trap();
    return 0;
}
