// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/app/menu_state.h"

#include "core/app/app_state.h"
#include "core/commands.h"

#include <gtest/gtest.h>

#include <set>

namespace kestro {
namespace {

// Checks which menu commands are greyed and which are checked as a document opens and closes, a
// color is picked or the language changes. This set is the shared baseline: it is what startup
// greys, what closing a document must bring back, and what a language switch without a document
// must produce. The parameterized tests take their flags and the complete expected sets from
// tables, so a command missing from a set fails just like one too many.
const std::set<int32_t> documentCommands = {
    cmd::Close,       cmd::Save,       cmd::SaveAs,     cmd::Print,   cmd::Undo,
    cmd::Redo,        cmd::Cut,        cmd::Copy,       cmd::Paste,   cmd::Properties,
    cmd::DeselectAll, cmd::SelectAll,  cmd::ZoomIn,     cmd::ZoomOut, cmd::ActualSize,
    cmd::FitPage,     cmd::FitDrawing, cmd::CopySmiles, cmd::CleanUp, cmd::Statistics};

TEST(CommandState, StartupGreysEveryDocumentCommand) {
    CommandState s;
    greyAtStartup(s);
    EXPECT_EQ(s.greyed, documentCommands);
    EXPECT_TRUE(isEnabled(s, cmd::New));
    EXPECT_TRUE(isEnabled(s, cmd::Open));
}

// One way of opening a document. The name becomes part of the test's name, so it must be unique in
// the table and made of letters and digits.
struct OpenRow {
    const char* name;
    bool selection, clipboard;
    // The complete set left grey after opening, not just the changes from startup.
    std::set<int32_t> greyed;
};

class DocumentCommandsTest : public ::testing::TestWithParam<OpenRow> {};

TEST_P(DocumentCommandsTest, OpeningEnablesWhatADocumentAllows) {
    const OpenRow& row = GetParam();
    CommandState s;
    greyAtStartup(s);
    // Opening starts from the startup state, so the call has to take commands out of the greyed
    // set; on an empty set the test could not tell whether it enabled anything.
    enableDocumentCommands(s, row.selection, row.clipboard);
    EXPECT_EQ(s.greyed, row.greyed);
    EXPECT_TRUE(isChecked(s, cmd::DrawWindow));

    // Closing must undo opening completely, whichever flags the row used: all 20 document commands
    // are grey again and the draw window loses its check.
    greyDocumentCommands(s);
    EXPECT_EQ(s.greyed, documentCommands);
    EXPECT_FALSE(isChecked(s, cmd::DrawWindow));
}

// The first and third rows expect the same eight greyed commands although only one has a
// selection. The second differs from the first by Paste alone, which the filled clipboard enables.
INSTANTIATE_TEST_SUITE_P(
    Table, DocumentCommandsTest,
    ::testing::Values(
        // A new document has no step to undo or redo.
        OpenRow{"NothingSelectedEmptyClipboard",
                false,
                false,
                {cmd::Undo, cmd::Redo, cmd::Cut, cmd::Copy, cmd::Paste, cmd::DeselectAll,
                 cmd::CopySmiles, cmd::CleanUp}},
        OpenRow{"ClipboardFilled",
                false,
                true,
                {cmd::Undo, cmd::Redo, cmd::Cut, cmd::Copy, cmd::DeselectAll, cmd::CopySmiles,
                 cmd::CleanUp}},
        // A selection does not enable Cut and Copy by itself; the selection logic does.
        OpenRow{"SelectionExists",
                true,
                false,
                {cmd::Undo, cmd::Redo, cmd::Cut, cmd::Copy, cmd::Paste, cmd::DeselectAll,
                 cmd::CopySmiles, cmd::CleanUp}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CommandState, ColorChecksMarkOneItem) {
    CommandState s;
    setColorChecks(s, 3);
    EXPECT_EQ(s.checked, (std::set<int32_t>{cmd::Red}));
    // The same state is used again on purpose: the check on Red must go when OtherColor gets its
    // own, or the set would hold two items.
    setColorChecks(s, 8);
    EXPECT_EQ(s.checked, (std::set<int32_t>{cmd::OtherColor}));
}

// The three values in windows stand, in order, for the document, the Kestrobar and the status bar,
// as the checks expected in the rows show.
struct SwitchRow {
    const char* name;
    OpenWindows windows;
    bool clipboard, selection;
    // The checked set lists only the window items. The test adds the color and language checks,
    // which are the same for every row.
    std::set<int32_t> greyed, checked;
};

class LanguageSwitchTest : public ::testing::TestWithParam<SwitchRow> {};

TEST_P(LanguageSwitchTest, RestoresTheMenuFromWindowsAndFlags) {
    const SwitchRow& row = GetParam();
    AppState app;
    app.language = Russian;
    // Color index 6 is the one that must come back as the check on Blue.
    app.colorIndex = 6;
    app.clipboardFilled = row.clipboard;
    const CommandState s = menuAfterLanguageSwitch(row.windows, app, row.selection);
    EXPECT_EQ(s.greyed, row.greyed);
    // The row is const, so the two common checks go into a copy.
    std::set<int32_t> checked = row.checked;
    checked.insert({cmd::Blue, cmd::Russian});
    EXPECT_EQ(s.checked, checked);
}

// With a selection and a filled clipboard, the third row greys only Undo and Redo. Rebuilding the
// menu therefore enables Cut, Copy and Deselect All from the selection flag, unlike
// enableDocumentCommands, which leaves them grey for the same flag.
INSTANTIATE_TEST_SUITE_P(Table, LanguageSwitchTest,
                         ::testing::Values(SwitchRow{"NoDocument",
                                                     {false, true, true},
                                                     false,
                                                     false,
                                                     documentCommands,
                                                     {cmd::Kestrobar, cmd::StatusBar}},
                                           SwitchRow{"DocumentWithoutClipboard",
                                                     {true, true, false},
                                                     false,
                                                     false,
                                                     {cmd::Undo, cmd::Redo, cmd::Paste, cmd::Cut,
                                                      cmd::Copy, cmd::DeselectAll, cmd::CopySmiles,
                                                      cmd::CleanUp},
                                                     {cmd::DrawWindow, cmd::Kestrobar}},
                                           SwitchRow{"DocumentWithSelectionAndClipboard",
                                                     {true, false, true},
                                                     true,
                                                     true,
                                                     // until the session shows its history
                                                     {cmd::Undo, cmd::Redo},
                                                     {cmd::DrawWindow, cmd::StatusBar}}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace kestro
