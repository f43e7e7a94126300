// SPDX-License-Identifier: GPL-3.0-or-later
/// @brief SMILES read into molecules laid out as the editor draws them, and molecules written
/// as RDKit's canonical isomeric SMILES.
#pragma once

#include "core/formats/io_result.h"
#include "core/model/molecule.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestro {

/// A SMILES that did not parse, or a molecule that could not be written.
struct ChemError {
    int32_t position = 0; ///< 1-based character of the SMILES where reading stopped, 0 for none
    IoMessage message;
};

/// What a molecule read from SMILES holds that the drawing will not show.
struct SmilesLoss {
    int32_t radicals = 0;     ///< atoms with unpaired electrons, drawn with their hydrogens only
    int32_t otherBonds = 0;   ///< dative, quadruple and other bonds, drawn as single bonds
    bool unexpressed = false; ///< the drawing read back does not give the same SMILES
};

struct SmilesMolecule {
    Molecule molecule; ///< Molfile units, y up; aromatic six-rings keep aromatic bonds
    SmilesLoss lost;
    std::string canonical; ///< RDKit's canonical isomeric SMILES of what was read
};

struct SmilesRead {
    std::optional<SmilesMolecule> read;
    std::optional<ChemError> error; ///< set exactly when nothing was read
};

/// Parses one SMILES and lays it out as `depict` does: bonds `bondLength` document units long,
/// wedges at its stereocentres, six-rings upright, fragments where the depictor packs them.
/// Safe to call on several threads at once.
SmilesRead readSmiles(std::string_view smiles, float bondLength);

struct SmilesWritten {
    std::string smiles;
    std::optional<ChemError> error;
};

/// The molecule (several fragments joined by '.') as canonical isomeric SMILES; stereo comes
/// from the wedges and the 2D geometry. Fails when RDKit cannot make sense of an atom's
/// valence.
SmilesWritten smilesOf(const Molecule& mol);

/// One line of a .smi file: the SMILES, then an optional name after blanks.
struct SmilesLine {
    std::string smiles, name;
};
/// The lines of a .smi text that hold a SMILES; blank lines and '#' comments are skipped.
std::vector<SmilesLine> smilesLines(std::string_view text);

/// Whether the text could be SMILES: it has a line, and every line is one word made only of
/// the characters SMILES uses, with no name after it. Text that passes may still not parse.
bool looksLikeSmiles(std::string_view text);

/// The loss of a set of read molecules as an information message; nothing when none.
std::optional<IoMessage> smilesLossMessage(const std::vector<SmilesLoss>& lost);

} // namespace kestro
