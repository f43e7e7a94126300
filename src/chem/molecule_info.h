// SPDX-License-Identifier: GPL-3.0-or-later
/// @brief Formula, masses and SMILES of drawn molecules as the statistics dialog and the
/// status bar show them.
#pragma once

#include "core/model/molecule.h"

#include <cstdint>
#include <string>

namespace kestro {

/// What the molecule is taken from, named in the text's heading.
enum class InfoScope { Drawing, Selection };

/// Lines ending in "\r\n": a heading, each molecule's Hill formula with its average and
/// monoisotopic mass, the same for them all together, then the SMILES. Empty for an empty molecule;
/// one line saying why when RDKit cannot read it.
std::string moleculeInfoText(const Molecule& mol, InfoScope scope, int32_t language);

/// One line: the formula of all the molecules and their average mass; empty when the molecule
/// is empty, RDKit's refusal when it cannot read it.
std::string formulaStatusText(const Molecule& mol, int32_t language);

} // namespace kestro
