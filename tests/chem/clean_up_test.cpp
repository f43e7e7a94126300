// SPDX-License-Identifier: GPL-3.0-or-later
#include "chem/clean_up.h"

#include "chem/smiles.h"
#include "chem/smiles_file.h"
#include "core/app/edit_commands.h"
#include "core/app/session.h"
#include "core/canvas/selection.h"
#include "core/commands.h"
#include "core/formats/ksb.h"
#include "core/model/molecule.h"
#include "core/render/recording_surface.h"
#include "support/drawn_molecules.h"
#include "support/fixtures.h"
#include "support/store_invariants.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

namespace kestro {
namespace {

// Runs the clean-up command on a real session and checks the document and what the host was told.
// Editor pastes SMILES, distorts the atoms, selects them and calls the command; the tests then
// compare SMILES, bond lengths, molecule middles and the bytes of writeKsb with values taken
// earlier. CommandHost keeps the last enabled state reported for a command. Values that measure
// the clean-up alone, such as the repaint count and the saved mark, have to be taken after the
// setup edits and just before the command.
class CommandHost : public test::FakeHost {
  public:
    std::map<int32_t, bool> commands;
    void enableCommand(int32_t id, bool enabled) override { commands[id] = enabled; }
};

struct Point {
    double x = 0, y = 0;
};

struct Editor {
    CommandHost host;
    RecordingSurface measure;
    // Members are initialised in the order they are declared, so the host and the surface must
    // stand before the session built from them, and doc after it.
    Session session{host, measure};
    const Document& doc = session.document();

    /// The molecules of the SMILES text, as a paste puts them at (100, 100).
    void add(const std::string& text) {
        session.edit([&](EditContext& ctx) {
            EXPECT_TRUE(addSmilesText(text, ctx.doc, 100, 100, session.readContext()).done());
            return EditResult{.change = Change::PasteMolecule};
        });
    }
    /// Every atom moved by a map that keeps the drawing's stereo (it turns nothing over) but
    /// not its shape.
    void distort() {
        session.edit([](EditContext& ctx) {
            for (int32_t a = 0; a < ctx.doc.atomCount; ++a) {
                Atom& atom = ctx.doc.atoms[size_t(a)];
                // An atom at (100, 100) goes to (130, 110). The map's determinant is 1.6 × 0.7 =
                // 1.12, and being positive it mirrors nothing, so wedges keep their meaning. The
                // braces build a whole new atom from the old x and y before the assignment. Only
                // atoms are written here, not labels or structures.
                atom = {atom.type,          atom.label,    1.6f * atom.x + 0.3f * atom.y - 60,
                        0.7f * atom.y + 40, atom.selected, atom.structure};
            }
            return EditResult{.change = Change::Move};
        });
    }
    void selectAll() { selectAllCommand(session); }
    bool cleanUp() { return cleanUpCommand(session, cleanUpSelection); }
    std::string smiles() const { return smilesOf(moleculeOf(doc).molecule).smiles; }

