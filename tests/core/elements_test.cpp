// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/model/elements.h"

#include "core/model/store.h"

#include <gtest/gtest.h>

#include <limits>
#include <span>

namespace kestro {
namespace {

TEST(Elements, SymbolsMatchExactly) {
    // Zero stands for no element. Case counts, so NA and na fail where Na gives 11, and a known
    // symbol with a letter too many, as Cll, does not match either.
    const std::pair<const char*, int32_t> cases[] = {
        {"H", 1},  {"C", 6},   {"N", 7},   {"Na", 11}, {"Cl", 17}, {"Sc", 21},
        {"S", 16}, {"Si", 14}, {"Fe", 26}, {"F", 9},   {"Os", 76}, {"Og", 118},
        {"B", 5},  {"Br", 35}, {"NA", 0},  {"na", 0},  {"c", 0},   {"", 0},
        {"Xx", 0}, {"R", 0},   {"D", 0},   {"Cll", 0}};
    for (const auto& [symbol, element] : cases)
        EXPECT_EQ(atomicNumberOf(symbol), element) << symbol;
}

TEST(Elements, EverySymbolReadsBackAsItsNumber) {
    // Stops at the first empty symbol, since the lookup after it would have nothing to find.
    for (int32_t z = 1; z <= lastElement; ++z) {
        ASSERT_FALSE(elementSymbol(z).empty()) << z;
        EXPECT_EQ(atomicNumberOf(elementSymbol(z)), z) << elementSymbol(z);
        EXPECT_GT(commonIsotope(z), 0) << z;
    }
    EXPECT_EQ(elementSymbol(0), "");
    EXPECT_EQ(elementSymbol(119), "");
    EXPECT_EQ(commonIsotope(6), 12);
    EXPECT_EQ(commonIsotope(35), 79);
}

TEST(Elements, ImpliedHydrogens) {
    constexpr int32_t top = std::numeric_limits<int32_t>::max();
    constexpr int32_t bottom = std::numeric_limits<int32_t>::min();
    struct Case {
        const char* symbol;
        int32_t charge, bonds, hydrogens;
    };
    // Charge shifts the valence: neutral nitrogen with one bond takes 3 - 1 = 2 hydrogens, and
    // with charge 1 and no bonds it takes 4. Sulfur moves up to its next valence, so three bonds
    // leave 4 - 3 = 1. Too many bonds, as carbon with five, give 0 and not a negative count.
    const Case cases[] = {{"C", 0, 0, 4},  {"C", 0, 3, 1},   {"C", 1, 3, 0},  {"C", -1, 0, 3},
                          {"C", 0, 5, 0},  {"N", 0, 1, 2},   {"N", 1, 0, 4},  {"N", 1, 4, 0},
                          {"N", -1, 0, 2}, {"O", 0, 1, 1},   {"O", -1, 1, 0}, {"O", 1, 0, 3},
                          {"S", 0, 1, 1},  {"S", 0, 3, 1},   {"S", 0, 6, 0},  {"P", 0, 1, 2},
                          {"P", 0, 4, 1},  {"B", 0, 1, 2},   {"B", -1, 0, 4}, {"Na", 0, 0, 1},
                          {"Na", 1, 0, 0}, {"Al", 0, 1, 2},  {"Fe", 2, 0, 0}, {"Pt", 0, 2, 0},
                          {"Cl", 0, 0, 1}, {"Cl", -1, 0, 0}, {"Si", 0, 4, 0}, {"He", 0, 0, 0}};
    // Charges no molecule has, as a file can give them, saturate.
    const Case far[] = {
        {"N", top, 0, top}, {"N", bottom, 0, 0}, {"B", bottom, 0, top}, {"C", top, 0, 0}};
    // The two arrays differ in length and so in type; spans give them a common type to loop over.
    for (const auto& table : {std::span<const Case>(cases), std::span<const Case>(far)})
        for (const Case& c : table)
            EXPECT_EQ(impliedHydrogens(atomicNumberOf(c.symbol), c.charge, c.bonds), c.hydrogens)
                << c.symbol << " charge " << c.charge << " bonds " << c.bonds;
}

TEST(Elements, ValenceHolds) {
    EXPECT_TRUE(valenceHolds(7, 0, 3));
    EXPECT_FALSE(valenceHolds(7, 0, 4));
    EXPECT_TRUE(valenceHolds(7, 1, 4));
    EXPECT_TRUE(valenceHolds(16, 0, 6));
    EXPECT_FALSE(valenceHolds(8, 0, 3));
    EXPECT_TRUE(valenceHolds(26, 0, 9)); // no standard valence
    EXPECT_TRUE(valenceHolds(12, 0, 6)); // magnesium takes more than its valence
    // An extreme charge must saturate and not overflow: the largest allows any bonds tried here,
    // the smallest not even zero.
    EXPECT_TRUE(valenceHolds(7, std::numeric_limits<int32_t>::max(), 4));
    EXPECT_FALSE(valenceHolds(7, std::numeric_limits<int32_t>::min(), 0));
}

TEST(Elements, StoreTypes) {
    const std::pair<int32_t, int32_t> types[] = {
        {Element::C, 6}, {Element::N, 7},   {Element::O, 8},  {Element::S, 16},
        {Element::F, 9}, {Element::Cl, 17}, {Element::Br, 35}};
    // Checked in both directions, so the two mappings stay inverse for every type listed.
    for (const auto& [type, element] : types) {
        EXPECT_EQ(atomicNumberOfType(type), element);
        EXPECT_EQ(atomTypeOf(element), type);
    }
    EXPECT_EQ(atomicNumberOfType(Element::NoElement), 0);
    // A store type is not an atomic number: 8 is oxygen's number, but as a type it names nothing.
    EXPECT_EQ(atomicNumberOfType(8), 0);
    // Phosphorus is a known element without a store type of its own, so it maps to NoElement.
    EXPECT_EQ(atomTypeOf(15), Element::NoElement);
    EXPECT_EQ(atomTypeOf(0), Element::NoElement);
}

} // namespace
} // namespace kestro
