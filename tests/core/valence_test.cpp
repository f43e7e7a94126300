// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/model/valence.h"

#include "core/common/settings.h"
#include "core/formats/molfile.h"
#include "core/model/store.h"
#include "core/render/recording_surface.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace kestro {
namespace {

// These are the values drawn() hands to addBond as the bond type.
constexpr int32_t single = 1, dbl = 2, triple = 3, arom = 4;

struct AtomRow {
    // NoElement without a label counts as carbon. Where a label names an element, the label
    // decides, as in the "Xe" and "Fe" rows; a label such as "R1" lifts the check even from an
    // atom typed as carbon.
    int32_t type;               ///< of the atom under test
    const char* label;          ///< its label; nullptr for none
    std::vector<int32_t> bonds; ///< the types of its bonds, each to a carbon of its own
    // A null here also selects the branch of the test that expects no excess.
    const char* reason;         ///< in English; nullptr for a possible valence
};

/// The atom under test is atom 0, its neighbours around it.
Document drawn(const AtomRow& row) {
    // Room is requested before every append, here and in the steps below. The centre is appended
    // first because the tests ask about atom 0.
    Document d;
    ensureHeadroom(d);
    const int32_t centre = appendAtom(d);
    d.atoms[0].type = row.type;
    d.atoms[0].x = d.atoms[0].y = 100;
    for (size_t i = 0; i < row.bonds.size(); ++i) {
        ensureHeadroom(d);
        const int32_t a = appendAtom(d);
        Atom& atom = d.atoms[size_t(a)];
        atom.type = Element::C;
        // The neighbours are spread evenly on a circle of radius 30, so five bonds stand 72
        // degrees apart and no two neighbours coincide.
        const double t = 2 * M_PI * double(i) / double(row.bonds.size());
        atom.x = float(100 + 30 * std::cos(t));
        atom.y = float(100 + 30 * std::sin(t));
        // A refused bond would lower the count and make a row pass or fail for the wrong reason,
        // so each one is checked as it is added.
        EXPECT_TRUE(addBond(d, centre, a, row.bonds[i], 0, 1.3f, 1, 0, 0, 0));
    }
    if (row.label) {
        ensureHeadroom(d);
        const int32_t l = appendLabel(d);
        d.labels[size_t(l)].text = row.label;
        // The link is kept on both sides: the label holds the atom's index and the atom holds the
        // label's. Both must be set when a label is attached by hand like this.
        d.labels[size_t(l)].atom = centre;
        d.atoms[0].label = l;
    }
    return d;
}

class ValenceOfAtom : public testing::TestWithParam<AtomRow> {};

TEST_P(ValenceOfAtom, IsPossibleOrSaysWhyNot) {
    const AtomRow& row = GetParam();
    const Document d = drawn(row);
    const std::optional<ValenceExcess> excess = valenceExcess(d, 0);
    if (!row.reason) {
        // The streamed text is evaluated only if the expectation fails, which is just when excess
        // holds a value to dereference.
        EXPECT_FALSE(excess) << valenceExcessText(*excess, English);
        return;
    }
    // ASSERT rather than EXPECT, because the next line dereferences the optional and must not run
    // on an empty one.
    ASSERT_TRUE(excess);
    EXPECT_EQ(valenceExcessText(*excess, English), row.reason);
    // Its neighbours, plain carbons with one bond, are fine.
    for (int32_t a = 1; a < d.atomCount; ++a)
        EXPECT_FALSE(valenceExcess(d, a)) << a;
}

// A row fails when bond orders plus written hydrogens exceed the limit. "NH+" with a double and
// two single bonds has 4 + 1 = 5 against 3 + 1 = 4. A charge raises the limit of N and O but
// lowers it for a carbon of either sign, while B- gains one. Two aromatic bonds and one single
// make 3 + 1 = 4, and three aromatic bonds make 4.5, cut to 4. A neutral N or O that lends its
// lone pair counts its aromatic bonds as one each: N with two aromatic and two single bonds
// reports 4, not 5.
const AtomRow atomRows[] = {
    // Carbon: bonds count their orders.
    {Element::C, nullptr, {single, single, single, single}, nullptr},
    {Element::C,
     nullptr,
     {single, single, single, single, single},
     "Carbon with 5 bonds: at most 4"},
    {Element::C, nullptr, {dbl, dbl, single}, "Carbon with 5 bonds: at most 4"},
    {Element::C, nullptr, {triple, dbl}, "Carbon with 5 bonds: at most 4"},
    {Element::C, nullptr, {triple, single}, nullptr},
    {Element::NoElement,
     nullptr,
     {single, single, single, single, single},
     "Carbon with 5 bonds: at most 4"},
    // Hydrogens a label writes count.
    {Element::C, "CH3", {single, single}, "Carbon with 2 bonds and 3 hydrogens: at most 4"},
    {Element::C, "CH2", {single, single}, nullptr},
    {Element::C,
     "CH",
     {single, single, single, single},
     "Carbon with 4 bonds and 1 hydrogen: at most 4"},
    {Element::N, "NH2", {single, single}, "Nitrogen with 2 bonds and 2 hydrogens: at most 3"},
    {Element::N, "NH3+", {single}, nullptr},
    // Charges move the limit.
    {Element::C, "C-", {single, single, single}, nullptr},
    {Element::C,
     "C-",
     {single, single, single, single},
     "Carbon with charge -1 and 4 bonds: at most 3"},
    {Element::C, "C+", {single, dbl}, nullptr},
    {Element::C, "C+", {dbl, dbl}, "Carbon with charge +1 and 4 bonds: at most 3"},
    {Element::O, nullptr, {single, single}, nullptr},
    {Element::O, nullptr, {single, single, single}, "Oxygen with 3 bonds: at most 2"},
    {Element::O, "O+", {single, single, single}, nullptr},
    {Element::O, "O+", {dbl, single, single}, "Oxygen with charge +1 and 4 bonds: at most 3"},
    {Element::O, "O-", {single}, nullptr},
    {Element::O, "O-", {dbl}, "Oxygen with charge -1 and 2 bonds: at most 1"},
    {Element::N, nullptr, {single, single, single}, nullptr},
    {Element::N, nullptr, {single, single, single, single}, "Nitrogen with 4 bonds: at most 3"},
    {Element::N, "N+", {single, single, single, single}, nullptr},
    {Element::N,
     "N+",
     {dbl, single, single, single},
     "Nitrogen with charge +1 and 5 bonds: at most 4"},
    {Element::N,
     "NH+",
     {dbl, single, single},
     "Nitrogen with charge +1, 4 bonds and 1 hydrogen: at most 4"},
    {Element::NoElement, "B-", {single, single, single, single}, nullptr},
    {Element::NoElement, "B", {single, single, single, single}, "Boron with 4 bonds: at most 3"},
    // Halogens, hydrogen and the elements of several valences.
    {Element::F, nullptr, {single, single}, "Fluorine with 2 bonds: at most 1"},
    {Element::Cl, nullptr, {single, single}, "Chlorine with 2 bonds: at most 1"},
    {Element::Br, nullptr, {single}, nullptr},
    {Element::NoElement, "I", {single, single, single}, nullptr},
    {Element::NoElement, "I", {dbl, dbl, dbl}, "Iodine with 6 bonds: at most 5"},
    {Element::NoElement, "H", {single, single}, "Hydrogen with 2 bonds: at most 1"},
    {Element::S, nullptr, {dbl, dbl, single, single}, nullptr},
    {Element::S, nullptr, {dbl, dbl, dbl, single}, "Sulfur with 7 bonds: at most 6"},
    {Element::NoElement, "P", {dbl, single, single, single}, nullptr},
    {Element::NoElement, "Xe", {single, single, single, single}, nullptr},
    {Element::NoElement, "Ne", {single}, "Neon with 1 bond: at most 0"},
    // No standard valence, or more than it allowed.
    {Element::NoElement, "Fe", {single, single, single, single, single, single}, nullptr},
    {Element::NoElement, "Mg", {single, single, single, single}, nullptr},
    // Labels that name a group or no element.
    {Element::NoElement, "OMe", {single, single, single}, nullptr},
    {Element::NoElement, "CH2OH", {single, single, single, single}, nullptr},
    {Element::C, "R1", {single, single, single, single, single}, nullptr},
    {Element::NoElement, "Ph", {single, single}, nullptr},
    {Element::NoElement, "X", {dbl, dbl, dbl}, nullptr},
    // Aromatic bonds: one and a half each, rounded down, as a ring atom with one double bond.
    {Element::C, nullptr, {arom, arom, single}, nullptr},
    {Element::C, nullptr, {arom, arom, arom}, nullptr}, // a ring fusion
    {Element::C, nullptr, {arom, arom, single, single}, "Carbon with 5 bonds: at most 4"},
    {Element::C, nullptr, {arom, arom, dbl}, "Carbon with 5 bonds: at most 4"},
    {Element::C, "C-", {arom, arom}, nullptr},    // cyclopentadienide
    {Element::N, nullptr, {arom, arom}, nullptr}, // pyridine
    {Element::N, "N+", {arom, arom, single}, nullptr},
    // A ring heteroatom may give the ring its lone pair: pyrrole, furan, N-methylpyrrole.
    {Element::N, "NH", {arom, arom}, nullptr},
    {Element::O, nullptr, {arom, arom}, nullptr},
    {Element::N, nullptr, {arom, arom, single}, nullptr},
    {Element::O, nullptr, {arom, arom, single}, "Oxygen with 3 bonds: at most 2"},
    {Element::N, nullptr, {arom, arom, single, single}, "Nitrogen with 4 bonds: at most 3"},
};

// Each row becomes a test of its own, so one failing row does not hide the rest.
INSTANTIATE_TEST_SUITE_P(Table, ValenceOfAtom, testing::ValuesIn(atomRows));

TEST(Valence, ReasonsInRussianCountInTheirCase) {
    const struct {
        // The values stand in the order element number, charge, bonds, hydrogens, limit: {7, 1, 4,
        // 1, 4} is nitrogen, charge +1, 4 bonds, 1 hydrogen, at most 4. They are filled in
        // directly, so the wording is tested apart from the counting and can use numbers no
        // drawing here reaches.
        ValenceExcess excess;
        const char* russian;
    } rows[] = {
        {{6, 0, 5, 0, 4}, "Углерод с 5 связями: не более 4"},
        {{7, 0, 2, 2, 3}, "Азот с 2 связями и 2 атомами водорода: не более 3"},
        {{8, -1, 2, 0, 1}, "Кислород с зарядом -1 и 2 связями: не более 1"},
        {{7, 1, 4, 1, 4}, "Азот с зарядом +1, 4 связями и 1 атомом водорода: не более 4"},
        {{10, 0, 1, 0, 0}, "Неон с 1 связью: не более 0"},
        {{6, 0, 21, 11, 4}, "Углерод с 21 связью и 11 атомами водорода: не более 4"},
    };
    // The noun follows the last digits of the count, not just its size: 1 and 21 take the
    // singular, while 11 takes the plural although it ends in 1. The row with 21 bonds and 11
    // hydrogens holds both cases. The limit is a bare number and needs no noun.
    for (const auto& row : rows)
        EXPECT_EQ(valenceExcessText(row.excess, Russian), row.russian);
}

TEST(Valence, AHostileChargeNeitherOverflowsNorAsksForLessThanNothing) {
    // The label yields a charge of -999. One bond is ordinary for a carbon, so the excess comes
    // from the charge alone.
    AtomRow row{Element::C, "C999-", {single}, nullptr};
    const Document d = drawn(row);
    const std::optional<ValenceExcess> excess = valenceExcess(d, 0);
    ASSERT_TRUE(excess);
    // The stored limit stays the plain sum, 4 - 999 = -995. Code that uses this field must expect
    // negative values.
    EXPECT_EQ(excess->limit, 4 - 999);
    // The text raises the negative limit to 0, while the charge is printed in full.
    EXPECT_EQ(valenceExcessText(*excess, English), "Carbon with charge -999 and 1 bond: at most 0");
}

TEST(Valence, AMolfileAtomGetsItsLabelAndItsBondsFromTheReader) {
    // A carbon with five neighbours, one of them a hydroxy oxygen, as another program wrote it.
    const std::string molfile = "\n  test\n\n  7  6  0  0  0  0  0  0  0  0999 V2000\n"
                                "    0.0000    0.0000    0.0000 C   0  0\n"
                                "    1.0000    0.0000    0.0000 C   0  0\n"
                                "   -1.0000    0.0000    0.0000 C   0  0\n"
                                "    0.0000    1.0000    0.0000 C   0  0\n"
                                "    0.0000   -1.0000    0.0000 C   0  0\n"
                                "    0.7000    0.7000    0.0000 O   0  0\n"
                                "    2.0000    0.0000    0.0000 C   0  0\n"
                                "  1  2  1  0\n  1  3  1  0\n  1  4  1  0\n  1  5  1  0\n"
                                "  1  6  1  0\n  2  7  1  0\nM  END\n";
    std::istringstream in(molfile);
    Document d;
    const Settings settings;
    RecordingSurface measure;
    // Nothing below means anything unless the read succeeded, so a failure stops the test here.
    ASSERT_TRUE(readMolfile(in, d, {settings, measure, {}}).done());
    ASSERT_EQ(d.atomCount, 7);
    std::vector<int32_t> flagged;
    // All seven atoms are asked, so the test also shows that the oxygen and the carbon with two
    // bonds are not reported.
    for (int32_t a = 0; a < d.atomCount; ++a)
        if (valenceExcess(d, a)) flagged.push_back(a);
    // The size is asserted because flagged[0] is read next. The one atom expected is the first in
    // the file, which the bond lines join to atoms 2 to 6 by single bonds.
    ASSERT_EQ(flagged.size(), 1u);
    EXPECT_EQ(valenceExcessText(*valenceExcess(d, flagged[0]), English),
              "Carbon with 5 bonds: at most 4");
}

} // namespace
} // namespace kestro
