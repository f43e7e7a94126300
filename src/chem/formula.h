// SPDX-License-Identifier: GPL-3.0-or-later
/// @brief Molecular formula and masses of a molecule, by RDKit.
#pragma once

#include "core/model/molecule.h"

#include <optional>
#include <string>
#include <vector>

namespace kestro {

struct MoleculeFacts {
    std::string formula;         ///< Hill order, charge at the end ("C2H3O2-")
    double averageMass = 0;      ///< g/mol, natural isotope mixture
    double monoisotopicMass = 0; ///< Da, most abundant isotopes (or the stated ones)
    std::string smiles;          ///< canonical isomeric SMILES
};

struct FormulaReport {
    std::vector<MoleculeFacts> molecules; ///< one per connected fragment, in SMILES order
    MoleculeFacts total;                  ///< all fragments together
};

/// Nothing when the molecule is empty or RDKit cannot read it (an impossible valence).
std::optional<FormulaReport> formulaReport(const Molecule& mol);

} // namespace kestro
