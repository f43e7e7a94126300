// SPDX-License-Identifier: GPL-3.0-or-later
#include "chem/formula.h"

#include "chem/rdkit_bridge.h"

#include <GraphMol/Descriptors/MolDescriptors.h>
#include <GraphMol/MolOps.h>

#include <algorithm>
#include <cctype>

namespace kestro {

namespace {

/// RDKit puts hydrogen right after carbon even when there is none; without carbon, Hill order
/// is alphabetical throughout ("ClH4N").
std::string hillOrder(const std::string& formula) {
    // The charge suffix is set aside so that sorting cannot move it; without a sign, the whole
    // string counts as elements.
    const size_t charge = std::min(formula.find_first_of("+-"), formula.size());
    std::vector<std::string> elements;
    for (size_t i = 0; i < charge; ++i) {
        // A capital opens a new element, and lowercase letters and digits join the one before:
        // "H4ClN" splits into "H4", "Cl" and "N", which sort to "ClH4N".
        if (std::isupper(static_cast<unsigned char>(formula[i]))) elements.emplace_back();
        if (!elements.empty()) elements.back() += formula[i];
    }
    const auto symbol = [](const std::string& e) {
        return e.substr(0, e.find_first_of("0123456789"));
    };
    // Whole symbols are compared, so "Cl2" does not pass for carbon.
    if (std::any_of(elements.begin(), elements.end(),
                    [&](const std::string& e) { return symbol(e) == "C"; }))
        return formula;
    // Sorted by symbol alone, so that the counts have no say in the order.
    std::stable_sort(
        elements.begin(), elements.end(),
        [&](const std::string& a, const std::string& b) { return symbol(a) < symbol(b); });
    std::string ordered;
    for (const std::string& e : elements)
        ordered += e;
    return ordered + formula.substr(charge);
}

MoleculeFacts factsOf(const RDKit::ROMol& mol) {
    MoleculeFacts f;
    f.formula = hillOrder(RDKit::Descriptors::calcMolFormula(mol));
    f.averageMass = RDKit::Descriptors::calcAMW(mol);
    f.monoisotopicMass = RDKit::Descriptors::calcExactMW(mol);
    f.smiles = canonicalSmiles(mol);
    return f;
}

} // namespace

// Gives nothing for an empty molecule or one RDKit cannot take; the reason in why is not passed
// on.
std::optional<FormulaReport> formulaReport(const Molecule& mol) {
    if (mol.atoms.empty()) return std::nullopt;
    std::string why;
    const std::unique_ptr<RDKit::RWMol> m = rdkitMolecule(mol, why);
    if (!m) return std::nullopt;
    FormulaReport report;
    // The total is computed on the undivided molecule, then each connected part is reported
    // separately, so a single molecule appears both as the total and as the one entry of the list.
    report.total = factsOf(*m);
    for (const boost::shared_ptr<RDKit::ROMol>& part : RDKit::MolOps::getMolFrags(*m))
        report.molecules.push_back(factsOf(*part));
    return report;
}

} // namespace kestro
