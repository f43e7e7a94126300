// SPDX-License-Identifier: GPL-3.0-or-later
#include "chem/formula.h"
#include "chem/smiles.h"

#include <gtest/gtest.h>

namespace kestro {
namespace {

// Checks formulaReport against known formulas and masses, against the sum of its own parts and on
// molecules it must refuse. The text cases go through read, which turns SMILES into a Molecule and
// gives an empty one if reading fails; the report has no value for an empty molecule, so a misread
// case stops at its ASSERT_TRUE.
Molecule read(const std::string& smiles) {
    SmilesRead r = readSmiles(smiles, 25);
    return r.read ? r.read->molecule : Molecule{};
}

struct Known {
    const char* smiles;
    const char* formula;
    double average, monoisotopic; ///< from the published tables
    size_t molecules;
};

TEST(Formula, HillOrderAndMassesOfKnownMolecules) {
    const Known table[] = {
        {"CC(=O)Oc1ccccc1C(=O)O", "C9H8O4", 180.159, 180.042259, 1},           // aspirin
        {"CN1C=NC2=C1C(=O)N(C(=O)N2C)C", "C8H10N4O2", 194.194, 194.080376, 1}, // caffeine
        {"CCO", "C2H6O", 46.069, 46.041865, 1},
        {"CC(=O)[O-]", "C2H3O2-", 59.044, 59.013853, 1}, // acetate, charged
        {"[NH4+]", "H4N+", 18.039, 18.033826, 1},
        {"[Na+].[Cl-]", "ClNa", 58.440, 57.958622, 2},   // no carbon: alphabetical
        {"[NH4+].[Cl-]", "ClH4N", 53.491, 53.003228, 2}, // hydrogen too
        {"[13CH4]", "CH4", 17.035, 17.034655, 1},        // a stated isotope
        {"O", "H2O", 18.015, 18.010565, 1},
        {"c1ccccc1Br", "C6H5Br", 157.010, 155.957462, 1},
    };
    for (const Known& k : table) {
        const std::optional<FormulaReport> r = formulaReport(read(k.smiles));
        ASSERT_TRUE(r) << k.smiles;
        // A net charge ends the formula, as in C2H3O2-, while the charges of [Na+].[Cl-] cancel
        // and leave ClNa without a sign.
        EXPECT_EQ(r->total.formula, k.formula) << k.smiles;
        EXPECT_NEAR(r->total.averageMass, k.average, 0.005) << k.smiles;
        // Tight enough to notice one electron: the atoms of acetate add up to 59.013304, and the
        // extra electron's 0.000549 makes 59.013853.
        EXPECT_NEAR(r->total.monoisotopicMass, k.monoisotopic, 0.0005) << k.smiles;
        EXPECT_EQ(r->molecules.size(), k.molecules) << k.smiles;
    }
}

TEST(Formula, EachMoleculeAndTheTotal) {
    const std::optional<FormulaReport> r = formulaReport(read("[Na+].CC(=O)[O-]"));
    ASSERT_TRUE(r);
    ASSERT_EQ(r->molecules.size(), 2u);
    double sum = 0;
    std::vector<std::string> formulas;
    for (const MoleculeFacts& m : r->molecules) {
        sum += m.averageMass;
        formulas.push_back(m.formula);
    }
    // Sorted so that the test doesn't depend on the order of the molecules.
    std::sort(formulas.begin(), formulas.end());
    EXPECT_EQ(formulas, (std::vector<std::string>{"C2H3O2-", "Na+"}));
    // The electron missing from Na+ is the extra one of the acetate, so the parts add up to the
    // neutral total.
    EXPECT_NEAR(sum, r->total.averageMass, 1e-9);
    EXPECT_EQ(r->total.formula, "C2H3NaO2");
}

TEST(Formula, NothingForAnEmptyOrImpossibleMolecule) {
    EXPECT_FALSE(formulaReport(Molecule{}));
    Molecule pentavalent;
    pentavalent.atoms.resize(6);
    for (int32_t i = 1; i < 6; ++i)
        pentavalent.bonds.push_back({0, i, BondOrder::Single, BondStereo::None});
    // Gives each atom its own place on a line, so that no two coincide; the fault left to find is
    // atom 0 with its five bonds.
    for (int32_t i = 0; i < 6; ++i)
        pentavalent.atoms[size_t(i)].x = i;
    EXPECT_FALSE(formulaReport(pentavalent));
}

} // namespace
} // namespace kestro
