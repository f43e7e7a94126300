// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes read as a SMILES text must give a drawing or a message without fault, leaving the
// store consistent; a drawing read must write as a Molfile that reads back to the same atoms and
// bonds, and as SMILES or a message.

#include "chem/smiles.h"
#include "chem/smiles_file.h"
#include "core/app/settings.h"
#include "core/formats/molfile.h"
#include "core/model/molecule.h"
#include "core/render/height_metrics.h"
#include "core/render/measuring_surface.h"
#include "fuzz_support.h"

#include <sstream>

using namespace kestro;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const Settings settings;
    HeightMetrics metrics;
    MeasuringSurface measure(metrics);
    const ReadContext context{settings, measure, {}};
    Document doc;
    const IoResult read = addSmilesText(fuzz::bytes(data, size), doc, 15, 10, context);
    if (!read.done()) {
        fuzz::require(read.message.has_value() && isEmpty(doc));
        return 0;
    }
    fuzz::requireConsistent(doc);

    const DrawnMolecule drawn = moleculeOf(doc);
    const MolfileText file = writeMolfile(doc).file;
    if (file.refused) return 0;
    std::istringstream mol(file.text);
    Document reread;
    fuzz::require(readMolfile(mol, reread, context).done());
    fuzz::requireConsistent(reread);
    const Molecule again = moleculeOf(reread).molecule;
    fuzz::require(again.atoms.size() == drawn.molecule.atoms.size() &&
                  again.bonds.size() == drawn.molecule.bonds.size());

    const SmilesWritten written = smilesOf(drawn.molecule);
    fuzz::require(written.error.has_value() != !written.smiles.empty());
    return 0;
}
