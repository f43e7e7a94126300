// SPDX-License-Identifier: GPL-3.0-or-later
/// @brief Aromatic bonds as alternating single and double bonds.
#pragma once

#include <cstdint>

namespace kestro {

struct Molecule;

/// Gives every connected system of aromatic bonds a Kekulé structure where one exists: each
/// atom whose valence leaves room for one more bond gets exactly one double bond among its
/// aromatic bonds, every other aromatic bond becomes single. A system with no such structure
/// keeps its aromatic bonds. Returns how many aromatic bonds are left.
int32_t kekulize(Molecule& mol);

} // namespace kestro
