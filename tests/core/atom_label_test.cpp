// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/model/atom_label.h"

#include "core/model/elements.h"

#include <gtest/gtest.h>

namespace kestro {
namespace {

// One label text and the atom expected from it. The defaults describe a bare, fully understood
// symbol, so a row spells out just what differs from that.
struct Form {
    const char* text;
    const char* symbol; ///< nullptr: the label names no element
    // For a label of hydrogen itself, hydrogens counts those beyond the labelled atom: "H2" is one
    // H atom with one hydrogen. "D" and "T" are read as H with isotope 2 and 3.
    int32_t isotope = 0, charge = 0, hydrogens = 0;
    // first is set when the hydrogens stand before the symbol, as in "H3N+". whole is false when
    // text remains that the atom does not account for: "CH2OH" gives C with two hydrogens and
    // leaves "OH" over.
    bool first = false, whole = true;
};

/// Every label form the editor understands, and texts that name no element.
const Form forms[] = {
    {"C", "C"},
    {"N", "N"},
    {"P", "P"},
    {"Na", "Na"},
    {"Na+", "Na", 0, 1},
    {"Cl-", "Cl", 0, -1},
    {"Fe2+", "Fe", 0, 2},
    {"Fe+2", "Fe", 0, 2},
    {"Fe++", "Fe", 0, 2},
    {"Fe3+", "Fe", 0, 3},
    {"O2-", "O", 0, -2},
    {"S--", "S", 0, -2},
    {"N\x96", "N", 0, -1}, // an en dash for the minus
    {"NH4+", "N", 0, 1, 4},
    {"NH3+", "N", 0, 1, 3},
    {"NH3+2", "N", 0, 2, 3},
    {"H3N+", "N", 0, 1, 3, true},
    {"NH2", "N", 0, 0, 2},
    {"H2N", "N", 0, 0, 2, true},
    {"HO", "O", 0, 0, 1, true},
    {"OH", "O", 0, 0, 1},
    {"PH2", "P", 0, 0, 2},
    {"SiH3", "Si", 0, 0, 3},
    {"HCl", "Cl", 0, 0, 1, true},
    {"CH3", "C", 0, 0, 3},
    {"CH-", "C", 0, -1, 1},
    {"13C", "C", 13},
    {"13CH4", "C", 13, 0, 4},
    {"15NH4+", "N", 15, 1, 4},
    {"2H", "H", 2},
    {"D", "H", 2},
    {"T", "H", 3},
    {"H", "H"},
    {"H+", "H", 0, 1},
    {"H2", "H", 0, 0, 1},
    {"Hg", "Hg"},
    {"Ho", "Ho"},
    {"Ts", "Ts"},
    {"Ar", "Ar"},
    {" O ", "O"},
    {"SO3H", "S", 0, 0, 0, false, false},
    {"COOH", "C", 0, 0, 0, false, false},
    {"CH2OH", "C", 0, 0, 2, false, false},
    {"OMe", "O", 0, 0, 0, false, false},
    {"NO2", "N", 0, 0, 0, false, false},
    {"CF3", "C", 0, 0, 0, false, false},
    {"C2H5", "C", 0, 0, 0, false, false},
    {"NA", "N", 0, 0, 0, false, false},
    {"Ph", nullptr},
    {"Me", nullptr},
    {"Et", nullptr},
    {"R1", nullptr},
    {"R", nullptr},
    {"X", nullptr},
    {"Boc", nullptr},
    {"tBu", nullptr},
    {"+", nullptr},
    {"", nullptr},
    {"  ", nullptr},
    {"2D", nullptr},
    {"12", nullptr},
    {"(CH2)n", nullptr},
};

TEST(AtomLabel, Forms) {
    for (const Form& f : forms) {
        const std::optional<LabelAtom> atom = readLabelAtom(f.text);
        if (!f.symbol) {
            // A label such as "Ph" must yield nothing, rather than P with a rest. There is no atom
            // to compare, so the loop moves on.
            EXPECT_FALSE(atom) << '"' << f.text << '"';
            continue;
        }
        // A fatal check, because the lines below dereference the optional.
        ASSERT_TRUE(atom) << f.text;
        EXPECT_EQ(atom->element, atomicNumberOf(f.symbol)) << f.text;
        EXPECT_EQ(atom->isotope, f.isotope) << f.text;
        EXPECT_EQ(atom->charge, f.charge) << f.text;
        EXPECT_EQ(atom->hydrogens, f.hydrogens) << f.text;
        EXPECT_EQ(atom->hydrogensFirst, f.first) << f.text;
        EXPECT_EQ(atom->whole, f.whole) << f.text;
    }
}

TEST(AtomLabel, Texts) {
    // Builds an atom from its parts and writes it, leaving the remaining members at their
    // defaults.
    const auto text = [](const char* symbol, int32_t isotope, int32_t charge, int32_t h,
                         bool first) {
        LabelAtom a;
        a.element = atomicNumberOf(symbol);
        a.isotope = isotope;
        a.charge = charge;
        a.hydrogens = h;
        a.hydrogensFirst = first;
        return labelAtomText(a);
    };
    EXPECT_EQ(text("P", 0, 0, 2, false), "PH2");
    EXPECT_EQ(text("N", 0, 1, 4, false), "NH4+");
    EXPECT_EQ(text("N", 0, 1, 3, true), "H3N+");
    // With hydrogens present the charge's number follows the sign, since "NH32+" would look like
    // 32 hydrogens. Without them it comes before the sign, as in "Fe2+" below.
    EXPECT_EQ(text("N", 0, 2, 3, false), "NH3+2");
    EXPECT_EQ(text("Fe", 0, 2, 0, false), "Fe2+");
    // The request to put hydrogens first has no effect when there are none.
    EXPECT_EQ(text("O", 0, -1, 0, true), "O-");
    EXPECT_EQ(text("C", 13, 0, 3, true), "13CH3"); // no hydrogens before a mass number
    EXPECT_EQ(text("H", 2, 0, 0, false), "D");
    // The isotopes 2 and 3 of hydrogen have letters of their own, and further hydrogens are
    // appended to the letter as they are to other symbols.
    EXPECT_EQ(text("H", 3, 0, 1, false), "TH");
    EXPECT_EQ(text("H", 0, 0, 1, false), "H2");
    EXPECT_EQ(text("H", 0, 1, 0, false), "H+");
    EXPECT_EQ(text("Cl", 37, -1, 0, false), "37Cl-");
}

// Writes and rereads 200 combinations for each element. This catches texts that could be taken for
// something else, such as a mass number beside a hydrogen count or a two-digit count beside a
// charge.
TEST(AtomLabel, EveryWrittenAtomReadsBack) {
    for (int32_t z = 1; z <= lastElement; ++z) {
        for (int32_t charge : {0, 1, -1, 2, -3}) {
            for (int32_t h : {0, 1, 3, 12}) {
                for (int32_t isotope : {0, 2, 3, 13, 235}) {
                    for (bool first : {false, true}) {
                        LabelAtom a;
                        a.element = z;
                        a.charge = charge;
                        a.hydrogens = h;
                        a.isotope = isotope;
                        // The flag is kept just where the text can show it. With no hydrogens,
                        // with a mass number in front, or on hydrogen itself, both values give the
                        // same text, and reading that back could not restore true: "13CH3" reads
                        // as false.
                        a.hydrogensFirst = first && h > 0 && isotope == 0 && z != hydrogen;
                        const std::string text = labelAtomText(a);
                        const std::optional<LabelAtom> back = readLabelAtom(text);
                        ASSERT_TRUE(back) << text;
                        EXPECT_EQ(*back, a) << text;
                    }
                }
            }
        }
    }
}

} // namespace
} // namespace kestro
