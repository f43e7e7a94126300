// SPDX-License-Identifier: GPL-3.0-or-later
#include "chem/smiles.h"
#include "chem/smiles_file.h"

#include "core/app/settings.h"
#include "core/model/store.h"
#include "core/render/recording_surface.h"
#include "support/drawn_molecules.h"
#include "support/store_invariants.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace kestro {
namespace {

// A document of its own for one test, with the settings and the measuring surface that reading
// into it needs. The context is built at each `add`, so a test that wants another bond length sets
// `settings.length` before the call. A second `add` puts its molecules beside those already there,
// so tests that count atoms or bonds start a new Drawing.
struct Drawing {
    Document doc;
    RecordingSurface measure;
    Settings settings;

    ReadContext context() { return {settings, measure, {}}; }
    IoResult add(const std::string& text) { return addSmilesText(text, doc, 15, 10, context()); }
    // Writes the whole drawing and keeps just the text. Tests that expect a refusal call
    // `smilesOf` themselves to see its error.
    std::string smiles() const { return smilesOf(moleculeOf(doc).molecule).smiles; }
};

/// RDKit's own canonical form of a SMILES.
std::string canonical(const std::string& smiles) {
    const SmilesRead read = readSmiles(smiles, 25);
    // Unreadable input gives an empty string instead of reaching into an absent result, so the
    // comparison with the drawing's SMILES can report it.
    return read.read ? read.read->canonical : std::string();
}

// Has a name so that the bond length test can pick it out of `roundTrips`; the comparison there is
// by characters, not by pointer.
constexpr const char* morphine = "CN1CC[C@]23c4c5ccc(O)c4O[C@H]2[C@@H](O)C=C[C@H]3[C@H]1C5";

// Shared by the round trip and bond length tests: a new entry must also lay out flat with bonds
// within 2 % of the set length, or be skipped there as morphine is.
const char* const roundTrips[] = {
    "CC(=O)Oc1ccccc1C(=O)O",           // aspirin
    "CN1C=NC2=C1C(=O)N(C(=O)N2C)C",    // caffeine
    "CC(C)Cc1ccc(cc1)[C@@H](C)C(=O)O", // (S)-ibuprofen
    morphine,
    "C[C@H](N)C(=O)O",      // L-alanine
    "C/C=C/C(=O)O",         // crotonic acid (E)
    "C/C=C\\Cl",            // Z
    "[Na+].CC(=O)[O-]",     // sodium acetate
    "[NH4+].[Cl-]",         // a salt of charged atoms
    "C[N+](C)(C)C",         // tetramethylammonium
    "[O-][N+](=O)c1ccccc1", // nitrobenzene, charge separated
    "[13CH4]",              // isotopes
    "[2H]C([2H])([2H])O",
    "C1CCCCCCCCCCC1", // a macrocycle
    "C1CCCCCCCCCCCCCCCCCCCCCCC1",
    "c1ccc2ccccc2c1",   // naphthalene
    "c1ccc2[nH]ccc2c1", // indole
    "c1ccncc1",         // pyridine
    "c1ccsc1",          // thiophene
    "N[Pt](N)(Cl)Cl",   // cisplatin's atoms
    "[Fe+2].[Cl-].[Cl-]",
    "O=S(=O)(O)O", // hypervalent sulfur
    "C#N",
    "OC[C@H]1OC(O)[C@H](O)[C@@H](O)[C@@H]1O", // glucose
};

TEST(SmilesRoundTrip, DrawingGivesRdkitsCanonicalSmilesBack) {
    for (const char* smiles : roundTrips) {
        Drawing d;
        // A failed read ends the whole test here, since the checks below would only describe an
        // unfilled drawing; a mismatch further down lets the loop go on to the next SMILES.
        ASSERT_TRUE(d.add(smiles).done()) << smiles;
        test::expectConsistent(d.doc);
        // The table's spelling need not be canonical, because the expected side goes through RDKit
        // as well.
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
            // The tolerance grows with the length: 0.5 at length 25 and 0.8 at length 40.
            for (int32_t b = 0; b < d.doc.bondCount; ++b)
                EXPECT_NEAR(test::bondLength(d.doc, b), length, 0.02 * length)
                    << smiles << " bond " << b;
        }
    }
}

