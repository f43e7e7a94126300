// SPDX-License-Identifier: GPL-3.0-or-later
// SMILES through the system clipboard, the formula in the status bar and Molecule Info.
#include "core/commands.h"
#include "core/model/store.h"
#include "qt/main_window.h"
#include "qt/menus.h"
#include "qt/statistics_dialog.h"
#include "qt/status_bar.h"
#include "support/drawn_molecules.h"
#include "support/editor_fixture.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QClipboard>
#include <QPlainTextEdit>
#include <QTimer>

#include <string>

namespace kestro {
namespace {

// Drives the main window through its menu actions, the way a user would, and reads the results
// from the document, the system clipboard, the status bar and the recorded messages.
class ChemistryGuiTest : public test::EditorTest {
  protected:
    // The clipboard is shared by the whole process and outlives each window. It is emptied before
    // the window is built, so that text from an earlier test is not there to be pasted.
    void SetUp() override {
        QGuiApplication::clipboard()->clear();
        EditorTest::SetUp();
        QCursor::setPos(QPoint(5000, 5000)); // pastes go to the page's top-left
    }
    // The window goes first and the clipboard is emptied last, so nothing the window leaves there
    // reaches the next test.
    void TearDown() override {
        EditorTest::TearDown();
        QGuiApplication::clipboard()->clear();
    }
    bool enabled(int32_t id) const { return w->menus().action(id)->isEnabled(); }
    // Checks that the action is there and enabled before triggering it, so a command greyed out by
    // mistake fails here with its id. The assertions leave this helper only, and the calling test
    // goes on.
    void choose(int32_t id) {
        QAction* a = w->menus().action(id);
        ASSERT_NE(a, nullptr);
        ASSERT_TRUE(a->isEnabled()) << id;
        a->trigger();
    }
    // Events are processed between setting the text and pasting, so that a clipboard change notice
    // can arrive before choose() looks at whether Paste is enabled.
    void pasteText(const std::string& text) {
        QGuiApplication::clipboard()->setText(QString::fromStdString(text));
        QCoreApplication::processEvents();
        choose(cmd::Paste);
    }
    int32_t selectedAtoms() const {
        int32_t n = 0;
        for (int32_t i = 0; i < doc().atomCount; ++i)
            n += doc().atoms[size_t(i)].selected;
        return n;
    }
    /// The statistics text Molecule Info shows.
    std::string moleculeInfo() {
        // The dialog is modal and choose() does not return until it closes, so the reader is
        // queued beforehand and runs inside the dialog's own event loop. It must accept the
        // dialog, or the test would hang. Capturing text by reference is sound because the
        // variable is still in scope while the dialog is open.
        std::string text;
        QTimer::singleShot(0, [&text] {
            auto* d = qobject_cast<StatisticsDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(d, nullptr);
            text = d->findChild<QPlainTextEdit*>("statistics")->toPlainText().toStdString();
            d->accept();
        });
        choose(cmd::Statistics);
        return text;
    }
    std::string formula() const { return w->status()->formula().toStdString(); }
};

TEST_F(ChemistryGuiTest, PastedSmilesIsDrawnSelectedAndCopiedBackCanonical) {
    EXPECT_FALSE(enabled(cmd::CopySmiles));
    // Aspirin has 9 carbons and 4 oxygens, hence 13 atoms; hydrogens are implied and not stored.
    // The pasted molecule arrives selected, which is what enables Copy SMILES afterwards.
    pasteText("OC(=O)c1ccccc1OC(C)=O");
    ASSERT_EQ(doc().atomCount, 13);
    EXPECT_EQ(selectedAtoms(), 13);
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_TRUE(w->modified());
    choose(cmd::CopySmiles);
    // The same molecule written from another atom: the text comes from the structure and does not
    // echo what was pasted.
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), "CC(=O)Oc1ccccc1C(=O)O");
    choose(cmd::DeselectAll);
    EXPECT_FALSE(enabled(cmd::CopySmiles));
}

