// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes read as a Molfile must load without fault and leave a consistent store; a drawing
// the writer accepts must read back with the same atoms and bonds.

#include "core/app/settings.h"
#include "core/formats/molfile.h"
#include "core/model/store_consistency.h"
#include "core/render/recording_surface.h"

#include <cstdint>
#include <sstream>

namespace {

/// The store's rules, and what a Molfile cannot bring: graphic objects and unknown elements.
void checkConsistent(const kestro::Document& d) {
    if (!kestro::storeInconsistency(d).empty() || d.structureCount != 0) __builtin_trap();
    for (int32_t a = 0; a < d.atomCount; ++a) {
        const int32_t type = d.atoms[size_t(a)].type;
        if (type < 0 || type > kestro::Element::Br) __builtin_trap();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    kestro::Settings settings;
    kestro::RecordingSurface measure;
    const kestro::ReadContext context{settings, measure, {}};
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    kestro::Document doc;
    if (!kestro::readMolfile(in, doc, context).done()) {
        if (!kestro::isEmpty(doc)) __builtin_trap();
        return 0;
    }
    checkConsistent(doc);
    if (kestro::molfileFit(doc) != kestro::MolfileFit::Fits) return 0;

    std::istringstream again(kestro::writeMolfile(doc));
    kestro::Document reread;
    if (!kestro::readMolfile(again, reread, context).done()) __builtin_trap();
    checkConsistent(reread);
    if (reread.atomCount != doc.atomCount || reread.bondCount != doc.bondCount ||
        !reread.title.empty())
        __builtin_trap();
    for (int32_t a = 0; a < doc.atomCount; ++a)
        if (reread.atoms[size_t(a)].type != doc.atoms[size_t(a)].type) __builtin_trap();
    for (int32_t k = 0; k < doc.bondCount; ++k) {
        const kestro::Bond &b = doc.bonds[size_t(k)], &r = reread.bonds[size_t(k)];
        if (r.start != b.start || r.end != b.end || r.type != b.type) __builtin_trap();
    }
    return 0;
}
