// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/app/history.h"

#include "canvas_harness.h"
#include "core/formats/ksb.h"
#include "core/model/document_snapshot.h"
#include "core/model/store.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace kestro::test {
namespace {

/// Tables, capacities, free entries and neighbour lists of both drawings are the same.
void expectSameTables(const Document& a, const Document& b) {
    EXPECT_TRUE(sameSnapshot(takeSnapshot(a, nullptr), takeSnapshot(b, nullptr)));
    // The sizes of the vectors are the capacities, free entries included, not the counts of
    // entries in use.
    EXPECT_EQ(a.atoms.size(), b.atoms.size());
    EXPECT_EQ(a.bonds.size(), b.bonds.size());
    EXPECT_EQ(a.structures.size(), b.structures.size());
    EXPECT_EQ(a.labels.size(), b.labels.size());
    // The loop indexes both lists with the size of the first, so a mismatch has to stop here. A
    // failed ASSERT leaves only this helper; the calling test goes on.
    ASSERT_EQ(a.neighbours.size(), b.neighbours.size());
    for (size_t i = 0; i < a.neighbours.size(); ++i) {
        ASSERT_EQ(a.neighbours[i].size(), b.neighbours[i].size()) << "atom " << i;
        for (size_t n = 0; n < a.neighbours[i].size(); ++n) {
            // Entries are compared position by position, so the same neighbours in another order
            // count as a difference.
            EXPECT_EQ(a.neighbours[i][n].atom, b.neighbours[i][n].atom) << "atom " << i;
            EXPECT_EQ(a.neighbours[i][n].bond, b.neighbours[i][n].bond) << "atom " << i;
        }
    }
}

/// A chain of `atoms` carbons 25 apart, a labelled nitrogen at its end, an arrow and a free
/// label, with a few removals behind it so that the free entries are not all fresh.
Document chain(int32_t atoms) {
    Document doc;
    for (int32_t i = 0; i < atoms + 3; ++i) {
        // Atoms are laid out in rows of 200: atom 199 is at (5075, 100) and atom 200 starts the
        // next row at (100, 125).
        addAtom(doc, 100.0f + 25.0f * static_cast<float>(i % 200),
                100.0f + 25.0f * static_cast<float>(i / 200));
        // No bond is made at the start of a row, as it would run back across the whole drawing.
        // Each row is therefore a chain of its own.
        if (i > 0 && i % 200 != 0) addPlainBond(doc, i - 1, i);
    }
    for (int32_t i = 0; i < 3; ++i)
        removeAtom(doc, 1 + 7 * i);
    const int32_t n = addAtom(doc, 90, 80, Element::N);
    addPlainBond(doc, 0, n);
    const int32_t label = addLabel(doc, 85, 72, 97, 88, n);
    // The link between atom and label is kept on both sides: the label is given its atom here, and
    // the atom is given the label's index on the next line.
    doc.atoms[at(n)].label = label;
    doc.labels[at(label)].text = "N";
    addStructure(doc, ObjectType::Arrow, 300, 500, 400, 500);
    addLabel(doc, 300, 600, 340, 614);
    doc.labels.back().text = "note";
    doc.title = "chain";
    doc.author = "me";
    return doc;
}

TEST(DocumentSnapshot, RestoresTablesCapacitiesFreeEntriesAndNeighboursExactly) {
    const Document original = chain(40);
    const DocumentSnapshot snapshot = takeSnapshot(original, nullptr);
    Document doc = original;
    // Grown, emptied, renamed: nothing of it may survive the restore.
    for (int32_t i = 0; i < 30; ++i)
        addAtom(doc, 5, 5);
    removeAtom(doc, 0);
    removeLabel(doc, 0);
    doc.title = "other";
    doc.atoms[2].selected = true;
    // The restore goes over a document that has more atoms, fewer labels and another title, so it
    // must shrink tables and put entries back, not just overwrite what matches.
    restoreSnapshot(snapshot, doc);
    expectSameTables(doc, original);
    // Compares the written file as well, so a difference that the table comparison passed over but
    // a save would show still fails.
    EXPECT_EQ(writeKsb(doc), writeKsb(original));
    expectConsistent(doc);
}

TEST(DocumentSnapshot, LeavesOutTheSelectionAndTheAnchors) {
    Document doc = chain(5);
    doc.atoms[1].selected = true;
    doc.atoms[1].anchorx = 77;
    doc.labels[0].selected = true;
    doc.bonds[0].anchorwidth = 9;
    const DocumentSnapshot plain = takeSnapshot(chain(5), nullptr);
    const DocumentSnapshot marked = takeSnapshot(doc, nullptr);
    EXPECT_TRUE(sameSnapshot(plain, marked));
    // The document still carries the marks at this point. Restoring has to reset them to false and
    // 0, not merely leave them alone.
    restoreSnapshot(marked, doc);
    EXPECT_FALSE(doc.atoms[1].selected || doc.labels[0].selected);
    EXPECT_EQ(doc.atoms[1].anchorx, 0.0f);
    EXPECT_EQ(doc.bonds[0].anchorwidth, 0.0f);
}

TEST(DocumentSnapshot, SameDrawingIsWhatAFileHoldsAndSameSnapshotAlsoTheCapacities) {
    struct Row {
        const char* name;
        std::function<void(Document&)> change;
        bool sameDrawing, sameSnapshot;
    };
    // Each row makes one change to a fresh chain and gives the expected answers of both
    // comparisons. A larger capacity or an altered free entry changes the snapshot but not the
    // drawing. The negative zero row needs a comparison stricter than ==, for which -0.0 and 0.0
    // are equal.
    const std::vector<Row> rows = {
        {"nothing", [](Document&) {}, true, true},
        {"capacity", [](Document& d) { growAtoms(d, 50); }, true, false},
        {"free entry", [](Document& d) { d.labels.back().size = 3; }, true, false},
        {"position", [](Document& d) { d.atoms[3].x += 1; }, false, false},
        {"negative zero", [](Document& d) { d.structures[0].angle = -0.0; }, false, false},
        {"label text", [](Document& d) { d.labels[1].text = "notes"; }, false, false},
        {"title", [](Document& d) { d.title = "x"; }, false, false},
        {"author", [](Document& d) { d.author = "x"; }, false, false},
        {"table order",
         [](Document& d) {
             // Taken as a copy, since removing the bond changes the table that a reference would
             // point into. Adding the same bond again leaves equal contents in another order, and
             // that counts as a different drawing.
             const Bond b = d.bonds[0];
             removeBond(d, b.start, b.end);
             addBond(d, b.start, b.end, b.type, b.typeex, b.width, b.rate, 0, 0, 0);
         },
         false, false},
    };
    for (const Row& row : rows) {
        Document doc = chain(30);
        const DocumentSnapshot before = takeSnapshot(doc, nullptr);
        row.change(doc);
        // The earlier snapshot is passed in so that untouched chunks can be shared, which means
        // the comparisons are tried on shared and rebuilt chunks together.
        const DocumentSnapshot after = takeSnapshot(doc, &before);
        EXPECT_EQ(sameDrawing(before, after), row.sameDrawing) << row.name;
        EXPECT_EQ(sameSnapshot(before, after), row.sameSnapshot) << row.name;
    }
}

TEST(DocumentSnapshot, AStepSharesEveryChunkItLeftAlone) {
    Document doc = chain(5000);
    const DocumentSnapshot first = takeSnapshot(doc, nullptr);
    doc.atoms[2500].x += 10;
    const DocumentSnapshot second = takeSnapshot(doc, &first);
    size_t shared = 0;
    // Only a coordinate changed, so both atom tables have the same number of chunks and one index
    // serves both.
    for (size_t i = 0; i < first.atoms.chunks.size(); ++i)
        shared += first.atoms.chunks[i] == second.atoms.chunks[i];
    EXPECT_EQ(shared, first.atoms.chunks.size() - 1);
    EXPECT_EQ(first.bonds.chunks, second.bonds.chunks);
    EXPECT_EQ(first.labels.chunks, second.labels.chunks);
    // One chunk of atoms, not the drawing.
    EXPECT_LT(snapshotBytes(second, &first), sizeof(Atom) * snapshotChunk + 4096);
    // With no earlier snapshot to share with, the full size is counted: at least the 5000 atoms.
    EXPECT_GT(snapshotBytes(first, nullptr), sizeof(Atom) * 5000);
}

/// A history with one bond added per step; `atoms()` tells which step the drawing shows.
struct Steps {
    Document doc;
    History history;
    // The limits are in place before the first state is stored. That state, the empty drawing, is
    // no step itself and counts as saved.
    explicit Steps(HistoryLimits limits = {}) {
        history.setLimits(limits);
        history.start(doc);
    }
    void step() {
        // Every step adds one atom, so atomCount equals the number of steps the drawing shows. The
        // third step adds atom 2 at x = 20 and bonds it to atom 1; the first has nothing to bond
        // to.
        const int32_t a = addAtom(doc, 10.0f * static_cast<float>(doc.atomCount), 10);
        if (a > 0) addPlainBond(doc, a - 1, a);
        ASSERT_TRUE(history.record(Change::Draw, doc));
    }
    bool undo() {
        // The history only moves its position and hands back the state to show; the drawing
        // changes when that state is restored. At the end of the history the result is null and
        // the drawing stays as it is.
        const DocumentSnapshot* s = history.undo();
        if (s) restoreSnapshot(*s, doc);
        return s != nullptr;
    }
    bool redo() {
        const DocumentSnapshot* s = history.redo();
        if (s) restoreSnapshot(*s, doc);
        return s != nullptr;
    }
};

TEST(History, RecordsOnlyWhatChangedTheDrawing) {
    Steps s;
    EXPECT_FALSE(s.history.record(Change::Move, s.doc));
    s.doc.atoms[0].selected = true; // a selection is no step
    EXPECT_FALSE(s.history.record(Change::Move, s.doc));
    EXPECT_EQ(s.history.steps(), 0u);
    EXPECT_EQ(s.history.undoable(), Change::None);
    s.step();
    EXPECT_EQ(s.history.undoable(), Change::Draw);
    EXPECT_EQ(s.history.steps(), 1u);
}

TEST(History, CapacitiesThatGrewWithoutAStepComeBackWithRedo) {
    Steps s;
    s.step();
    ASSERT_TRUE(s.undo());
    ASSERT_TRUE(s.redo());
    growAtoms(s.doc, 40);
    const Document grown = s.doc;
    // Nothing is recorded as a step, yet the current state must take over the larger tables.
    // Otherwise the redo below would bring back the capacities from before the growth.
    EXPECT_FALSE(s.history.record(Change::Move, s.doc));
    EXPECT_EQ(s.history.steps(), 1u);
    ASSERT_TRUE(s.undo());
    ASSERT_TRUE(s.redo());
    expectSameTables(s.doc, grown);
}

TEST(History, ANewStepDropsWhatCouldBeRedone) {
    Steps s;
    s.step();
    s.step();
    ASSERT_TRUE(s.undo());
    EXPECT_EQ(s.history.redoable(), Change::Draw);
    s.doc.title = "new";
    ASSERT_TRUE(s.history.record(Change::Properties, s.doc));
    EXPECT_EQ(s.history.redoable(), Change::None);
    EXPECT_FALSE(s.redo());
    EXPECT_EQ(s.history.undoable(), Change::Properties);
    // The first drawing step and the new title; the undone second step is gone.
    EXPECT_EQ(s.history.steps(), 2u);
}

TEST(History, TheStepLimitDropsTheOldestSteps) {
    Steps s({.steps = 3});
    for (int i = 0; i < 5; ++i)
        s.step();
    // Six states existed, with 0 to 5 atoms. Three steps need the last four of them, so undoing
    // ends at 2 atoms.
    EXPECT_EQ(s.history.steps(), 3u);
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(s.undo());
    EXPECT_FALSE(s.undo());
    EXPECT_EQ(s.doc.atomCount, 2); // the state after the second step
    EXPECT_EQ(s.history.undoable(), Change::None);
    EXPECT_EQ(s.history.redoable(), Change::Draw);
}

TEST(History, TheMemoryLimitDropsTheOldestStepsAndKeepsTheCurrentState) {
    // Each step moves every atom of a large drawing: each state holds all its atom chunks.
    const auto moveAll = [](Document& doc) {
        for (int32_t i = 0; i < doc.atomCount; ++i)
            doc.atoms[at(i)].y += 1;
    };
    Document doc = chain(20000);
    const float y = doc.atoms[0].y;
    // Room for three complete drawings. Steps share the chunks that a move leaves alone, such as
    // the bonds, so the test does not fix the exact number kept.
    const size_t limit = 3 * snapshotBytes(takeSnapshot(doc, nullptr), nullptr);
    History history;
    history.setLimits({.bytes = limit, .steps = 1000});
    history.start(doc);
    for (int i = 0; i < 8; ++i) {
        moveAll(doc);
        ASSERT_TRUE(history.record(Change::Move, doc));
        EXPECT_LE(history.bytes(), limit);
    }
    const size_t kept = history.steps();
    EXPECT_GT(kept, 0u);
    EXPECT_LT(kept, 8u);
    // The newest steps are the ones kept.
    size_t undone = 0;
    const DocumentSnapshot* back = nullptr;
    // Each state is complete in itself, so the ones in between need not be restored; the last one
    // returned is enough.
    while (const DocumentSnapshot* s = history.undo()) {
        back = s;
        ++undone;
    }
    EXPECT_EQ(undone, kept);
    ASSERT_NE(back, nullptr);
    restoreSnapshot(*back, doc);
    // Eight moves raised y by 8 and each undone step takes 1 back: with 3 steps kept, the oldest
    // state is at y + 5.
    EXPECT_EQ(doc.atoms[0].y, y + static_cast<float>(8 - kept));

    // Without room for even one step, only the current state stays.
    history.setLimits({.bytes = 0, .steps = 1000});
    EXPECT_EQ(history.steps(), 0u);
    EXPECT_EQ(history.undo(), nullptr);
    EXPECT_EQ(history.redo(), nullptr);
}

enum class Act { Step, Undo, Redo, Save, StepBack };

// The name becomes part of the test's name, so it must be unique and made of letters and digits
// only.
struct FlagRow {
    const char* name;
    std::vector<Act> acts;
    bool modified;
};

class ModifiedFlag : public testing::TestWithParam<FlagRow> {};

TEST_P(ModifiedFlag, TellsWhetherTheDrawingDiffersFromTheSavedOne) {
    // Only two steps are kept, so that a short list of acts can push the saved state out of the
    // history.
    Steps s({.steps = 2});
    for (const Act act : GetParam().acts) {
        switch (act) {
        case Act::Step:
            s.step();
            break;
        case Act::Undo:
            ASSERT_TRUE(s.undo());
            break;
        case Act::Redo:
            ASSERT_TRUE(s.redo());
            break;
        case Act::Save:
            s.history.markSaved();
            break;
        case Act::StepBack: // a step that takes the last atom away again
            // The drawing returns to what it was before the last step, but by a new recorded step
            // and not by undo. The flag must therefore go by contents, not by position in the
            // history.
            removeAtom(s.doc, s.doc.atomCount - 1);
            ASSERT_TRUE(s.history.record(Change::Delete, s.doc));
            break;
        }
    }
    EXPECT_EQ(s.history.modified(), GetParam().modified);
}

// In the last row the atom counts run 1 (saved), 2, 1, 2 and, after the undo, 1. By then the saved
// state has left the two kept steps, yet the drawing equals it, so the flag must be false. This
// works only if the saved drawing is remembered apart from the steps.
INSTANTIATE_TEST_SUITE_P(
    Acts, ModifiedFlag,
    testing::Values(
        FlagRow{"AsOpened", {}, false}, FlagRow{"FirstStep", {Act::Step}, true},
        FlagRow{"UndoneToTheSavedState", {Act::Step, Act::Undo}, false},
        FlagRow{"RedoneAway", {Act::Step, Act::Undo, Act::Redo}, true},
        FlagRow{"Saved", {Act::Step, Act::Save}, false},
        FlagRow{"UndoneFromTheSavedState", {Act::Step, Act::Save, Act::Undo}, true},
        FlagRow{"RedoneToTheSavedState", {Act::Step, Act::Save, Act::Undo, Act::Redo}, false},
        FlagRow{"AStepBackToTheSavedDrawing", {Act::Step, Act::StepBack}, false},
        // Two steps kept: the saved state itself has gone from the history.
        FlagRow{"SavedStateDropped", {Act::Step, Act::Save, Act::Step, Act::Step, Act::Step}, true},
        FlagRow{"BackToADroppedSavedState",
                {Act::Step, Act::Save, Act::Step, Act::StepBack, Act::Step, Act::Undo},
                false}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace kestro::test