TEST(SmilesLayout, StereocentresGetWedgesAndAromaticSixRingsTheBenzeneCircle) {
    Drawing d;
    ASSERT_TRUE(d.add("C[C@H](N)C(=O)O").done());
    int32_t wedges = 0;
    // A nonzero `typeex` counts as a wedge whatever its value, so the single centre must mark
    // exactly one of its bonds, in either style.
    for (int32_t b = 0; b < d.doc.bondCount; ++b)
        wedges += d.doc.bonds[size_t(b)].typeex != 0 ? 1 : 0;
    EXPECT_EQ(wedges, 1);

    Drawing naphthalene;
    ASSERT_TRUE(naphthalene.add("c1ccc2ccccc2c1").done());
    // One structure for each of the two fused rings; the bond they share must have type 4 like the
    // others.
    EXPECT_EQ(naphthalene.doc.structureCount, 2);
    for (int32_t b = 0; b < naphthalene.doc.bondCount; ++b)
        EXPECT_EQ(naphthalene.doc.bonds[size_t(b)].type, 4);
}

TEST(SmilesLayout, LinesAreLaidOutLeftToRightWithTheirNames) {
    Drawing d;
    ASSERT_TRUE(d.add("CCO ethanol\nc1ccccc1 benzene\n").done());
    // Three atoms of ethanol and six of benzene, hydrogens not counted. The loops below index by
    // these numbers and rely on atoms being stored in line order.
    ASSERT_EQ(d.doc.atomCount, 9);
    float ethanolRight = 0, benzeneLeft = 1e9f;
    for (int32_t a = 0; a < 3; ++a)
        ethanolRight = std::max(ethanolRight, d.doc.atoms[size_t(a)].x);
    for (int32_t a = 3; a < 9; ++a)
        benzeneLeft = std::min(benzeneLeft, d.doc.atoms[size_t(a)].x);
    EXPECT_LT(ethanolRight, benzeneLeft);
    // Labels can belong to atoms as well as hold names, so the names are searched for, not
    // expected at an index.
    std::vector<std::string> texts;
    for (int32_t l = 0; l < d.doc.labelCount; ++l)
        texts.push_back(d.doc.labels[size_t(l)].text);
    EXPECT_NE(std::find(texts.begin(), texts.end(), "ethanol"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "benzene"), texts.end());
}

/// Whether the smallest ring through the bond has six atoms.
bool inSixRing(const Document& doc, int32_t bond) {
    const Bond& b = doc.bonds[size_t(bond)];
    // Steps from the bond's start atom, -1 while an atom has not been reached.
    std::vector<int32_t> depth(size_t(doc.atomCount), -1);
    std::vector<int32_t> frontier{b.start};
    depth[size_t(b.start)] = 0;
    // A breadth-first search for another way from one end of the bond to the other. Five steps
    // suffice: five bonds and the bond itself make a ring of six.
    for (int32_t d = 1; d <= 5 && !frontier.empty(); ++d) {
        std::vector<int32_t> next;
        for (int32_t a : frontier)
            for (const Neighbour& n : doc.neighbours[size_t(a)]) {
                // Crossing the bond itself would reach its end in one step and hide the ring;
                // atoms already reached keep their shortest distance.
                if (n.bond == bond || depth[size_t(n.atom)] >= 0) continue;
                depth[size_t(n.atom)] = d;
                next.push_back(n.atom);
            }
        frontier.swap(next);
    }
    // In a five-membered ring the end is reached at 4, and for a bond in no ring it stays -1; both
    // give false. A bond shared by a five- and a six-membered ring also gives 4, so it does not
    // count as a six-ring bond.
    return depth[size_t(b.end)] == 5;
}