TEST_F(ChemistryGuiTest, ABadSmilesIsToldAndChangesNothing) {
    pasteText("CCO");
    choose(cmd::Copy); // the internal clipboard has ethanol, older than what follows
    struct Case {
        const char* smiles;
        const char* told; ///< part of the message
    };
    // The first text leaves a ring and a branch open, and the second names an element that does
    // not exist. Both look enough like SMILES to earn an error quoting them, and the three atoms
    // of ethanol stay alone.
    for (const Case& c : {Case{"C1CC(", "C1CC("}, Case{"CC[Xx]C", "CC[Xx]C"}}) {
        dialogs.messages.clear();
        pasteText(c.smiles);
        EXPECT_EQ(doc().atomCount, 3) << c.smiles;
        ASSERT_EQ(dialogs.messages.size(), 1u) << c.smiles;
        EXPECT_EQ(dialogs.messages[0].icon, MessageIcon::Error);
        EXPECT_NE(dialogs.messages[0].text.find(c.told), std::string::npos)
            << dialogs.messages[0].text;
    }
    // Text that is no SMILES leaves Paste to the internal clipboard.
    dialogs.messages.clear();
    pasteText("aspirin, 100 mg");
    // The 3 atoms there and 3 more from the internal clipboard.
    EXPECT_EQ(doc().atomCount, 6);
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(ChemistryGuiTest, MoleculeInfoTellsTheSelectionElseTheDrawing) {
    EXPECT_TRUE(moleculeInfo().find("Formula") == std::string::npos); // nothing drawn
    pasteText("CCO");
    pasteText("[NH4+].[Cl-]");
    // Each paste takes the selection over, so only the ammonium chloride is reported and ethanol
    // must not appear. The ions get a line each with their charges, which cancel in the total.
    const std::string selection = moleculeInfo();
    EXPECT_NE(selection.find("Formula of the selection:"), std::string::npos) << selection;
    EXPECT_NE(selection.find(":\tCl-\n"), std::string::npos) << selection;
    EXPECT_NE(selection.find(":\tH4N+\n"), std::string::npos) << selection;
    EXPECT_NE(selection.find("Total:\tClH4N\n\tMW 53.49 g/mol, monoisotopic 53.0032 Da"),
              std::string::npos)
        << selection;
    EXPECT_NE(selection.find("SMILES:\t[Cl-].[NH4+]"), std::string::npos) << selection;
    EXPECT_EQ(selection.find("C2H6O"), std::string::npos);

    // With nothing selected the whole drawing is counted: C2H6O and ClH4N add up to C2H10ClNO.
    choose(cmd::DeselectAll);
    const std::string drawing = moleculeInfo();
    EXPECT_NE(drawing.find("Formula of the drawing:"), std::string::npos) << drawing;
    EXPECT_NE(drawing.find("Molecule 1:\tC2H6O\n\tMW 46.07 g/mol, monoisotopic 46.0419 Da"),
              std::string::npos)
        << drawing;
    EXPECT_NE(drawing.find("Total:\tC2H10ClNO"), std::string::npos) << drawing;

    // Only the labels follow the language; the formula stays as it was.
    choose(cmd::Russian);
    const std::string russian = moleculeInfo();
    EXPECT_NE(russian.find("Формула рисунка:"), std::string::npos) << russian;
    EXPECT_NE(russian.find("Всего:\tC2H10ClNO"), std::string::npos) << russian;
    EXPECT_EQ(w->menus().action(cmd::CopySmiles)->text().toStdString(), "Копировать как &SMILES");
}

TEST_F(ChemistryGuiTest, TheStatusBarShowsTheFormulaOfTheSelection) {
    pasteText("CCO");
    pasteText("c1ccccc1");
    choose(cmd::DeselectAll);
    EXPECT_EQ(formula(), "");
    choose(cmd::SelectAll);
    // The sum of both molecules: C2H6O and C6H6 give C8H12O, and 46.07 + 78.11 = 124.18.
    EXPECT_EQ(formula(), "C8H12O, MW 124.18 g/mol");
    EXPECT_EQ(w->status()->text(statusMessagePart).toStdString(), "Move mouse to move structure");

    // A click on one molecule: its formula alone.
    choose(cmd::DeselectAll);
    pick(Tool::Select);
    // Ethanol took atoms 0 to 2, so atom 3 is the first of the benzene ring. Clicking it selects
    // all six atoms of that molecule.
    const Atom& ring = doc().atoms[3];
    click({int(ring.x), int(ring.y)});
    EXPECT_EQ(selectedAtoms(), 6);
    EXPECT_EQ(formula(), "C6H6, MW 78.11 g/mol");
    choose(cmd::DeselectAll);
    EXPECT_EQ(formula(), "");
}

TEST_F(ChemistryGuiTest, CleanUpRedrawsTheSelectedMoleculeInOneStep) {
    EXPECT_FALSE(enabled(cmd::CleanUp));
    pasteText("CC(=O)Oc1ccccc1C(=O)O");
    EXPECT_TRUE(enabled(cmd::CleanUp));
    choose(cmd::DeselectAll);
    EXPECT_FALSE(enabled(cmd::CleanUp));

    // The methyl dragged away stretches its bond.
    pick(Tool::Position);
    // A copy, because the drag moves the stored atom while its old position is still needed to
    // work out both ends.
    const Atom methyl = doc().atoms[0];
    drag({int(methyl.x), int(methyl.y)}, {int(methyl.x) - 40, int(methyl.y) + 50});
    // The bond must really be longer than 50, twice the length Clean Up restores, or the length
    // check below would prove nothing.
    ASSERT_GT(test::bondLength(doc(), 0), 50);
    pick(Tool::Select);
    const Atom ring = doc().atoms[5];
    click({int(ring.x), int(ring.y)});
    // The stretched bond still joins the methyl to the rest, so a click on the ring reaches all 13
    // atoms.
    ASSERT_EQ(selectedAtoms(), 13);
    EXPECT_TRUE(enabled(cmd::CleanUp));

    choose(cmd::CleanUp);
    EXPECT_TRUE(dialogs.messages.empty());
    // Every bond is checked, not just the stretched one, as the whole molecule is laid out again.
    for (int32_t b = 0; b < doc().bondCount; ++b)
        EXPECT_NEAR(test::bondLength(doc(), b), 25, 0.5) << b;
    EXPECT_EQ(selectedAtoms(), 13);
    // The same SMILES as was pasted shows that only positions changed, not atoms or bonds.
    choose(cmd::CopySmiles);
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), "CC(=O)Oc1ccccc1C(=O)O");

    choose(cmd::Russian);
    EXPECT_EQ(w->menus().action(cmd::CleanUp)->text().toStdString(), "&Упорядочить структуру");
    // Changing the language must keep the enabled state along with the new text.
    EXPECT_TRUE(enabled(cmd::CleanUp));
}

} // namespace
} // namespace kestro
