// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes read as a Molfile must load without fault and leave a consistent store; a drawing
// the writer accepts must read back with the same atoms and bonds.

#include "core/app/settings.h"
#include "core/formats/molfile.h"
#include "core/render/recording_surface.h"

#include <cstdint>
#include <sstream>

namespace {

void checkConsistent(const kestro::Document& d) {
    if (d.atoms.size() < size_t(d.atomCount) || d.neighbours.size() != d.atoms.size() ||
        d.labels.size() < size_t(d.labelCount) || d.structureCount != 0)
        __builtin_trap();
    for (int32_t k = 0; k < d.bondCount; ++k) {
        const kestro::Bond& b = d.bonds[size_t(k)];
        if (b.start < 0 || b.start >= d.atomCount || b.end < 0 || b.end >= d.atomCount ||
            kestro::findBond(d, b.start, b.end) != k)
            __builtin_trap();
    }
    for (int32_t a = 0; a < d.atomCount; ++a) {
        const kestro::Atom& atom = d.atoms[size_t(a)];
        if (atom.type < 0 || atom.type > kestro::Element::Br) __builtin_trap();
        if (atom.text != -1 &&
            (atom.text < 0 || atom.text >= d.labelCount || d.labels[size_t(atom.text)].atom != a))
            __builtin_trap();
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