TEST(SmilesLayout, SixRingsStandAsTheRingTemplatesDrawThem) {
    // The ring template's hexagon has a vertex at the top: its bonds run at 30°, 90° and 150°.
    const char* const ringed[] = {
        "c1ccccc1",
        "CC(=O)Oc1ccccc1C(=O)O",
        "CC(C)Cc1ccc(cc1)[C@@H](C)C(=O)O",
        "CN1C=NC2=C1C(=O)N(C(=O)N2C)C",
        "c1ccc2ccccc2c1",
        "c1ccc2cc3ccccc3cc2c1",
        "C1CCCCC1",
        "OC1CCC(CC1)C(=O)O",
        "C[C@]12CC[C@H]3[C@@H](CC=C4C[C@@H](O)CC[C@@]34C)[C@@H]1CC[C@@H]2O",
        "c1ccc2[nH]ccc2c1",
        "CC(C)NCC(O)COc1cccc2ccccc12",
        "c1ccccc1-c1ccccc1",
    };
    for (const char* smiles : ringed) {
        Drawing d;
        ASSERT_TRUE(d.add(smiles).done()) << smiles;
        int32_t ringBonds = 0;
        for (int32_t k = 0; k < d.doc.bondCount; ++k) {
            if (!inSixRing(d.doc, k)) continue;
            ++ringBonds;
            const Bond& b = d.doc.bonds[size_t(k)];
            const Atom& p = d.doc.atoms[size_t(b.start)];
            const Atom& q = d.doc.atoms[size_t(b.end)];
            const double degrees = std::atan2(q.y - p.y, q.x - p.x) * 180 / std::numbers::pi;
            // Folds the angle to its distance from the nearest of 30°, 90°, 150° and their
            // opposites, so the order of a bond's ends does not matter: -90 gives -120 and then 0,
            // 92 gives 2, while a level bond at 0° gives 30 and fails.
            const double offHexagon = std::abs(std::remainder(degrees - 30, 60.0));
            EXPECT_LT(offHexagon, 3.0) << smiles << " bond " << k << " at " << degrees << "°";
        }
        // Guards against passing with no ring bond examined. Five, not six, because indole and
        // caffeine share one bond of their six-membered ring with a five-membered one, and
        // `inSixRing` leaves that bond out.
        EXPECT_GE(ringBonds, 5) << smiles;
    }
}

TEST(SmilesLayout, TheIonsOfASaltStandInARowWithTheirLabelsApart) {
    const char* const salts[] = {
        "[Na+].[O-]C(=O)C",   "[NH4+].[Cl-]",       "CC(=O)[O-].[Na+]",
        "[Fe+2].[Cl-].[Cl-]", "C[N+](C)(C)C.[Br-]", "[K+].[K+].[O-]S(=O)(=O)[O-]",
        "[Na+].[O-]c1ccccc1",
    };
    for (float length : {25.0f, 40.0f}) {
        for (const char* smiles : salts) {
            Drawing d;
            d.settings.length = length;
            ASSERT_TRUE(d.add(smiles).done()) << smiles;
            // Starts inside out, so that the first atom sets all four sides.
            struct Extent {
                float left = 1e9f, right = -1e9f, top = 1e9f, bottom = -1e9f;
            };
            std::vector<Extent> ions;
            for (const std::vector<int32_t>& molecule : test::moleculesOf(d.doc)) {
                Extent e;
                for (int32_t a : molecule) {
                    const Atom& atom = d.doc.atoms[size_t(a)];
                    e = {std::min(e.left, atom.x), std::max(e.right, atom.x),
                         std::min(e.top, atom.y), std::max(e.bottom, atom.y)};
                    // A negative index means the atom has no label, and its position alone counts.
                    if (atom.label < 0) continue;
                    const Label& l = d.doc.labels[size_t(atom.label)];
                    // Widens the box by the label's, so that the gaps below are measured between
                    // the drawn texts and not between atom centres.
                    e = {std::min(e.left, l.left), std::max(e.right, l.right),
                         std::min(e.top, l.top), std::max(e.bottom, l.bottom)};
                }
                ions.push_back(e);
            }
            // With fewer than two ions the loop below would check nothing.
            ASSERT_GE(ions.size(), 2u) << smiles;
            for (size_t i = 1; i < ions.size(); ++i) {
                const float gap = ions[i].left - ions[i - 1].right;
                // At length 25 the gap must lie between 22.5 and 40, at length 40 between 36 and
                // 64. The ions must also come in left to right order, or the gap turns negative.
                EXPECT_GE(gap, 0.9f * length) << smiles << " ion " << i;
                EXPECT_LE(gap, 1.6f * length) << smiles << " ion " << i;
                // Compared with the first ion, not the neighbour, so that small shifts cannot add
                // up along the row.
                EXPECT_NEAR((ions[i].top + ions[i].bottom) / 2, (ions[0].top + ions[0].bottom) / 2,
                            0.6f * length)
                    << smiles << " ion " << i;
            }
            EXPECT_EQ(d.smiles(), canonical(smiles)) << smiles;
        }
    }
}

