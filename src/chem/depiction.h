// SPDX-License-Identifier: GPL-3.0-or-later
/// @brief 2D coordinates as the editor draws molecules: RDKit's depictor, rings standing as the
/// ring templates stand, fragments side by side.
#pragma once

#include "core/model/molecule.h"

#include <GraphMol/RWMol.h>

#include <cstdint>
#include <functional>

namespace kestro {

/// New 2D coordinates from RDKit's depictor with each fragment's long axis across, then the
/// fragment turned (by at most 30°) so that its six-membered rings have two upright bonds, as
/// the ring templates draw them; wedges at the stereocentres follow the new geometry. Bond
/// length RDDepict::BOND_LEN; the fragments stay where the depictor packs them.
void depict(RDKit::RWMol& mol);

/// How far the label of an atom with `degree` bonds reaches beyond the atom on either side,
/// in the molecule's units; 0 for an atom drawn without a label.
using LabelReach = std::function<double(const MolAtom& atom, int32_t degree)>;

/// Lays the molecule's fragments (its atoms joined by bonds) out in a row, left to right in
/// the order of their first atoms, their middles on the first one's level: each begins `gap`
/// right of where the one before it ends, labels included. The first stays where it is.
void layFragmentsInRow(Molecule& mol, double gap, const LabelReach& reach);

} // namespace kestro
