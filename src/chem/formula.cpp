// SPDX-License-Identifier: GPL-3.0-or-later
#include "chem/formula.h"

#include "chem/rdkit_bridge.h"

#include <GraphMol/Descriptors/MolDescriptors.h>
#include <GraphMol/MolOps.h>

namespace kestro {

namespace {

MoleculeFacts factsOf(const RDKit::ROMol& mol) {
    MoleculeFacts f;
    f.formula = RDKit::Descriptors::calcMolFormula(mol);
    f.averageMass = RDKit::Descriptors::calcAMW(mol);
    f.monoisotopicMass = RDKit::Descriptors::calcExactMW(mol);
    f.smiles = canonicalSmiles(mol);
    return f;
}

} // namespace

std::optional<FormulaReport> formulaReport(const Molecule& mol) {
    if (mol.atoms.empty()) return std::nullopt;
    std::string why;
    const std::unique_ptr<RDKit::RWMol> m = rdkitMolecule(mol, why);
    if (!m) return std::nullopt;
    FormulaReport report;
    report.total = factsOf(*m);
    for (const boost::shared_ptr<RDKit::ROMol>& part : RDKit::MolOps::getMolFrags(*m))
        report.molecules.push_back(factsOf(*part));
    return report;
}

} // namespace kestro
