// SPDX-License-Identifier: GPL-3.0-or-later
/// @brief A molecule as the text of an MDL Molfile: V2000 while its columns hold it, else
/// V3000.
#pragma once

#include "core/formats/io_result.h"
#include "core/model/molecule.h"

#include <cstdint>
#include <optional>
#include <string>

namespace kestro {

/// What the written file does not hold as the molecule has it.
struct MolfileLoss {
    int32_t groups = 0;       ///< group labels written as the atom they bond through
    int32_t pseudoAtoms = 0;  ///< atoms of no element, written as R# or *
    int32_t droppedTexts = 0; ///< group and pseudo-atom texts a V3000 file cannot hold
    int32_t changedTexts = 0; ///< names cut at 80 characters, names and atom texts lineText changes
    int32_t aromaticBonds = 0; ///< aromatic bonds with no Kekulé structure, written as type 4
    int32_t hydrogens = 0;     ///< stated hydrogens beyond the atom's valence, left to it
};

struct MolfileText {
    std::string text; ///< CR LF line ends; empty when refused
    bool v3000 = false;
    MolfileLoss lost;
    /// Why no Molfile can hold the molecule: an atom has a charge beyond what the format
    /// defines.
    std::optional<IoMessage> refused;
};

/// Charges a Molfile can hold: from -largestCharge to +largestCharge.
inline constexpr int32_t largestCharge = 15;

/// The molecule as a Molfile, aromatic bonds written alternating where they can be; with
/// `sdRecord` followed by the "$$$$" line that ends a record of an SD file. Atoms of no element
/// are written as "*"; mass numbers beyond three digits take a V3000 file.
MolfileText writeMolfile(Molecule mol, bool sdRecord = false);

} // namespace kestro
