// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/app/edit_commands.h"

#include "canvas_harness.h"
#include "core/app/app_state.h"
#include "core/app/session.h"
#include "core/canvas/selection.h"
#include "core/canvas/view_state.h"
#include "core/commands.h"

#include <gtest/gtest.h>

namespace kestro::test {
namespace {

/// Also records the check marks.
class MenuHost : public CommandHost {
  public:
    // Holds the last state reported for each command id, so an empty map shows that a command
    // touched no check mark at all.
    std::map<int32_t, bool> checks;
    void checkCommand(int32_t id, bool checked) override { checks[id] = checked; }
};

/// Atoms 0 and 1 selected and bonded, atom 2 unselected and bonded to atom 1; label 0 shows
/// atom 0 and is selected, label 1 is free and unselected.
struct Drawing {
    // The order of these members matters: the session is built from host and measure, and the
    // references below it point into the session, so each must be declared after what it uses.
    MenuHost host;
    RecordingSurface measure;
    Session session{host, measure};
    const Document& doc = session.document();
    Selection& selection = session.canvas().selection;
    AppState& app = session.app();
    Overlay& overlayMode = session.view().overlayMode;
    Drawing() {
        // A start value that differs from the Shown and Gesture which commands set, so a test can
        // tell whether a command touched the overlay.
        overlayMode = Overlay::Suppressed;
        // The callback's parameter hides the member of the same name, which is const; the drawing
        // can only be filled through the parameter.
        session.replaceDocument([](Document& doc) {
            addAtom(doc, 100, 100, Element::N);
            addAtom(doc, 130, 100);
            addAtom(doc, 160, 100);
            addPlainBond(doc, 0, 1);
            addPlainBond(doc, 1, 2);
            addLabel(doc, 95, 92, 110, 108, 0);
            addLabel(doc, 300, 300, 320, 316);
            doc.atoms[0].selected = doc.atoms[1].selected = doc.labels[0].selected = true;
        });
        // The flags on atoms and labels do not make a selection by themselves. The commands go by
        // this flag, so it has to be set along with them.
        selection.exists = true;
        // CutAndCopyNeedASelection expects an empty map, which holds only if the entries made
        // while loading are dropped here.
        host.commands.clear(); // what the new document greyed
    }
};

TEST(EditCommands, CopyFillsTheClipboardAndEnablesPaste) {
    Drawing d;
    EXPECT_TRUE(copyCommand(d.session));
    EXPECT_TRUE(d.app.clipboardFilled);
    EXPECT_TRUE(d.host.commands.at(cmd::Paste));
    // Atoms 0 and 1; the unselected atom 2 is not copied though it is bonded to atom 1.
    EXPECT_EQ(d.session.clipboard().atoms.size(), 2u);
    EXPECT_EQ(d.host.selectionPictures, 1);
    // The copy leaves the drawing as it was, without the selection.
    EXPECT_EQ(d.doc.atomCount, 3);
    EXPECT_FALSE(d.selection.exists);
    EXPECT_FALSE(d.doc.atoms[0].selected || d.doc.labels[0].selected);
    EXPECT_FALSE(d.host.commands.at(cmd::Copy));
    EXPECT_EQ(d.overlayMode, Overlay::Shown);
    // Clearing the selection flags does not count as a change to the document.
    EXPECT_FALSE(d.session.modified());
}

TEST(EditCommands, CutTakesTheSelectionOutOfTheDrawing) {
    Drawing d;
    EXPECT_TRUE(cutCommand(d.session));
    EXPECT_TRUE(d.app.clipboardFilled);
    EXPECT_TRUE(d.host.commands.at(cmd::Paste));
    EXPECT_EQ(d.session.clipboard().atoms.size(), 2u);
    EXPECT_EQ(d.host.selectionPictures, 1);
    // Atom 2 loses its only bond and goes with the selection; the free label stays.
    EXPECT_EQ(d.doc.atomCount, 0);
    // An assertion, because the next line reads the first label. The left edge of 300 identifies
    // it as the former label 1, moved up to index 0.
    ASSERT_EQ(d.doc.labelCount, 1);
    EXPECT_EQ(d.doc.labels[0].left, 300);
    EXPECT_FALSE(d.selection.exists);
    EXPECT_FALSE(d.host.commands.at(cmd::Cut));
    EXPECT_EQ(d.overlayMode, Overlay::Suppressed);
    EXPECT_GT(d.host.invalidations, 0);
    EXPECT_TRUE(d.session.modified());
    expectConsistent(d.doc);
}

TEST(EditCommands, CutAndCopyNeedASelection) {
    // Both commands have the same signature and the same guard, so one body tests them, each on a
    // drawing of its own.
    for (const auto command : {cutCommand, copyCommand}) {
        Drawing d;
        d.selection.exists = false;
        EXPECT_FALSE(command(d.session));
        EXPECT_FALSE(d.app.clipboardFilled);
        EXPECT_TRUE(d.session.clipboard().atoms.empty());
        EXPECT_EQ(d.host.selectionPictures, 0);
        EXPECT_EQ(d.doc.atomCount, 3);
        // The atoms are still flagged here, which shows that the missing exists flag alone stops
        // the command.
        EXPECT_TRUE(d.doc.atoms[0].selected);
        EXPECT_TRUE(d.host.commands.empty());
        EXPECT_EQ(d.overlayMode, Overlay::Suppressed);
    }
}

TEST(EditCommands, PasteMakesTheCopyTheWholeSelection) {
    Drawing d;
    ASSERT_TRUE(copyCommand(d.session));
    // Resets the box as well as the flag, so the box checked below can only come from the paste.
    d.selection = {};
    pasteCommand(d.session);
    expectConsistent(d.doc);
    // The three old atoms keep their indices and the two copies follow as 3 and 4; likewise the
    // copied label becomes label 2.
    ASSERT_EQ(d.doc.atomCount, 5);
    for (int32_t a = 0; a < 3; ++a)
        EXPECT_FALSE(d.doc.atoms[at(a)].selected) << a;
    EXPECT_FALSE(d.doc.labels[0].selected);
    EXPECT_TRUE(d.doc.atoms[3].selected && d.doc.atoms[4].selected && d.doc.labels[2].selected);
    EXPECT_TRUE(d.selection.exists);
    // The copied atoms stood at x 100 and 130. Loose limits leave the exact offset and margin of
    // the pasted box open.
    EXPECT_LT(d.selection.box.left, 110);
    EXPECT_GT(d.selection.box.right, 140);
    EXPECT_TRUE(d.session.modified());
    EXPECT_TRUE(d.host.commands.at(cmd::Copy));
    EXPECT_TRUE(d.host.commands.at(cmd::DeselectAll));
}

TEST(EditCommands, PasteOfAnEmptyClipboardChangesNothing) {
    Drawing d;
    d.selection = {};
    pasteCommand(d.session);
    EXPECT_EQ(d.doc.atomCount, 3);
    EXPECT_FALSE(d.selection.exists);
    EXPECT_FALSE(d.session.modified());
}

TEST(EditCommands, SelectAllShowsTheGestureOverlayAndDeselectAllTheOverlay) {
    Drawing d;
    d.selection = {};
    selectAllCommand(d.session);
    EXPECT_TRUE(d.selection.exists);
    EXPECT_TRUE(d.doc.atoms[2].selected && d.doc.labels[1].selected);
    EXPECT_EQ(d.overlayMode, Overlay::Gesture);
    // One repaint for each command: the count reaches 2 after the deselection below.
    EXPECT_EQ(d.host.invalidations, 1);
    deselectAllCommand(d.session);
    EXPECT_FALSE(d.selection.exists);
    EXPECT_FALSE(d.doc.atoms[2].selected);
    EXPECT_EQ(d.overlayMode, Overlay::Shown);
    EXPECT_EQ(d.host.invalidations, 2);
    EXPECT_FALSE(d.session.modified());
}

TEST(EditCommands, EachColorItemBecomesTheDrawingColourAndTheOnlyCheck) {
    struct Row {
        int32_t id;
        Rgb color;
        int32_t index;
    };
    // The index of each row is its place among the colour items, 0 to 7; the dialog's colour takes
    // 8 in a later test.
    for (const Row& r : {Row{cmd::Black, {0, 0, 0}, 0}, Row{cmd::Yellow, {255, 255, 0}, 1},
                         Row{cmd::Magenta, {255, 0, 255}, 2}, Row{cmd::Red, {255, 0, 0}, 3},
                         Row{cmd::Cyan, {0, 255, 255}, 4}, Row{cmd::Green, {0, 255, 0}, 5},
                         Row{cmd::Blue, {0, 0, 255}, 6}, Row{cmd::White, {255, 255, 255}, 7}}) {
        Drawing d;
        // With a selection the colour would go to the selected objects and the drawing colour
        // would stay as it was.
        d.selection.exists = false;
        // Equal to no row's colour, so that even the Black row shows that the command wrote a
        // value.
        d.app.drawingColor = {1, 2, 3};
        ASSERT_TRUE(colorCommand(d.session, r.id));
        EXPECT_EQ(d.app.drawingColor, r.color) << r.id;
        EXPECT_EQ(d.app.colorIndex, r.index);
        // Every colour item must have been reported, checked or not; otherwise a stale mark on an
        // unreported item would go unnoticed in the loop below.
        ASSERT_EQ(d.host.checks.size(), cmd::colors.size());
        for (const auto& [id, checked] : d.host.checks)
            EXPECT_EQ(checked, id == r.id) << id;
        // Both atoms of bond 0 are still flagged, so a recolouring would show here as 255 in the
        // rows whose red is 255.
        EXPECT_EQ(d.doc.bonds[0].colorr, 0);
    }
}

TEST(EditCommands, AColourRecoloursTheSelectionInstead) {
    Drawing d;
    // Blue with index 6 differs from the red chosen below, so the unchanged values further down
    // mean something.
    d.app.drawingColor = {0, 0, 255};
    d.app.colorIndex = 6;
    ASSERT_TRUE(colorCommand(d.session, cmd::Red));
    EXPECT_EQ(d.doc.bonds[0].colorr, 255); // both atoms selected
    EXPECT_EQ(d.doc.bonds[1].colorr, 0);   // one atom unselected
    EXPECT_EQ(d.doc.labels[0].colorr, 255);
    EXPECT_EQ(d.doc.labels[1].colorr, 0);
    EXPECT_EQ(d.app.drawingColor, (Rgb{0, 0, 255}));
    EXPECT_EQ(d.app.colorIndex, 6);
    EXPECT_TRUE(d.host.checks.empty());
    EXPECT_EQ(d.overlayMode, Overlay::Shown);
    EXPECT_GT(d.host.invalidations, 0);
}

TEST(EditCommands, OtherAsksTheDialogFromTheDrawingColour) {
    Drawing d;
    d.selection.exists = false;
    d.app.drawingColor = {255, 0, 0};
    d.app.colorIndex = 3;
    // Queued as the dialog's answer; the cancelled case below queues none.
    d.host.chosenColors.push_back(Rgb{12, 34, 56});
    ASSERT_TRUE(colorCommand(d.session, cmd::OtherColor));
    ASSERT_EQ(d.host.colorDialogs.size(), 1u);
    // The dialog opens on the colour in use before the command, not on the one it returns.
    EXPECT_EQ(d.host.colorDialogs[0], (Rgb{255, 0, 0}));
    EXPECT_EQ(d.app.drawingColor, (Rgb{12, 34, 56}));
    EXPECT_EQ(d.app.colorIndex, 8);
    EXPECT_TRUE(d.host.checks.at(cmd::OtherColor));
    EXPECT_FALSE(d.host.checks.at(cmd::Red));
}

TEST(EditCommands, OtherCancelledChangesNothing) {
    Drawing d;
    d.selection.exists = false;
    d.app.drawingColor = {255, 0, 0};
    d.app.colorIndex = 3;
    // True although nothing changes: the result says that the id was a colour item, not that a
    // colour was set.
    ASSERT_TRUE(colorCommand(d.session, cmd::OtherColor));
    EXPECT_EQ(d.app.drawingColor, (Rgb{255, 0, 0}));
    EXPECT_EQ(d.app.colorIndex, 3);
    EXPECT_TRUE(d.host.checks.empty());
}

TEST(EditCommands, OtherIdsAreNoColour) {
    Drawing d;
    // An id outside the colour items is refused, which lets a caller offer it to another handler.
    EXPECT_FALSE(colorCommand(d.session, cmd::Copy));
}

} // namespace
} // namespace kestro::test
