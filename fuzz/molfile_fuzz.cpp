// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes read as a Molfile or SD file must load without fault and leave a consistent store;
// the drawing written out again, unless no Molfile can hold it, must read back as the same
// molecule.

#include "core/app/settings.h"
#include "core/formats/molfile.h"
#include "core/model/molecule.h"
#include "core/render/height_metrics.h"
#include "core/render/measuring_surface.h"
#include "fuzz_support.h"

#include <cstdint>
#include <sstream>

namespace {

/// The store's rules, and what a Molfile cannot bring: unknown atom types and graphic objects
/// other than ring circles.
void checkConsistent(const kestro::Document& d) {
    kestro::fuzz::requireConsistent(d);
    for (int32_t a = 0; a < d.atomCount; ++a) {
        const int32_t type = d.atoms[size_t(a)].type;
        if (type < 0 || type > kestro::Element::Br) __builtin_trap();
    }
    for (int32_t s = 0; s < d.structureCount; ++s)
        if (d.structures[size_t(s)].type != kestro::ObjectType::BenzeneCircle) __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    kestro::Settings settings;
    kestro::HeightMetrics metrics;
    kestro::MeasuringSurface measure(metrics);
    const kestro::ReadContext context{settings, measure, {}};
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    kestro::Document doc;
    if (!kestro::readMolfile(in, doc, context).done()) {
        if (!kestro::isEmpty(doc)) __builtin_trap();
        return 0;
    }
    checkConsistent(doc);

    const kestro::MolfileText written = kestro::writeMolfile(doc).file;
    if (written.refused) return 0;
    std::istringstream again(written.text);
    kestro::Document reread;
    if (!kestro::readMolfile(again, reread, context).done()) __builtin_trap();
    checkConsistent(reread);
    const kestro::Molecule first = kestro::moleculeOf(doc).molecule;
    const kestro::Molecule second = kestro::moleculeOf(reread).molecule;
    if (first.atoms.size() != second.atoms.size() || first.bonds.size() != second.bonds.size())
        __builtin_trap();
    for (size_t a = 0; a < first.atoms.size(); ++a) {
        const kestro::MolAtom &x = first.atoms[a], &y = second.atoms[a];
        if (x.element != y.element || x.charge != y.charge || x.isotope != y.isotope)
            __builtin_trap();
    }
    return 0;
}
