// SPDX-License-Identifier: GPL-3.0-or-later
/// @brief Between the core's molecules and RDKit's, for this library's sources only.
#pragma once

#include "core/model/molecule.h"

#include <GraphMol/RWMol.h>

#include <memory>
#include <string>

namespace kestro {

/// What RDKit logs as errors and warnings on this thread while it lives, instead of printing
/// it. RDKit's logs are process-wide; each thread writes into a buffer of its own, so captures
/// on several threads do not wait for each other.
class RdkitLog {
  public:
    RdkitLog();
    RdkitLog(const RdkitLog&) = delete;
    RdkitLog& operator=(const RdkitLog&) = delete;
    /// The lines logged since the capture began or was cleared, without their time stamps.
    std::string text() const;
    void clear();
};

/// RDKit places the double bonds of an aromatic ring that holds unknown atoms (`*`, `R`, `A`) by
/// trying them one combination at a time, which takes minutes past two dozen of them; molecules
/// with more than this many are refused before RDKit sanitizes them.
inline constexpr int32_t mostAromaticRingDummies = 16;

/// Why RDKit must not sanitize `unsanitized`, a molecule as parsed: more unknown atoms in rings
/// with an aromatic atom or bond than it can take. Empty when it may.
std::string aromaticDummiesRefused(RDKit::RWMol& unsanitized);

/// Whether RDKit's hydrogen atoms stay atoms of their own.
enum class HydrogenAtoms { Removed, Kept };

/// The molecule as RDKit reads its Molfile: stereo from the wedges and the geometry, sanitized.
/// Nothing, with RDKit's reason in `why`, when it cannot be sanitized. With HydrogenAtoms::Kept
/// its atoms are the molecule's, one for one and in order.
std::unique_ptr<RDKit::RWMol> rdkitMolecule(const Molecule& mol, std::string& why,
                                            HydrogenAtoms hydrogens = HydrogenAtoms::Removed);

std::string canonicalSmiles(const RDKit::ROMol& mol);

} // namespace kestro
