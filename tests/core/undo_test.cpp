// SPDX-License-Identifier: GPL-3.0-or-later
// Undo and redo through the session, for every kind of step, with the drawing compared as its
// KSB file and as its tables.
#include "core/app/edit_commands.h"
#include "core/app/lifecycle.h"
#include "core/app/menus.h"
#include "core/app/session.h"

#include "canvas_harness.h"
#include "core/canvas/keyboard.h"
#include "core/canvas/select_tool.h"
#include "core/canvas/tools.h"
#include "core/commands.h"
#include "core/formats/ksb.h"
#include "core/model/document_snapshot.h"
#include "core/model/label_metrics.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace kestro::test {
namespace {

/// Also records the texts of the menu items.
class MenuHost : public CommandHost {
  public:
    // The latest text set for a command id; an earlier one is overwritten.
    std::map<int32_t, std::string> texts;
    void setCommandText(int32_t id, std::string_view text) override {
        texts[id] = std::string(text);
    }
};

// A molfile whose counts line gives one atom and no bonds: the oxygen alone, without hydrogens.
constexpr const char* water = "water\n\n\n  1  0  0  0  0  0  0  0  0  0999 V2000\n"
                              "    0.0000    0.0000    0.0000 O   0  0  0  0  0  0  0  0  0  0"
                              "  0  0\nM  END\n";

/// A chain of three carbons ending in a labelled oxygen along y = 100 from x = 100, an arrow
/// from (100, 300) to (200, 300) and a free label at (300, 400), as a file would bring it.
struct Editor {
    // The order of these members matters. The session takes references to the host and the
    // surface, so both must be built before it and outlive it, and doc refers to the document
    // inside the session.
    MenuHost host;
    RecordingSurface measure;
    Session session{host, measure};
    // A live view that follows every edit, undo and redo. A test that needs an earlier state has
    // to copy the document.
    const Document& doc = session.document();

