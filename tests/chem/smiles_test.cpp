// SPDX-License-Identifier: GPL-3.0-or-later
#include "chem/smiles.h"
#include "chem/smiles_file.h"

#include "core/app/settings.h"
#include "core/model/store.h"
#include "core/render/recording_surface.h"
#include "support/store_invariants.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kestro {
namespace {

struct Drawing {
    Document doc;
    RecordingSurface measure;
    Settings settings;

    ReadContext context() { return {settings, measure, {}}; }
    IoResult add(const std::string& text) { return addSmilesText(text, doc, 15, 10, context()); }
    std::string smiles() const { return smilesOf(moleculeOf(doc).molecule).smiles; }
};

/// RDKit's own canonical form of a SMILES.
std::string canonical(const std::string& smiles) {
    const SmilesRead read = readSmiles(smiles, 25);
    return read.read ? read.read->canonical : std::string();
}

constexpr const char* morphine = "CN1CC[C@]23c4c5ccc(O)c4O[C@H]2[C@@H](O)C=C[C@H]3[C@H]1C5";

const char* const roundTrips[] = {
    "CC(=O)Oc1ccccc1C(=O)O",                              // aspirin
    "CN1C=NC2=C1C(=O)N(C(=O)N2C)C",                       // caffeine
    "CC(C)Cc1ccc(cc1)[C@@H](C)C(=O)O",                    // (S)-ibuprofen
    morphine,
    "C[C@H](N)C(=O)O",                                     // L-alanine
    "C/C=C/C(=O)O",                                        // crotonic acid (E)
    "C/C=C\\Cl",                                           // Z
    "[Na+].CC(=O)[O-]",                                    // sodium acetate
    "[NH4+].[Cl-]",                                        // a salt of charged atoms
    "C[N+](C)(C)C",                                        // tetramethylammonium
    "[O-][N+](=O)c1ccccc1",                                // nitrobenzene, charge separated
    "[13CH4]",                                             // isotopes
    "[2H]C([2H])([2H])O",
    "C1CCCCCCCCCCC1",                                      // a macrocycle
    "C1CCCCCCCCCCCCCCCCCCCCCCC1",
    "c1ccc2ccccc2c1",                                      // naphthalene
    "c1ccc2[nH]ccc2c1",                                    // indole
    "c1ccncc1",                                            // pyridine
    "c1ccsc1",                                             // thiophene
    "N[Pt](N)(Cl)Cl",                                      // cisplatin's atoms
    "[Fe+2].[Cl-].[Cl-]",
    "O=S(=O)(O)O",                                         // hypervalent sulfur
    "C#N",
    "OC[C@H]1OC(O)[C@H](O)[C@@H](O)[C@@H]1O",             // glucose
};

TEST(SmilesRoundTrip, DrawingGivesRdkitsCanonicalSmilesBack) {
    for (const char* smiles : roundTrips) {
        Drawing d;
        ASSERT_TRUE(d.add(smiles).done()) << smiles;
        test::expectConsistent(d.doc);
        EXPECT_EQ(d.smiles(), canonical(smiles)) << smiles;
    }
}

TEST(SmilesLayout, BondsHaveTheSettingsLength) {
    for (float length : {25.0f, 40.0f}) {
        for (const char* smiles : roundTrips) {
            // A bridged cage has no flat drawing with equal bonds.
            if (std::string_view(smiles) == morphine) continue;
            Drawing d;
            d.settings.length = length;
            ASSERT_TRUE(d.add(smiles).done()) << smiles;
            for (int32_t b = 0; b < d.doc.bondCount; ++b) {
                const Bond& bond = d.doc.bonds[size_t(b)];
                const Atom& p = d.doc.atoms[size_t(bond.start)];
                const Atom& q = d.doc.atoms[size_t(bond.end)];
                const double drawn = std::hypot(p.x - q.x, p.y - q.y);
                EXPECT_NEAR(drawn, length, 0.02 * length) << smiles << " bond " << b;
            }
        }
    }
}

TEST(SmilesLayout, StereocentresGetWedgesAndAromaticSixRingsTheBenzeneCircle) {
    Drawing d;
    ASSERT_TRUE(d.add("C[C@H](N)C(=O)O").done());
    int32_t wedges = 0;
    for (int32_t b = 0; b < d.doc.bondCount; ++b)
        wedges += d.doc.bonds[size_t(b)].typeex != 0 ? 1 : 0;
    EXPECT_EQ(wedges, 1);

    Drawing naphthalene;
    ASSERT_TRUE(naphthalene.add("c1ccc2ccccc2c1").done());
    EXPECT_EQ(naphthalene.doc.structureCount, 2);
    for (int32_t b = 0; b < naphthalene.doc.bondCount; ++b)
        EXPECT_EQ(naphthalene.doc.bonds[size_t(b)].type, 4);
}

TEST(SmilesLayout, LinesAreLaidOutLeftToRightWithTheirNames) {
    Drawing d;
    ASSERT_TRUE(d.add("CCO ethanol\nc1ccccc1 benzene\n").done());
    ASSERT_EQ(d.doc.atomCount, 9);
    float ethanolRight = 0, benzeneLeft = 1e9f;
    for (int32_t a = 0; a < 3; ++a)
        ethanolRight = std::max(ethanolRight, d.doc.atoms[size_t(a)].x);
    for (int32_t a = 3; a < 9; ++a)
        benzeneLeft = std::min(benzeneLeft, d.doc.atoms[size_t(a)].x);
    EXPECT_LT(ethanolRight, benzeneLeft);
    std::vector<std::string> texts;
    for (int32_t l = 0; l < d.doc.labelCount; ++l)
        texts.push_back(d.doc.labels[size_t(l)].text);
    EXPECT_NE(std::find(texts.begin(), texts.end(), "ethanol"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "benzene"), texts.end());
}

struct BadSmiles {
    const char* text;
    int32_t position;
};

TEST(SmilesErrors, ABadSmilesNamesItsPlaceAndChangesNothing) {
    const BadSmiles cases[] = {
        {"C1CC(", 5}, {"CCX", 3}, {"CC(C)(C)(C)(C)C", 2}, {"c1cccc1", 1}, {"CC)C", 3},
        {"C1CC", 4},
    };
    for (const BadSmiles& c : cases) {
        const SmilesRead read = readSmiles(c.text, 25);
        ASSERT_FALSE(read.read) << c.text;
        ASSERT_TRUE(read.error) << c.text;
        EXPECT_EQ(read.error->position, c.position) << c.text;
        EXPECT_NE(read.error->message.en.find("RDKit: "), std::string::npos) << c.text;
        EXPECT_NE(read.error->message.ru.find(c.text), std::string::npos) << c.text;

        Drawing d;
        ASSERT_TRUE(d.add("CCO").done());
        const Document before = d.doc;
        const IoResult added = d.add(std::string("CCC\n") + c.text + "\nCCN");
        EXPECT_FALSE(added.done()) << c.text;
        ASSERT_TRUE(added.message);
        EXPECT_EQ(added.message->en.rfind("Line 2: ", 0), 0u) << added.message->en;
        EXPECT_EQ(d.doc.atomCount, before.atomCount);
        EXPECT_EQ(d.doc.bondCount, before.bondCount);
        EXPECT_EQ(d.doc.labelCount, before.labelCount);
        EXPECT_EQ(d.doc.structureCount, before.structureCount);
    }
}

TEST(SmilesErrors, WhatTheDrawingCannotShowIsSaid) {
    Drawing d;
    const IoResult added = d.add("[CH2]C");
    ASSERT_TRUE(added.done());
    ASSERT_TRUE(added.message);
    EXPECT_NE(added.message->en.find("radicals"), std::string::npos);
    EXPECT_NE(added.message->ru.find("радикалы"), std::string::npos);
}

TEST(SmilesFile, LinesAndNames) {
    const std::vector<SmilesLine> lines = smilesLines("# list\r\nCCO  ethyl alcohol\r\n\r\n  C#N\n");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].smiles, "CCO");
    EXPECT_EQ(lines[0].name, "ethyl alcohol");
    EXPECT_EQ(lines[1].smiles, "C#N");
    EXPECT_EQ(lines[1].name, "");
}

} // namespace
} // namespace kestro