TEST(SmilesFile, ManyLinesAreReadInTheirOrder) {
    // Each ends in an atom a chain of carbons can grow from.
    const char* const kinds[] = {"CCO", "c1ccccc1", "N[C@@H](C)C(=O)O", "[Na+].[O-]C(=O)C", "N#C"};
    std::string text;
    std::vector<std::string> expected;
    for (int i = 0; i < 600; ++i) {
        const std::string smiles = std::string(kinds[i % 5]) + std::string(size_t(i % 7), 'C');
        text += smiles + " m" + std::to_string(i) + "\n";
        expected.push_back(canonical(smiles));
    }
    Drawing d;
    ASSERT_TRUE(d.add(text).done());
    test::expectConsistent(d.doc);
    // The records go down the page in rows, each row left to right, as the lines come.
    std::vector<std::string> names;
    // Labels that belong to an atom are passed over; those left are the records' names.
    for (int32_t l = 0; l < d.doc.labelCount; ++l)
        if (d.doc.labels[size_t(l)].atom < 0) names.push_back(d.doc.labels[size_t(l)].text);
    ASSERT_EQ(names.size(), expected.size());
    for (size_t i = 0; i < names.size(); ++i)
        EXPECT_EQ(names[i], "m" + std::to_string(i));
    // Each record's atoms follow the record before it's and say its line's SMILES.
    int32_t first = 0;
    for (size_t i = 0; i < expected.size(); ++i) {
        // Must be put together as in the loop that wrote the text, or sizes and expectations
        // belong to different lines.
        const std::string smiles = std::string(kinds[i % 5]) + std::string(i % 7, 'C');
        const SmilesRead read = readSmiles(smiles, 25);
        ASSERT_TRUE(read.read);
        const int32_t size = int32_t(read.read->molecule.atoms.size());
        // Selects this record's atoms and clears the others, as `moleculeOf` is then asked for the
        // selection. Record 0, "CCO", takes atoms 0 to 2; record 1, toluene, takes 3 to 9.
        for (int32_t a = 0; a < d.doc.atomCount; ++a)
            d.doc.atoms[size_t(a)].selected = a >= first && a < first + size;
        EXPECT_EQ(smilesOf(moleculeOf(d.doc, true).molecule).smiles, expected[i]) << i;
        first += size;
    }
    // The records' sizes add up to the whole drawing: no atom is left over at the end.
    EXPECT_EQ(first, d.doc.atomCount);
}

struct BadSmiles {
    const char* text;
    // Counted in characters from 1: the X of "CCX" is at 3.
    int32_t position;
};

TEST(SmilesErrors, ABadSmilesNamesItsPlaceAndChangesNothing) {
    const BadSmiles cases[] = {
        {"C1CC(", 5}, {"CCX", 3}, {"CC(C)(C)(C)(C)C", 2}, {"c1cccc1", 1}, {"CC)C", 3}, {"C1CC", 4},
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
        // The bad line stands between two good ones, so the test also shows that the line read
        // before it is not left in the drawing.
        const IoResult added = d.add(std::string("CCC\n") + c.text + "\nCCN");
        EXPECT_FALSE(added.done()) << c.text;
        ASSERT_TRUE(added.message);
        // Searching backwards from position 0 can match only at the very start, so this checks a
        // prefix.
        EXPECT_EQ(added.message->en.rfind("Line 2: ", 0), 0u) << added.message->en;
        EXPECT_EQ(d.doc.atomCount, before.atomCount);
        EXPECT_EQ(d.doc.bondCount, before.bondCount);
        EXPECT_EQ(d.doc.labelCount, before.labelCount);
        EXPECT_EQ(d.doc.structureCount, before.structureCount);
    }
}