    Editor() {
        session.settings().rememberBondLength = false;
        // The drawing comes in as a replacement and not as an edit, so the history starts empty
        // and the session unmodified; the first edit of a test is step 1.
        session.replaceDocument([this](Document& d) {
            for (int32_t i = 0; i < 4; ++i)
                addAtom(d, 100.0f + 25.0f * static_cast<float>(i), 100,
                        i == 3 ? Element::O : Element::C);
            for (int32_t i = 1; i < 4; ++i)
                addPlainBond(d, i - 1, i);
            const int32_t o = addLabel(d, 170, 93, 181, 107, 3);
            // The label already names atom 3; the atom has to name the label too, so that the link
            // holds in both directions.
            d.atoms[3].label = o;
            d.labels[at(o)].text = "O";
            d.labels[at(o)].align = 1;
            addStructure(d, ObjectType::Arrow, 100, 300, 200, 300);
            const int32_t note = addLabel(d, 300, 400, 340, 414);
            d.labels[at(note)].text = "note";
            // As the program measures them, so that a selection leaves them as they are.
            for (Label& l : d.labels)
                if (!l.text.empty()) l.right = l.left + static_cast<float>(textWidth(measure, l));
            d.title = "chain";
        });
    }
    void tool(Tool t) { session.app().currentTool = t; }
    // Moves first, so that the hover target is the object under the point when the press comes.
    void click(int32_t x, int32_t y) {
        session.pointerMove(x, y);
        session.press(x, y);
        session.release();
    }
    // Spreads the way over several moves, as a real pointer does. Multiplying before dividing
    // makes the last move land exactly on the target: a way of 10 in 3 moves goes to 3, 6 and 10.
    void drag(int32_t x, int32_t y, int32_t tx, int32_t ty, int moves = 3) {
        session.pointerMove(x, y);
        session.press(x, y);
        for (int i = 1; i <= moves; ++i)
            session.pointerMove(x + (tx - x) * i / moves, y + (ty - y) * i / moves);
        session.release();
    }
    // No button is pressed, so the key acts on what the pointer hovers over.
    void keyOver(int32_t x, int32_t y, int32_t key) {
        session.pointerMove(x, y);
        session.key(key);
    }
};

/// Tables, capacities, free entries and neighbour lists of both drawings are the same.
void expectSameTables(const Document& a, const Document& b) {
    EXPECT_TRUE(sameSnapshot(takeSnapshot(a, nullptr), takeSnapshot(b, nullptr)));
    EXPECT_EQ(a.atoms.size(), b.atoms.size());
    EXPECT_EQ(a.bonds.size(), b.bonds.size());
    EXPECT_EQ(a.structures.size(), b.structures.size());
    EXPECT_EQ(a.labels.size(), b.labels.size());
    // The sizes are asserted before the loops because the entries of b are read with the indices
    // of a. The lists are compared place by place, so the order of the neighbours has to come back
    // as well.
    ASSERT_EQ(a.neighbours.size(), b.neighbours.size());
    for (size_t i = 0; i < a.neighbours.size(); ++i) {
        ASSERT_EQ(a.neighbours[i].size(), b.neighbours[i].size()) << "atom " << i;
        for (size_t n = 0; n < a.neighbours[i].size(); ++n) {
            EXPECT_EQ(a.neighbours[i][n].atom, b.neighbours[i][n].atom);
            EXPECT_EQ(a.neighbours[i][n].bond, b.neighbours[i][n].bond);
        }
    }
}

// Goes up to the counts and not the table sizes, because the tables can hold free entries beyond
// them whose flags mean nothing.
bool anythingSelected(const Document& doc) {
    for (int32_t i = 0; i < doc.atomCount; ++i)
        if (doc.atoms[at(i)].selected) return true;
    for (int32_t i = 0; i < doc.structureCount; ++i)
        if (doc.structures[at(i)].selected) return true;
    for (int32_t i = 0; i < doc.labelCount; ++i)
        if (doc.labels[at(i)].selected) return true;
    return false;
}

// One kind of edit: the change it must be recorded as, and an action that has to alter the file
// and leave exactly one step in the history, whatever it selects or copies on the way.
struct StepRow {
    const char* name;
    Change change;
    std::function<void(Editor&)> act;
};

class EachStep : public testing::TestWithParam<StepRow> {};

TEST_P(EachStep, UndoGivesTheDrawingBackAndRedoTheEdit) {
    const StepRow& row = GetParam();
    Editor e;
    // Real copies, since e.doc itself changes with the edit and again with undo.
    const Document before = e.doc;
    const std::string beforeFile = writeKsb(e.doc);
    row.act(e);
    const Document after = e.doc;
    const std::string afterFile = writeKsb(e.doc);
    // If the action missed its target, undo would have nothing to give back and the comparisons
    // below would prove nothing, so the test stops here.
    ASSERT_NE(afterFile, beforeFile);
    EXPECT_EQ(e.session.history().steps(), 1u);
    EXPECT_EQ(e.session.undoable(), row.change);
    EXPECT_TRUE(e.session.modified());
    EXPECT_TRUE(e.host.commands.at(cmd::Undo));
    EXPECT_FALSE(e.host.commands.at(cmd::Redo));

    ASSERT_TRUE(e.session.undo());
    // The file shows what the user would save. The tables are compared too, because later steps
    // work on indices, capacities and free entries that must match the state they were recorded
    // on.
    EXPECT_EQ(writeKsb(e.doc), beforeFile);
    expectSameTables(e.doc, before);
    expectConsistent(e.doc);
    // Undoing the sole step leads back to the state that was loaded, which counts as unmodified.
    EXPECT_FALSE(e.session.modified());
    EXPECT_EQ(e.session.undoable(), Change::None);
    EXPECT_EQ(e.session.redoable(), row.change);
    // Undo can take away or renumber the entries that were selected or hovered, so both are
    // dropped, even for rows that select everything first.
    EXPECT_FALSE(anythingSelected(e.doc));
    EXPECT_FALSE(e.session.canvas().selection.exists);
    EXPECT_FALSE(e.session.canvas().hover.overObject);
    EXPECT_FALSE(e.host.commands.at(cmd::Undo));
    EXPECT_TRUE(e.host.commands.at(cmd::Redo));

    ASSERT_TRUE(e.session.redo());
    EXPECT_EQ(writeKsb(e.doc), afterFile);
    expectSameTables(e.doc, after);
    expectConsistent(e.doc);
    EXPECT_TRUE(e.session.modified());
    EXPECT_EQ(e.session.undoable(), row.change);
    // The one step has been used up, so a second redo must report that it did nothing.
    EXPECT_FALSE(e.session.redo());
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, EachStep,
    testing::Values(StepRow{"Draw", Change::Draw,
                            [](Editor& e) {
                                e.tool(Tool::SingleBond);
                                e.click(400, 200);
                            }},
                    StepRow{"DeltaLabel", Change::Draw,
                            [](Editor& e) {
                                e.tool(Tool::PlusDelta);
                                e.click(400, 250);
                            }},
                    StepRow{"ChangeType", Change::ChangeType,
                            [](Editor& e) {
                                e.tool(Tool::ChangeType);
                                e.click(125, 100);
                            }},
                    StepRow{"Erase", Change::Erase,
                            [](Editor& e) {
                                e.tool(Tool::Eraser);
                                // The middle of the bond between the atoms at x = 100 and x = 125.
                                e.click(112, 100);
                            }},
                    StepRow{"Delete", Change::Delete,
                            [](Editor& e) {
                                e.tool(Tool::Select);
                                // Nothing is selected, so the key deletes the atom under the
                                // pointer.
                                e.keyOver(150, 100, vk::del);
                            }},
                    StepRow{"Element", Change::Element,
                            [](Editor& e) {
                                e.tool(Tool::ChangeType);
                                e.keyOver(125, 100, 'N');
                            }},
                    StepRow{"BondOrder", Change::BondOrder,
                            [](Editor& e) {
                                e.tool(Tool::ChangeType);
                                // The middle of the bond from x = 125 to x = 150, clear of both
                                // atoms, so the digit sets the order of that bond.
                                e.keyOver(137, 100, '2');
                            }},
                    StepRow{"Reverse", Change::Reverse,
                            [](Editor& e) {
                                e.tool(Tool::ChangeType);
                                e.keyOver(137, 100, 'D');
                            }},
                    StepRow{"Move", Change::Move,
                            [](Editor& e) {
                                e.tool(Tool::Select);
                                e.click(125, 100); // selects the chain: no step
                                e.drag(125, 100, 155, 120, 10);
                            }},
                    StepRow{"Position", Change::Position,
                            [](Editor& e) {
                                e.tool(Tool::Position);
                                e.drag(150, 100, 160, 130);
                            }},
                    StepRow{"Resize", Change::Resize,
                            [](Editor& e) {
                                e.tool(Tool::Select);
                                selectAllCommand(e.session);
                                // Read after everything is selected, since the handles belong to
                                // the box round the current selection. The drag starts at the
                                // centre of the handle.
                                const Box h = e.session.canvas().selection.handles[8];
                                const int32_t x = (h.left + h.right) / 2,
                                              y = (h.top + h.bottom) / 2;
                                e.drag(x, y, x + 40, y + 30);
                            }},
                    StepRow{"Paste", Change::Paste,
                            [](Editor& e) {
                                selectAllCommand(e.session);
                                // Copying leaves the drawing alone and must not add a step, or the
                                // count of one after the paste would be wrong.
                                ASSERT_TRUE(copyCommand(e.session));
                                pasteCommand(e.session);
                            }},
                    StepRow{"PasteMolecule", Change::PasteMolecule,
                            [](Editor& e) {
                                ASSERT_TRUE(pasteMolfileCommand(e.session, water, {400, 400}));
                            }},
                    StepRow{"Cut", Change::Cut,
                            [](Editor& e) {
                                selectAllCommand(e.session);
                                // Copying and removing together must count as a single step.
                                ASSERT_TRUE(cutCommand(e.session));
                            }},
                    StepRow{"Recolour", Change::Recolour,
                            [](Editor& e) {
                                selectAllCommand(e.session);
                                ASSERT_TRUE(colorCommand(e.session, cmd::Red));
                            }},
                    StepRow{"EditLabel", Change::EditLabel,
                            [](Editor& e) {
                                // Stands in for the dialog: it changes the text at once and
                                // returns true to report an edit.
                                e.session.setLabelDialog(
                                    [](Document& doc, const LabelDialogRequest& r) {
                                        // A press that met no label asks for a new one. Returning
                                        // false leaves the drawing as it was, so a click that
                                        // misses makes the row fail instead of passing with
                                        // another edit.
                                        if (r.label < 0) return false;
                                        setLabelText(doc.labels[at(r.label)], "notes");
                                        return true;
                                    });
                                e.tool(Tool::Label);
                                e.click(320, 407);
                            }},
                    StepRow{"Properties", Change::Properties,
                            [](Editor& e) {
                                // The edit runs inside the session, which names the step after the
                                // change in the returned result. The title is part of the file, so
                                // the two files differ.
                                e.session.edit([](EditContext& ctx) {
                                    setInfoText(ctx.doc.title, "renamed");
                                    return EditResult{.change = Change::Properties};
                                });
                            }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Undo, ADragIsOneStepRecordedAtTheRelease) {
    Editor e;
    e.tool(Tool::Select);
    e.click(125, 100);
    EXPECT_EQ(e.session.history().steps(), 0u); // a selection is no step
    EXPECT_FALSE(e.session.modified());
    // Atom 0 is watched while the drag takes hold at atom 1: the whole chain is selected and must
    // move together.
    const float x = e.doc.atoms[0].x;
    e.session.pointerMove(125, 100);
    e.session.press(125, 100);
    for (int32_t i = 1; i <= 20; ++i) {
        e.session.pointerMove(125 + i, 100 + i);
        // A step recorded during the moves would show here. One per move would need twenty undos
        // for a single drag.
        EXPECT_EQ(e.session.undoable(), Change::None) << i;
    }
    EXPECT_TRUE(e.session.modified()); // already while the button is down
    e.session.release();
    EXPECT_EQ(e.session.history().steps(), 1u);
    EXPECT_EQ(e.doc.atoms[0].x, x + 20);
    ASSERT_TRUE(e.session.undo());
    EXPECT_EQ(e.doc.atoms[0].x, x);
    // The first undo took back all twenty moves at once, so nothing is left.
    EXPECT_FALSE(e.session.undo());
}

TEST(Undo, ARubberBandIsNoStep) {
    Editor e;
    e.tool(Tool::Select);
    e.session.pointerMove(50, 50);
    e.session.press(50, 50);
    // The band spans the chain at y = 100 and ends well above the arrow at y = 300. Unlike a drag
    // of the selection, it must not mark the drawing as modified even while the button is down.
    e.session.pointerMove(400, 150);
    EXPECT_FALSE(e.session.modified());
    e.session.release();
    EXPECT_TRUE(e.session.canvas().selection.exists);
    EXPECT_FALSE(e.session.modified());
    EXPECT_EQ(e.session.history().steps(), 0u);
}

TEST(Undo, MidGestureDropsTheGestureAndItsPreview) {
    Editor e;
    e.tool(Tool::SingleBond);
    // A finished bond, so that there is a step to undo while the second bond is still being
    // dragged.
    e.click(400, 200);
    e.session.pointerMove(500, 200);
    e.session.press(500, 200);
    e.session.pointerMove(540, 220);
    ASSERT_TRUE(e.session.canvas().tools.preview.active);
    ASSERT_TRUE(e.session.undo());
    EXPECT_FALSE(e.session.canvas().tools.preview.active);
    EXPECT_FALSE(e.session.canvas().tools.buttonDown);
    e.session.release(); // the release of a gesture undo has ended draws nothing
    // Three bonds from the chain plus the finished one made four; undo took that one back, and the
    // dragged bond never entered the drawing.
    EXPECT_EQ(e.doc.bondCount, 3);
    // The late release must not count as a new edit, since that would throw away the step waiting
    // for redo.
    EXPECT_EQ(e.session.redoable(), Change::Draw);
}

TEST(Undo, TheMenuItemsNameTheStepInTheProgramsLanguage) {
    for (const int32_t language : {English, Russian}) {
        Editor e;
        e.session.app().language = language;
        e.tool(Tool::Eraser);
        e.click(112, 100);
        // After an edit the undo item names the step and the redo item has its plain text; after
        // the undo it is the other way round.
        EXPECT_EQ(e.host.texts.at(cmd::Undo), undoItemText(Change::Erase, language));
        EXPECT_EQ(e.host.texts.at(cmd::Redo), std::string(redoItem.in(language)));
        ASSERT_TRUE(e.session.undo());
        EXPECT_EQ(e.host.texts.at(cmd::Undo), std::string(undoItem.in(language)));
        EXPECT_EQ(e.host.texts.at(cmd::Redo), redoItemText(Change::Erase, language));
    }
    // The ampersand marks the access key of the menu item, which in the Russian text falls inside
    // the word. For Change::None the text names no step.
    EXPECT_EQ(undoItemText(Change::Delete, English), "&Undo Delete");
    EXPECT_EQ(undoItemText(Change::Delete, Russian), "От&менить удаление");
    EXPECT_EQ(redoItemText(Change::Move, English), "&Redo Move");
    EXPECT_EQ(redoItemText(Change::None, Russian), "&Повторить");
}

TEST(Undo, NewOpenAndCloseForgetTheHistory) {
    const std::string ksb = fixture("handwritten21.ksb");
    // Three ways to replace the drawing. A step holds changes to the tables of the old drawing, so
    // applying it to the new one would damage it.
    const std::vector<std::pair<const char*, std::function<void(Editor&)>>> rows = {
        {"New", [](Editor& e) { ASSERT_TRUE(newDocument(e.session)); }},
        {"Open",
         [&](Editor& e) {
             e.host.chosenFiles = {ksb};
             ASSERT_EQ(openDocument(e.session), OpenResult::Read);
         }},
        {"Close", [](Editor& e) { closeDocument(e.session); }},
    };
    for (const auto& [name, replace] : rows) {
        Editor e;
        e.tool(Tool::SingleBond);
        e.click(400, 200);
        // The new bond leaves the drawing modified; this is the answer ready for a question about
        // saving it.
        e.host.answers = {MessageAnswer::No};
        replace(e);
        // Taken after the replacement, so the comparison below shows that the refused undo and
        // redo left the new drawing untouched.
        const std::string file = writeKsb(e.doc);
        EXPECT_FALSE(e.session.undo()) << name;
        EXPECT_FALSE(e.session.redo()) << name;
        EXPECT_EQ(writeKsb(e.doc), file) << name;
        EXPECT_FALSE(e.session.modified()) << name;
        EXPECT_FALSE(e.host.commands.at(cmd::Undo)) << name;
    }
}

TEST(Undo, AtMostAThousandStepsTheOldestDroppedFirst) {
    Editor e;
    e.tool(Tool::SingleBond);
    // Lays the bonds out in rows of 25, with 30 between columns and 40 between rows. A bond is 25
    // long and goes down, so it ends 15 above the next row and no click meets an earlier atom:
    // click 25 is at (20, 540), below the bond that ends at (20, 525).
    for (int32_t i = 0; i < 1001; ++i)
        e.click(20 + 30 * (i % 25), 500 + 40 * (i / 25));
    ASSERT_EQ(e.doc.bondCount, 1004);
    EXPECT_EQ(e.session.history().steps(), maxUndoSteps);
    while (e.session.undo()) {
    }
    // The chain has 3 bonds and 1001 were added, which gives 1004. Undoing the 1000 steps still
    // held leaves 4.
    EXPECT_EQ(e.doc.bondCount, 4); // the first bond's step is gone
    // The state that was loaded can no longer be reached, so running out of steps must not clear
    // the flag.
    EXPECT_TRUE(e.session.modified());
}

TEST(Undo, UndoMemoryMBBoundsTheHistory) {
    Editor e;
    // A limit of 0 leaves no room for even one step. The bond is still drawn, but it cannot be
    // undone.
    e.session.settings().undoMemoryMB = 0;
    e.tool(Tool::SingleBond);
    e.click(400, 200);
    EXPECT_EQ(e.session.history().steps(), 0u);
    EXPECT_FALSE(e.session.undo());
    EXPECT_TRUE(e.session.modified()); // the flag does not need the steps
    e.session.settings().undoMemoryMB = 256;
    e.click(400, 300);
    // The new limit applies from the next edit on. The first bond is not recorded afterwards, so
    // there is one step for two bonds.
    EXPECT_EQ(e.session.history().steps(), 1u);
    // The setting is in units of 2 to the power 20 bytes, so 256 allows 268435456 bytes.
    EXPECT_LE(e.session.history().bytes(), size_t{256} << 20);
}

TEST(Undo, ASaveMarksTheStateItSaved) {
    Editor e;
    ScratchDir dir;
    const std::string path = dir.file("saved.ksb");
    e.tool(Tool::SingleBond);
    e.click(400, 200);
    e.host.chosenFiles = {path};
    ASSERT_TRUE(saveDocumentAs(e.session));
    EXPECT_FALSE(e.session.modified());
    // The flag depends on whether the drawing is in the saved state, not on whether there are
    // steps. Going back past the save sets it, and redo, which returns to the saved state, clears
    // it again.
    ASSERT_TRUE(e.session.undo());
    EXPECT_TRUE(e.session.modified());
    EXPECT_TRUE(e.session.redo());
    EXPECT_FALSE(e.session.modified());
    // After undo and redo the drawing must still write the same bytes that the save put on disk.
    EXPECT_EQ(readFile(path), writeKsb(e.doc));
}

} // namespace
} // namespace kestro::test