    /// The middle of the box around each molecule's atoms.
    std::vector<Point> middles() const {
        std::vector<Point> out;
        for (const std::vector<int32_t>& molecule : test::moleculesOf(doc)) {
            // Starts inside out, so that the first atom sets all four sides. The result is the
            // middle of the extremes and not the mean: atoms at x = 0, 0 and 30 give 15, not 10.
            double left = 1e9, right = -1e9, top = 1e9, bottom = -1e9;
            for (int32_t a : molecule) {
                left = std::min(left, double(doc.atoms[size_t(a)].x));
                right = std::max(right, double(doc.atoms[size_t(a)].x));
                top = std::min(top, double(doc.atoms[size_t(a)].y));
                bottom = std::max(bottom, double(doc.atoms[size_t(a)].y));
            }
            out.push_back({(left + right) / 2, (top + bottom) / 2});
        }
        return out;
    }
};

// The two salts hold more than one molecule, so each ion's middle is checked separately. Ammonium
// chloride has no bonds, which leaves the length check nothing to run on.
const char* const cleaned[] = {
    "CC(=O)Oc1ccccc1C(=O)O",                                             // aspirin
    "CN1C=NC2=C1C(=O)N(C(=O)N2C)C",                                      // caffeine
    "CC(C)Cc1ccc(cc1)[C@@H](C)C(=O)O",                                   // (S)-ibuprofen
    "C[C@H](N)C(=O)O",                                                   // L-alanine
    "C/C=C/C(=O)O",                                                      // E
    "C/C=C\\Cl",                                                         // Z
    "OC[C@H]1OC(O)[C@H](O)[C@@H](O)[C@@H]1O",                            // glucose
    "C[C@]12CC[C@H]3[C@@H](CC=C4C[C@@H](O)CC[C@@]34C)[C@@H]1CC[C@@H]2O", // a steroid
    "c1ccc2ccccc2c1",                                                    // naphthalene
    "[Na+].CC(=O)[O-]",                                                  // a salt
    "[NH4+].[Cl-]",
    "C1CCCCCCCCCCC1", // a macrocycle
};

TEST(CleanUp, RedrawsEachMoleculeAtItsMiddleWithTheSettingsBondLengthInOneEdit) {
    for (const char* smiles : cleaned) {
        Editor e;
        e.add(smiles);
        // Taken from the undistorted drawing, so the later comparison shows that neither the
        // distortion nor the clean-up changed the molecule or its stereo.
        const std::string before = e.smiles();
        e.distort();
        // The bytes the undo has to bring back, taken after the distortion because that is a
        // separate edit which must survive the undo.
        const std::string distorted = writeKsb(e.doc);
        e.selectAll();
        const std::vector<Point> middles = e.middles();
        // Read after the selection, so that a repaint caused by selecting isn't counted against
        // the clean-up.
        const int repaints = e.host.invalidations;
        // The setup edits have already changed the document; from here modified() can only turn
        // true through the clean-up.
        e.session.markSaved();

        ASSERT_TRUE(e.cleanUp()) << smiles;
        EXPECT_EQ(e.host.invalidations, repaints + 1) << smiles;
        EXPECT_TRUE(e.session.modified()) << smiles;
        EXPECT_EQ(e.session.undoable(), Change::CleanUp) << smiles;
        EXPECT_TRUE(e.host.messages.empty()) << smiles;
        test::expectConsistent(e.doc);
        EXPECT_EQ(e.smiles(), before) << smiles;
        const float length = e.session.settings().length;
        for (int32_t b = 0; b < e.doc.bondCount; ++b)
            EXPECT_NEAR(test::bondLength(e.doc, b), length, 0.02 * length) << smiles << " " << b;
        const std::vector<Point> after = e.middles();
        // The loop below indexes both lists by the same number, so they must be equally long.
        ASSERT_EQ(after.size(), middles.size()) << smiles;
        for (size_t m = 0; m < after.size(); ++m) {
            EXPECT_NEAR(after[m].x, middles[m].x, 0.02 * length) << smiles << " " << m;
            EXPECT_NEAR(after[m].y, middles[m].y, 0.02 * length) << smiles << " " << m;
        }
        // One undo must be enough, which shows that all the molecules were redrawn in a single
        // edit.
        ASSERT_TRUE(e.session.undo()) << smiles;
        EXPECT_EQ(writeKsb(e.doc), distorted) << smiles;
    }
}

TEST(CleanUp, LabelsAndRingCirclesFollowTheirAtomsAndTheRestStays) {
    Editor e;
    e.add("CC(=O)Oc1ccccc1C(=O)[O-].[NH4+] ammonium aspirinate");
    e.session.edit([](EditContext& ctx) {
        // An arrow belongs to no molecule, so it serves as an object the clean-up has to leave
        // where it is.
        const int32_t arrow = appendStructure(ctx.doc);
        ctx.doc.structures[size_t(arrow)] = {
            .type = ObjectType::Arrow, .x = 20, .y = 400, .x2 = 90, .y2 = 400};
        return EditResult{};
    });
    e.distort();
    e.selectAll();
    // A copy is needed, because e.doc is a reference to the live document that the clean-up
    // changes.
    const Document before = e.doc;
    ASSERT_TRUE(e.cleanUp());

    const float length = e.session.settings().length;
    int32_t atomLabels = 0, circleAtoms = 0;
    for (int32_t a = 0; a < e.doc.atomCount; ++a) {
        const Atom& atom = e.doc.atoms[size_t(a)];
        if (atom.label >= 0) {
            ++atomLabels;
            const Label& l = e.doc.labels[size_t(atom.label)];
            EXPECT_EQ(l.atom, a);
            // The label has to travel with its atom: the atom's point must still lie within the
            // label's box.
            EXPECT_TRUE(atom.x >= l.left && atom.x <= l.right && atom.y >= l.top &&
                        atom.y <= l.bottom)
                << l.text;
        }
        // A negative index means no structure, so it is tested before the array is read.
        if (atom.structure >= 0 &&
            e.doc.structures[size_t(atom.structure)].type == ObjectType::BenzeneCircle) {
            ++circleAtoms;
            const Structure& circle = e.doc.structures[size_t(atom.structure)];
            // In a regular hexagon the centre is as far from a corner as the corners are from each
            // other, so each ring atom stands one bond length from the circle's middle.
            EXPECT_NEAR(std::hypot(circle.x - atom.x, circle.y - atom.y), length, 0.02 * length);
        }
    }
    // The counts also make sure that the checks in the loop above really ran.
    EXPECT_EQ(atomLabels, 5); // three O, O- and NH4+
    EXPECT_EQ(circleAtoms, 6);
    for (int32_t l = 0; l < e.doc.labelCount; ++l) {
        const Label& label = e.doc.labels[size_t(l)];
        // What remains are free labels, here the name after the SMILES, which must keep both text
        // and place.
        if (label.atom >= 0) continue;
        const Label& was = before.labels[size_t(l)];
        EXPECT_EQ(label.text, was.text);
        EXPECT_EQ(label.left, was.left);
        EXPECT_EQ(label.top, was.top);
    }
    for (int32_t s = 0; s < e.doc.structureCount; ++s) {
        if (e.doc.structures[size_t(s)].type == ObjectType::BenzeneCircle) continue;
        EXPECT_EQ(e.doc.structures[size_t(s)].x, before.structures[size_t(s)].x);
        EXPECT_EQ(e.doc.structures[size_t(s)].x2, before.structures[size_t(s)].x2);
    }
}

TEST(CleanUp, AnImpossibleValenceIsToldAndChangesNothing) {
    Editor e;
    e.add("CC(C)(C)C");
    e.session.edit([](EditContext& ctx) {
        // A fifth bond on the middle carbon.
        ensureHeadroom(ctx.doc);
        const int32_t extra = appendAtom(ctx.doc);
        ctx.doc.atoms[size_t(extra)].x = 150;
        ctx.doc.atoms[size_t(extra)].y = 200;
        // Atom 1 is the second in the SMILES and already has four neighbours. The document itself
        // accepts the fifth bond, so the refusal has to come from the clean-up.
        EXPECT_TRUE(addBond(ctx.doc, 1, extra, 1, 0, 1.3f, 1, 0, 0, 0));
        return EditResult{.change = Change::Draw};
    });
    e.selectAll();
    // Drawing the bond modified the document; marking it saved lets the check below show that the
    // failed command left no change.
    e.session.markSaved();
    const std::string bytes = writeKsb(e.doc);

    EXPECT_FALSE(e.cleanUp());
    EXPECT_EQ(writeKsb(e.doc), bytes);
    EXPECT_FALSE(e.session.modified());
    ASSERT_EQ(e.host.messages.size(), 1u);
    EXPECT_NE(e.host.messages[0].text.find("RDKit: "), std::string::npos);
}

TEST(CleanUp, WaitsForASelectedAtom) {
    Editor e;
    e.add("CCO ethanol");
    EXPECT_FALSE(e.cleanUp());
    e.selectAll();
    EXPECT_TRUE(e.host.commands.at(cmd::CleanUp));

    // Only the name, a free label, selected.
    e.session.edit([&](EditContext& ctx) {
        clearSelectedFlags(ctx.doc);
        // The label of the oxygen belongs to an atom and stays unselected.
        for (int32_t l = 0; l < ctx.doc.labelCount; ++l)
            ctx.doc.labels[size_t(l)].selected = ctx.doc.labels[size_t(l)].atom < 0;
        // Writing the flags by hand tells the host nothing, so the command states are refreshed
        // explicitly.
        enableSelectionCommands(ctx.host, ctx.doc, true);
        return EditResult{};
    });
    EXPECT_FALSE(e.host.commands.at(cmd::CleanUp));
    // Copy being enabled shows that something is selected, so the clean-up is off for want of an
    // atom.
    EXPECT_TRUE(e.host.commands.at(cmd::Copy));
    const int repaints = e.host.invalidations;
    const std::string bytes = writeKsb(e.doc);
    EXPECT_FALSE(e.cleanUp());
    EXPECT_EQ(e.host.invalidations, repaints);
    EXPECT_EQ(writeKsb(e.doc), bytes);
}

} // namespace
} // namespace kestro