TEST(SmilesErrors, UnknownAtomsRdkitWouldKekulizeForMinutesAreRefused) {
    // RDKit tries each combination of the ring's unknown atoms: 24 of them took seconds, 60 hours.
    const std::string ring = "c1cC" + std::string(60, '*') + "Sc1";
    const SmilesRead refused = readSmiles(ring, 25);
    ASSERT_TRUE(refused.error);
    EXPECT_NE(refused.error->message.en.find("RDKit: 60 unknown atoms in aromatic rings"),
              std::string::npos)
        << refused.error->message.en;

    // At the limit RDKit answers for itself, quickly.
    const SmilesRead answered = readSmiles("c1cC" + std::string(16, '*') + "Sc1", 25);
    ASSERT_TRUE(answered.error);
    EXPECT_EQ(answered.error->message.en.find("unknown atoms"), std::string::npos);
    // Only unknown atoms in aromatic rings count towards the limit: these 40 form a chain outside
    // the ring, and the SMILES is read.
    EXPECT_TRUE(readSmiles("*c1ccc(" + std::string(40, '*') + ")cc1*", 25).read);

    // A drawing of such a ring is refused on its way to RDKit too: its three carbons have no
    // Kekulé structure, so its aromatic bonds go to RDKit as they are.
    Molecule drawn;
    // Thirty atoms around a unit circle, as 30 steps of 0.21 come close to a full turn. The first
    // three are carbons, which leaves the 27 unknown atoms the message must name.
    for (int32_t i = 0; i < 30; ++i)
        drawn.atoms.push_back({.element = i < 3 ? carbon : 0,
                               .x = std::cos(i * 0.21),
                               .y = std::sin(i * 0.21),
                               .kind = AtomText::Symbol});
    // The remainder closes the ring from atom 29 back to 0. Only bonds 0 and 1, between the three
    // carbons, are aromatic.
    for (int32_t i = 0; i < 30; ++i)
        drawn.bonds.push_back(
            {i, (i + 1) % 30, i < 2 ? BondOrder::Aromatic : BondOrder::Single, BondStereo::None});
    const SmilesWritten written = smilesOf(drawn);
    ASSERT_TRUE(written.error);
    EXPECT_NE(written.error->message.en.find("27 unknown atoms in aromatic rings"),
              std::string::npos)
        << written.error->message.en;
}

TEST(SmilesErrors, WhatTheDrawingCannotShowIsSaid) {
    Drawing d;
    const IoResult added = d.add("[CH2]C");
    // The read succeeds and still carries a message: here it is a notice about what was lost, not
    // an error.
    ASSERT_TRUE(added.done());
    ASSERT_TRUE(added.message);
    EXPECT_NE(added.message->en.find("radicals"), std::string::npos);
    EXPECT_NE(added.message->ru.find("радикалы"), std::string::npos);
}

TEST(SmilesErrors, AChargeNoMolfileHoldsIsNamedWithoutAskingRdkit) {
    // Past three digits a charge would also break the columns of the Molfile RDKit reads.
    for (const char* smiles : {"[Fe+16]", "N#CC[Fe+721050]"}) {
        const SmilesRead read = readSmiles(smiles, 30);
        // Reading accepts the charge and only flags it as unexpressed; the refusal comes when the
        // molecule is written.
        ASSERT_TRUE(read.read) << smiles;
        EXPECT_TRUE(read.read->lost.unexpressed) << smiles;
        const SmilesWritten written = smilesOf(read.read->molecule);
        ASSERT_TRUE(written.error) << smiles;
        EXPECT_NE(written.error->message.en.find("(Fe) has the charge "), std::string::npos)
            << written.error->message.en;
    }
}

TEST(SmilesFile, LinesAndNames) {
    // One input for several rules: a comment line, both kinds of line ending, an empty line,
    // spaces before a SMILES and two spaces before a name. The name keeps the space inside it.
    const std::vector<SmilesLine> lines =
        smilesLines("# list\r\nCCO  ethyl alcohol\r\n\r\n  C#N\n");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].smiles, "CCO");
    EXPECT_EQ(lines[0].name, "ethyl alcohol");
    EXPECT_EQ(lines[1].smiles, "C#N");
    EXPECT_EQ(lines[1].name, "");
}

} // namespace
} // namespace kestro
