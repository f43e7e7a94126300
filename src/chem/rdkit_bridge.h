// SPDX-License-Identifier: GPL-3.0-or-later
/// @brief Between the core's molecules and RDKit's, for this library's sources only.
#pragma once

#include "core/model/molecule.h"

#include <GraphMol/RWMol.h>
#include <RDGeneral/RDLog.h>

#include <array>

#include <memory>
#include <sstream>
#include <string>

namespace kestro {

/// Collects what RDKit logs as errors and warnings while it lives, instead of printing it.
class RdkitLog {
  public:
    RdkitLog();
    ~RdkitLog();
    RdkitLog(const RdkitLog&) = delete;
    RdkitLog& operator=(const RdkitLog&) = delete;
    /// The logged lines without their time stamps.
    std::string text() const;
    void clear() { errors_.str(""); }

  private:
    std::ostringstream errors_;
    // Their own streams, pointed at errors_ meanwhile.
    std::array<boost::logging::rdLogger*, 2> logs_{};
    std::array<std::ostream*, 2> saved_{};
};

/// The molecule as RDKit reads its Molfile: stereo from the wedges and the geometry, sanitized.
/// Nothing, with RDKit's reason in `why`, when it cannot be sanitized.
std::unique_ptr<RDKit::RWMol> rdkitMolecule(const Molecule& mol, std::string& why);

std::string canonicalSmiles(const RDKit::ROMol& mol);

} // namespace kestro
