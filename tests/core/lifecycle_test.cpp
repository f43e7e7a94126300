// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/app/lifecycle.h"

#include "core/app/app_state.h"
#include "core/app/session.h"
#include "core/app/settings.h"
#include "core/canvas/selection.h"
#include "core/canvas/view_state.h"
#include "core/formats/bmp.h"
#include "core/formats/ksb.h"
#include "core/formats/molfile.h"
#include "core/formats/picture_drawing.h"
#include "core/model/selection_bounds.h"
#include "core/model/store.h"
#include "core/render/recording_surface.h"
#include "core/render/selection_picture.h"
#include "support/fixtures.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace kestro {
namespace {

using test::FakeHost;
using test::ScratchDir;

/// A document window without a window: the session the file commands run on.
struct Files {
    FakeHost host;
    RecordingSurface measure;
    // Members are built in declaration order, so host and measure must stand before the session
    // made from them, and the references that look into the session after it. Through those
    // references a test sees the state as each command leaves it.
    Session session{host, measure};
    const Document& doc = session.document();
    AppState& app = session.app();
    Selection& selection = session.canvas().selection;
    Overlay& overlayMode = session.view().overlayMode;
    Settings& settings = session.settings();
    ScratchDir dir;

    /// One bond of two carbons, drawn since the last save.
    void draw() {
        // ASSERT_TRUE needs a function that returns void, and the lambda returns an EditResult, so
        // the outcome is carried out in a variable. A failed check ends draw() alone; the calling
        // test goes on.
        bool bonded = false;
        // doc is const, so changes go through session.edit, after which modified() is true. The
        // kind Draw is what undoable() reports later.
        session.edit([&](EditContext& ctx) {
            Document& d = ctx.doc;
            ensureHeadroom(d);
            for (const float x : {100.0f, 125.0f}) {
                Atom& a = d.atoms[static_cast<size_t>(appendAtom(d))];
                a.type = Element::C;
                a.x = x;
                a.y = 100.0f;
            }
            // The bond names atoms 0 and 1, so the document has to be empty when draw() is called;
            // otherwise the new atoms would have other indexes.
            bonded = addBond(d, 0, 1, 1, 0, 1.3f, 1.0f, 0, 0, 0);
            return EditResult{.change = Change::Draw};
        });
        ASSERT_TRUE(bonded);
        ASSERT_TRUE(session.modified());
    }
    void setTitle(const std::string& title) {
        session.edit([&](EditContext& ctx) {
            ctx.doc.title = title;
            return EditResult{.change = Change::Properties};
        });
    }
    // Queues the answer for one file dialog, open or save. With nothing queued the dialog counts
    // as cancelled, and several tests below rely on that.
    void choose(const std::string& path) { host.chosenFiles.push_back(path); }
    bool exists(const std::string& name) const { return std::filesystem::exists(dir.file(name)); }
};

// The language picks the text of the pair, the icon follows the message's severity and not the
// status, and a message without a caption of its own gets the program's name.
TEST(Lifecycle, ShowsWhatAReaderOrWriterSaysInTheProgramsLanguage) {
    IoMessage failed = ioMessage({"failed", "сбой"});
    IoMessage quiet = ioMessage({"quiet", "тихо"});
    quiet.editorShows = false;
    IoMessage notice = ioMessage({"notice", "заметка"});
    notice.severity = Severity::Information;
    IoMessage part = ioMessage({"part", "часть"});
    part.severity = Severity::Warning;
    IoMessage refusal = ioMessage({"refused", "отказ"});
    refusal.caption = "Save to Molfile error!";
    // In the first two rows nothing may be shown: one result has no message, the other has one
    // with editorShows off, although its status is Failed.
    const struct {
        IoStatus status;
        const IoMessage* message;
        int32_t language;
        const char* text; ///< nothing shown when null
        const char* caption;
        MessageIcon icon;
    } cases[] = {
        {IoStatus::Done, nullptr, English, nullptr, "", MessageIcon::Error},
        {IoStatus::Failed, &quiet, English, nullptr, "", MessageIcon::Error},
        {IoStatus::Failed, &failed, Russian, "сбой", "Kestrobel", MessageIcon::Error},
        {IoStatus::Done, &notice, English, "notice", "Kestrobel", MessageIcon::Information},
        {IoStatus::Partial, &part, Russian, "часть", "Kestrobel", MessageIcon::Warning},
        {IoStatus::Failed, &refusal, English, "refused", "Save to Molfile error!",
         MessageIcon::Error},
    };
    for (const auto& c : cases) {
        IoResult result;
        result.status = c.status;
        if (c.message) result.message = *c.message;
        FakeHost host;
        showMessage(host, result, c.language);
        if (!c.text) {
            EXPECT_TRUE(host.messages.empty());
            continue;
        }
        ASSERT_EQ(host.messages.size(), 1u);
        EXPECT_EQ(host.messages[0].text, c.text);
        EXPECT_EQ(host.messages[0].caption, c.caption);
        EXPECT_EQ(host.messages[0].icon, c.icon);
        EXPECT_EQ(host.messages[0].buttons, MessageButtons::Ok);
    }
}

struct KindCase {
    const char* path;
    FileKind kind;
};

class FileKindOf : public ::testing::TestWithParam<KindCase> {};

// The SD endings have to be tried before the letter rule: in a.sd the third character from the end
// is the dot, which would give Other.
TEST_P(FileKindOf, SdEndingsThenTheThirdCharacterFromTheEndDecide) {
    EXPECT_EQ(fileKind(GetParam().path), GetParam().kind) << GetParam().path;
}

// a.kxx is a sketch by its k and a.Mdl a Molfile by its M, since case is ignored. ksb has just
// enough characters for the rule, kb too few. sdf has no dot and a.sdx ends in neither .sd nor
// .sdf, so both fall to the letter rule, where their s matches no kind.
INSTANTIATE_TEST_SUITE_P(
    Names, FileKindOf,
    ::testing::Values(KindCase{"a.ksb", FileKind::Ksb}, KindCase{"A.KSB", FileKind::Ksb},
                      KindCase{"a.kxx", FileKind::Ksb}, KindCase{"a.mol", FileKind::Molfile},
                      KindCase{"a.Mdl", FileKind::Molfile}, KindCase{"a.emf", FileKind::Metafile},
                      KindCase{"a.EMF", FileKind::Metafile}, KindCase{"a.bmp", FileKind::Bitmap},
                      KindCase{"a.BMP", FileKind::Bitmap}, KindCase{"a.txt", FileKind::Other},
                      KindCase{"a.sk", FileKind::Other}, KindCase{"ksb", FileKind::Ksb},
                      KindCase{"kb", FileKind::Other}, KindCase{"", FileKind::Other},
                      KindCase{"a.sdf", FileKind::SdFile}, KindCase{"A.SDF", FileKind::SdFile},
                      KindCase{"a.sd", FileKind::SdFile}, KindCase{"a.Sd", FileKind::SdFile},
                      KindCase{"a.sdx", FileKind::Other}, KindCase{"sdf", FileKind::Other}));

TEST(FileDialogs, OpenAndSaveDialogsInBothLanguages) {
    using Filters = std::vector<std::pair<std::string, std::string>>;
    struct Row {
        FileDialog dialog;
        std::string title, extension;
        Filters filters;
    };
    const std::string supported = "*.ksb *.mol *.sdf *.sd *.smi *.png *.svg *.pdf *.emf";
    // The flag of openDialog switches the default extension between ksb and mol and leaves the
    // English title and filters as they are. The save dialogs offer no SMILES and no bitmap; in
    // Russian they translate the title and the SD filter and keep the other names.
    const std::vector<Row> rows = {
        {openDialog(English, true),
         "Select file to load",
         "ksb",
         {{"All supported files (*.ksb *.mol *.sdf *.sd *.smi *.png *.svg *.pdf *.emf)", supported},
          {"Kestrobel sketch (*.ksb)", "*.ksb"},
          {"MDL Molfile (*.mol)", "*.mol"},
          {"SD file (*.sdf *.sd)", "*.sdf *.sd"},
          {"SMILES (*.smi)", "*.smi"},
          {"Kestrobel pictures (*.png *.svg *.pdf *.emf)", "*.png *.svg *.pdf *.emf"}}},
        {openDialog(English, false),
         "Select file to load",
         "mol",
         {{"All supported files (*.ksb *.mol *.sdf *.sd *.smi *.png *.svg *.pdf *.emf)", supported},
          {"Kestrobel sketch (*.ksb)", "*.ksb"},
          {"MDL Molfile (*.mol)", "*.mol"},
          {"SD file (*.sdf *.sd)", "*.sdf *.sd"},
          {"SMILES (*.smi)", "*.smi"},
          {"Kestrobel pictures (*.png *.svg *.pdf *.emf)", "*.png *.svg *.pdf *.emf"}}},
        {openDialog(Russian, true),
         "Выберите файл для чтения",
         "ksb",
         {{"Все поддерживаемые файлы (*.ksb *.mol *.sdf *.sd *.smi *.png *.svg *.pdf *.emf)",
           supported},
          {"Kestrobel документ (*.ksb)", "*.ksb"},
          {"MDL Molfile (*.mol)", "*.mol"},
          {"Файл SD (*.sdf *.sd)", "*.sdf *.sd"},
          {"SMILES (*.smi)", "*.smi"},
          {"Рисунки Kestrobel (*.png *.svg *.pdf *.emf)", "*.png *.svg *.pdf *.emf"}}},
        {saveDialog(English),
         "Select file to save",
         "ksb",
         {{"Kestrobel sketch (*.ksb)", "*.ksb"},
          {"MDL Molfile (*.mol)", "*.mol"},
          {"SD file (*.sdf)", "*.sdf"},
          {"Enhanced metafile (*.emf)", "*.emf"},
          {"PNG picture (*.png)", "*.png"},
          {"SVG picture (*.svg)", "*.svg"},
          {"PDF picture (*.pdf)", "*.pdf"}}},
        {saveDialog(Russian),
         "Выберите имя файла для сохранения",
         "ksb",
         {{"Kestrobel sketch (*.ksb)", "*.ksb"},
          {"MDL Molfile (*.mol)", "*.mol"},
          {"Файл SD (*.sdf)", "*.sdf"},
          {"Enhanced metafile (*.emf)", "*.emf"},
          {"PNG picture (*.png)", "*.png"},
          {"SVG picture (*.svg)", "*.svg"},
          {"PDF picture (*.pdf)", "*.pdf"}}},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(r.dialog.title, r.title);
        Filters shown;
        for (const FileFilter& f : r.dialog.filters)
            shown.emplace_back(f.name, f.pattern);
        EXPECT_EQ(shown, r.filters) << r.title;
        EXPECT_EQ(r.dialog.defaultExtension, r.extension) << r.title;
    }
}

TEST(Lifecycle, NewOnACleanDocumentAsksNothing) {
    Files f;
    f.draw();
    f.setTitle("Old");
    // Saving clears the modified flag, so New has nothing to ask about. The two values set after
    // it are the opposite of what New must leave, which makes the resets visible.
    f.session.markSaved();
    f.app.hasFileName = true;
    f.app.lastKindKsb = false;
    EXPECT_TRUE(newDocument(f.session));
    EXPECT_TRUE(f.host.messages.empty());
    EXPECT_EQ(f.doc.atomCount, 0);
    EXPECT_EQ(f.doc.bondCount, 0);
    EXPECT_TRUE(f.doc.title.empty());
    EXPECT_EQ(f.app.title, "Dulvenor Kestrobel - [Untitled]");
    EXPECT_EQ(f.app.documentPath, "Untitled");
    EXPECT_EQ(f.app.currentTool, Tool::Select);
    EXPECT_FALSE(f.app.hasFileName);
    EXPECT_TRUE(f.app.lastKindKsb);
}

// Cancel makes askToSave return false, which tells the caller to stop. The wording follows
// app.language, while caption, icon and buttons are the same in both languages.
TEST(Lifecycle, TheQuestionInBothLanguages) {
    for (const int32_t language : {English, Russian}) {
        Files f;
        f.draw();
        f.app.language = language;
        f.host.answers = {MessageAnswer::Cancel};
        EXPECT_FALSE(askToSave(f.session));
        ASSERT_EQ(f.host.messages.size(), 1u);
        EXPECT_EQ(f.host.messages[0].text,
                  language == English ? "Save current changes?" : "Сохранить текущие изменения?");
        EXPECT_EQ(f.host.messages[0].caption, "Kestrobel");
        EXPECT_EQ(f.host.messages[0].icon, MessageIcon::Warning);
        EXPECT_EQ(f.host.messages[0].buttons, MessageButtons::YesNoCancel);
    }
}

/// New on a modified document, by the answer and what the save dialog then does.
struct AnswerCase {
    const char* name;
    MessageAnswer answer;
    bool hasFileName;
    std::optional<std::string> chosen; ///< in the save dialog, when one is shown
    bool goesOn;
    size_t saveDialogs;
    const char* written; ///< the file that holds the drawing afterwards, or ""
    size_t messages = 1; ///< the question, and what a failed save says
};

class NewAfterQuestion : public ::testing::TestWithParam<AnswerCase> {};

TEST_P(NewAfterQuestion, EachAnswerDoesItsPart) {
    const AnswerCase c = GetParam();
    Files f;
    f.draw();
    f.setTitle("Kept");
    // A marker, so that an untouched title can be told from a rewritten one. documentPath is set
    // in every row, also where hasFileName is false: there Yes must ask for a name and not write
    // to that path.
    f.app.title = "before";
    f.app.documentPath = f.dir.file("named.ksb");
    f.app.hasFileName = c.hasFileName;
    f.host.answers = {c.answer};
    if (c.chosen) f.choose(f.dir.file(*c.chosen));

    EXPECT_EQ(newDocument(f.session), c.goesOn);
    EXPECT_EQ(f.host.messages.size(), c.messages);
    EXPECT_EQ(f.host.fileDialogs.size(), c.saveDialogs);
    if (c.goesOn) {
        EXPECT_EQ(f.doc.atomCount, 0);
        EXPECT_EQ(f.app.title, "Dulvenor Kestrobel - [Untitled]");
        EXPECT_FALSE(f.session.modified());
    } else {
        // A stop at the question, at the dialog or at a failed save leaves drawing, title, path
        // and modified flag as they were.
        EXPECT_EQ(f.doc.atomCount, 2);
        EXPECT_EQ(f.doc.title, "Kept");
        EXPECT_EQ(f.app.title, "before");
        EXPECT_EQ(f.app.documentPath, f.dir.file("named.ksb"));
        EXPECT_TRUE(f.session.modified());
    }
    // Both names are checked in every row. An empty written matches neither, and then neither file
    // may exist.
    for (const char* name : {"named.ksb", "chosen.ksb"}) {
        const bool expected = std::string(c.written) == name;
        ASSERT_EQ(f.exists(name), expected) << name;
        if (!expected) continue;
        // The session's document is empty by now, so the file is read back: its one bond shows
        // that the drawing was saved before New dropped it.
        Document back;
        ASSERT_EQ(readKsb(f.dir.file(name), back, {f.settings, f.measure, {}}).status,
                  IoStatus::Done);
        EXPECT_EQ(back.bondCount, 1);
    }
}

// The folder missing is not created in the scratch directory, so the save in the last row fails
// after the name was chosen. Its two messages are the question and the failure.
INSTANTIATE_TEST_SUITE_P(
    Answers, NewAfterQuestion,
    ::testing::Values(
        AnswerCase{"CancelStops", MessageAnswer::Cancel, true, {}, false, 0, ""},
        AnswerCase{"NoDiscards", MessageAnswer::No, true, {}, true, 0, ""},
        AnswerCase{"YesSavesUnderTheFileName", MessageAnswer::Yes, true, {}, true, 0, "named.ksb"},
        AnswerCase{"YesAsksForAName", MessageAnswer::Yes, false, "chosen.ksb", true, 1,
                   "chosen.ksb"},
        AnswerCase{"YesThenCancelledDialogStops", MessageAnswer::Yes, false, std::nullopt, false, 1,
                   ""},
        AnswerCase{"YesThenFailedSaveStops", MessageAnswer::Yes, false, "missing/chosen.ksb", false,
                   1, "", 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Lifecycle, OpenKsbThenMolfileChangesTheDefaultExtension) {
    Files f;
    // A Molfile of the drawing, to open later.
    f.draw();
    // Writing the file directly, not by a save command, leaves the session's name and title alone.
    // markSaved then keeps the opens below from asking about the drawing.
    ASSERT_EQ(saveMolfile(f.dir.file("two.mol"), f.doc).status, IoStatus::Done);
    f.session.markSaved();

    const std::string ksb = test::fixture("handwritten21.ksb");
    f.choose(ksb);
    ASSERT_EQ(openDocument(f.session), OpenResult::Read);
    EXPECT_GT(f.doc.atomCount, 2);
    EXPECT_TRUE(f.app.hasFileName);
    EXPECT_TRUE(f.app.lastKindKsb);
    EXPECT_EQ(f.app.documentPath, ksb);
    EXPECT_EQ(f.app.title, "Dulvenor Kestrobel - [" + ksb + "]");
    EXPECT_EQ(f.app.currentTool, Tool::Select);

    f.choose(f.dir.file("two.mol"));
    ASSERT_EQ(openDocument(f.session), OpenResult::Read);
    EXPECT_EQ(f.doc.atomCount, 2);
    // An opened Molfile does not become the file that Save writes to: hasFileName goes false
    // although the title shows its path. lastKindKsb at false turns the next default extension to
    // mol.
    EXPECT_FALSE(f.app.hasFileName);
    EXPECT_FALSE(f.app.lastKindKsb);
    EXPECT_EQ(f.app.title, "Dulvenor Kestrobel - [" + f.dir.file("two.mol") + "]");

    // The next open dialog offers .mol first; a cancelled one changes nothing.
    ASSERT_EQ(openDocument(f.session), OpenResult::Cancelled);
    ASSERT_EQ(f.host.fileDialogs.size(), 3u);
    EXPECT_FALSE(f.host.fileDialogs[0].save);
    EXPECT_EQ(f.host.fileDialogs[0].defaultExtension, "ksb");
    EXPECT_EQ(f.host.fileDialogs[2].defaultExtension, "mol");
    EXPECT_EQ(f.host.fileDialogs[2].title, "Select file to load");
    EXPECT_EQ(f.doc.atomCount, 2);
    EXPECT_TRUE(f.host.messages.empty());
}

// Answering No lets the command go on but does not itself drop the drawing. That happens when a
// file is read, and Open does not read a .txt name, so the atoms, the undo step and the flag stay.
TEST(Lifecycle, OpenOfAnotherNameReadsNothingAndKeepsTheDrawingWithItsSteps) {
    Files f;
    f.draw();
    f.app.title = "before";
    f.host.answers = {MessageAnswer::No};
    f.choose(f.dir.file("notes.txt"));
    EXPECT_EQ(openDocument(f.session), OpenResult::NotRead);
    EXPECT_EQ(f.doc.atomCount, 2);
    EXPECT_TRUE(f.session.modified());
    EXPECT_EQ(f.session.undoable(), Change::Draw);
    EXPECT_EQ(f.app.title, "before");
}

// The question comes before the file dialog, so Cancel ends the command with no dialog shown.
TEST(Lifecycle, OpenCancelledAtTheQuestionKeepsTheFlag) {
    Files f;
    f.draw();
    f.host.answers = {MessageAnswer::Cancel};
    EXPECT_EQ(openDocument(f.session), OpenResult::Cancelled);
    EXPECT_TRUE(f.session.modified());
    EXPECT_TRUE(f.host.fileDialogs.empty());
}

// The document is drawn and modified, yet it is replaced without a question, so no answer is
// queued and a good file leaves no message at all.
TEST(Lifecycle, TheCommandLineDocumentIsReadByItsNameWithoutTheQuestion) {
    struct Row {
        const char* name;
        std::string bytes;
        bool loaded, ksb;
    };
    const std::string ksb = test::readFile(test::fixture("handwritten21.ksb"));
    const std::string molfile = "Water\n\n\n  1  0  0  0  0  0  0  0  0  0999 V2000\n"
                                "    0.0000    0.0000    0.0000 O   0  0  0  0  0  0  0  0  0  0"
                                "  0  0\nM  END\n";
    // The name decides the reader, and the content whether it succeeds: the same sketch bytes load
    // as sketch.ksb and sketch.txt but fail as sketch.mol.
    const std::vector<Row> rows = {
        {"sketch.ksb", ksb, true, true},
        {"water.mol", molfile, true, false},
        {"water.sdf", molfile + "$$$$\n", true, false},
        {"sketch.mol", ksb, false, false}, // a Molfile by its name
        {"sketch.txt", ksb, true, true},   // any other name is tried as a sketch
        {"broken.ksb", "not a sketch\r\n", false, true},
    };
    for (const Row& r : rows) {
        Files f;
        f.draw();
        // Set to the opposite of the expected value, so each row shows that the command writes it,
        // also when reading fails.
        f.app.lastKindKsb = !r.ksb;
        f.app.currentTool = Tool::BenzeneType2;
        const std::string path = f.dir.file(r.name);
        test::writeFile(path, r.bytes);
        openCommandLineDocument(f.session, path);
        EXPECT_EQ(f.host.messages.size(), r.loaded ? 0u : 1u) << r.name; // the reader's own
        // A failed read leaves an empty document, not the one drawn before.
        EXPECT_EQ(f.doc.atomCount > 0, r.loaded) << r.name;
        // Save gets a file name when the file is read as a sketch and the read succeeds; path and
        // title below are set in either case.
        EXPECT_EQ(f.app.hasFileName, r.loaded && r.ksb) << r.name;
        EXPECT_EQ(f.app.lastKindKsb, r.ksb) << r.name;
        EXPECT_EQ(f.app.documentPath, path);
        EXPECT_EQ(f.app.title, "Dulvenor Kestrobel - [" + path + "]");
        // openDocument goes back to Tool::Select; this way of opening keeps the current tool.
        EXPECT_EQ(f.app.currentTool, Tool::BenzeneType2);
        EXPECT_TRUE(f.host.fileDialogs.empty());
    }
}

TEST(Lifecycle, AFileThatCannotBeReadIsNotOverwrittenBySave) {
    Files f;
    const std::string broken = f.dir.file("broken.ksb");
    test::writeFile(broken, "not a sketch\r\n");
    f.choose(broken);
    // Read says that the file was tried, not that it was understood. The title names the file even
    // so, but hasFileName stays false, and that makes Save ask for a name and not write over the
    // file.
    ASSERT_EQ(openDocument(f.session), OpenResult::Read);
    EXPECT_EQ(f.host.messages.size(), 1u); // the reader's own message
    EXPECT_EQ(f.app.title, "Dulvenor Kestrobel - [" + broken + "]");
    EXPECT_FALSE(f.app.hasFileName);

    saveDocument(f.session); // asks for a name; cancelled
    EXPECT_EQ(f.host.fileDialogs.size(), 2u);
    EXPECT_EQ(test::readFile(broken), "not a sketch\r\n");
}

// Four fixtures that are read in part, each opened in three ways, so 12 rounds. Each must warn
// once and leave hasFileName false, since saving the part that was read under the same name would
// lose the rest of the file.
TEST(Lifecycle, AFileReadInPartIsSaidAndNotOverwrittenBySave) {
    enum class Way { Open, Recent, CommandLine };
    for (const char* name : {"long_line.ksb", "cut_in_half.ksb", "garbage_after_header.ksb",
                             "announces_999_atoms.mol"}) {
        for (Way way : {Way::Open, Way::Recent, Way::CommandLine}) {
            SCOPED_TRACE(std::string(name) + " by way " + std::to_string(int(way)));
            Files f;
            // The fixture is copied to the scratch directory, so the commands work on the copy.
            // Its bytes are kept for the comparison after Save.
            const std::string path = f.dir.file(name), bytes = test::readFile(test::fixture(name));
            test::writeFile(path, bytes);
            if (way == Way::Open) {
                f.choose(path);
                ASSERT_EQ(openDocument(f.session), OpenResult::Read);
            } else if (way == Way::Recent) {
                ASSERT_EQ(openRecentDocument(f.session, path), OpenResult::Read);
            } else {
                openCommandLineDocument(f.session, path);
            }
            ASSERT_EQ(f.host.messages.size(), 1u);
            EXPECT_TRUE(
                f.host.messages[0].text.starts_with("Only part of this file could be read: "));
            EXPECT_TRUE(f.host.messages[0].text.ends_with("Save will ask for a new name."));
            EXPECT_EQ(f.host.messages[0].icon, MessageIcon::Warning);
            EXPECT_EQ(f.app.title, "Dulvenor Kestrobel - [" + path + "]");
            EXPECT_FALSE(f.app.hasFileName);

            // Open has already shown a dialog by now and the other two ways have not, so Save is
            // judged by the difference.
            const size_t dialogs = f.host.fileDialogs.size();
            saveDocument(f.session); // asks for a name; cancelled
            EXPECT_EQ(f.host.fileDialogs.size(), dialogs + 1);
            EXPECT_EQ(test::readFile(path), bytes);
        }
    }
}

/// Save As by the name typed in the dialog.
struct SaveAsCase {
    const char* name;
    const char* file;
    bool written;
    bool modifiedAfter;
    bool hasFileNameAfter;
    const char* titleBefore; ///< "" when the title names the file afterwards
    const char* titleForm;   ///< "Dulvenor Kestrobel - [" or "Kestrobel - ["
};

class SaveAsByName : public ::testing::TestWithParam<SaveAsCase> {};

TEST_P(SaveAsByName, TheNameChoosesTheFormat) {
    const SaveAsCase c = GetParam();
    Files f;
    f.draw();
    f.app.title = "before";
    f.app.hasFileName = true;
    f.app.documentPath = f.dir.file("old.ksb");
    const std::string path = f.dir.file(c.file);
    f.choose(path);
    saveDocumentAs(f.session);

    ASSERT_EQ(f.host.fileDialogs.size(), 1u);
    EXPECT_TRUE(f.host.fileDialogs[0].save);
    EXPECT_EQ(f.host.fileDialogs[0].title, "Select file to save");
    EXPECT_EQ(f.host.fileDialogs[0].defaultExtension, "ksb");
    EXPECT_EQ(f.exists(c.file), c.written);
    EXPECT_EQ(f.session.modified(), c.modifiedAfter);
    EXPECT_EQ(f.app.hasFileName, c.hasFileNameAfter);
    // The chosen path is kept here in every row, even where nothing was written and documentPath
    // stays the old one.
    EXPECT_EQ(f.app.saveAsPath, path);
    EXPECT_EQ(f.app.currentTool, Tool::Select);
    if (*c.titleBefore) {
        EXPECT_EQ(f.app.title, c.titleBefore);
        EXPECT_EQ(f.app.documentPath, f.dir.file("old.ksb"));
    } else {
        EXPECT_EQ(f.app.title, std::string(c.titleForm) + path + "]");
        EXPECT_EQ(f.app.documentPath, path);
    }
    // A picture is drawn as if everything were selected, and none of that selection may stay
    // behind in the document.
    EXPECT_FALSE(f.selection.exists);
    for (int32_t i = 0; i < f.doc.atomCount; ++i)
        EXPECT_FALSE(f.doc.atoms[static_cast<size_t>(i)].selected);
}

// The sketch row alone clears the modified flag, and its path is where Save writes next. A Molfile
// takes over path and title but leaves the document modified and clears hasFileName. The pictures
// clear it too but leave path and title, and an unknown ending changes none of these.
INSTANTIATE_TEST_SUITE_P(
    Names, SaveAsByName,
    ::testing::Values(
        SaveAsCase{"Ksb", "a.ksb", true, false, true, "", "Dulvenor Kestrobel - ["},
        SaveAsCase{"Molfile", "a.mol", true, true, false, "", "Kestrobel - ["},
        SaveAsCase{"Metafile", "a.emf", true, true, false, "before", ""},
        SaveAsCase{"MetafileUpperCase", "a.EMF", true, true, false, "before", ""},
        SaveAsCase{"BitmapWaitsForThePaint", "a.bmp", false, true, false, "before", ""},
        SaveAsCase{"OtherNameWritesNothing", "a.txt", false, true, true, "before", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Lifecycle, MetafileHoldsTheWholeDrawing) {
    Files f;
    f.draw();
    f.choose(f.dir.file("picture.emf"));
    saveDocumentAs(f.session);
    const std::string emf = test::readFile(f.dir.file("picture.emf"));
    ASSERT_GT(emf.size(), 8u);
    EXPECT_EQ(static_cast<unsigned char>(emf[0]), 1u); // EMR_HEADER
    // The expected bytes are built apart from the command: a copy of the document with everything
    // selected is drawn, while the sketch carried in the metafile's comment is written from the
    // document itself, without that selection.
    EXPECT_EQ(emf, [&] {
        Document all = f.doc;
        selectEverything(all);
        return selectionMetafile(all, f.settings, f.measure, emfDrawingComment(writeKsb(f.doc)));
    }());
    EXPECT_EQ(f.overlayMode, Overlay::Shown);
}

TEST(Lifecycle, BitmapRequestIsWrittenByTheNextPaint) {
    Files f;
    f.draw();
    f.choose(f.dir.file("picture.BMP"));
    // For a bitmap Save As writes no file itself. It leaves a request and asks for a repaint;
    // writePendingBitmap then takes the painted pixels, a step the test plays by hand.
    saveDocumentAs(f.session);
    EXPECT_TRUE(f.app.bitmapPending);
    EXPECT_EQ(f.host.invalidations, 1);

    const std::vector<uint32_t> pixels = {0xffffff, 0x000000, 0xff0000, 0x00ff00};
    const std::optional<IoResult> written = writePendingBitmap(f.app, 2, 2, pixels);
    ASSERT_TRUE(written);
    EXPECT_TRUE(written->done());
    EXPECT_FALSE(f.app.bitmapPending);
    EXPECT_EQ(test::readFile(f.dir.file("picture.BMP")), bmpFile(2, 2, pixels));
    // Only once.
    std::filesystem::remove(f.dir.file("picture.BMP"));
    // The file was removed first, so a second write would bring it back. With no request pending
    // the call returns an empty optional.
    EXPECT_FALSE(writePendingBitmap(f.app, 2, 2, pixels));
    EXPECT_FALSE(f.exists("picture.BMP"));
}

// Save handles a .bmp name differently from Save As: no request is left pending and no repaint is
// asked for.
TEST(Lifecycle, SaveOffersNoBitmap) {
    Files f;
    f.draw();
    f.choose(f.dir.file("picture.bmp"));
    saveDocument(f.session);
    EXPECT_FALSE(f.app.bitmapPending);
    EXPECT_EQ(f.host.invalidations, 0);
}

// With hasFileName set, documentPath is the target and no dialog appears. The title is not
// rewritten, so the marker survives.
TEST(Lifecycle, SaveWithAFileNameWritesWithoutAsking) {
    Files f;
    f.draw();
    f.app.hasFileName = true;
    f.app.documentPath = f.dir.file("doc.ksb");
    f.app.title = "kept";
    saveDocument(f.session);
    EXPECT_TRUE(f.host.fileDialogs.empty());
    EXPECT_TRUE(f.exists("doc.ksb"));
    EXPECT_FALSE(f.session.modified());
    EXPECT_EQ(f.app.title, "kept");
}

TEST(Lifecycle, SaveOfAnUnnamedDocumentAsMolfileKeepsTheLongTitle) {
    Files f;
    f.draw();
    const std::string path = f.dir.file("a.mol");
    f.choose(path);
    saveDocument(f.session);
    EXPECT_TRUE(f.exists("a.mol"));
    // Save gives a Molfile the long form of the title, where Save As gives the short one. The
    // document still counts as modified, as it does after Save As.
    EXPECT_EQ(f.app.title, "Dulvenor Kestrobel - [" + path + "]");
    EXPECT_FALSE(f.app.hasFileName);
    EXPECT_TRUE(f.session.modified());
    // A Molfile never gives a file name: the next Save asks again.
    saveDocument(f.session);
    EXPECT_EQ(f.host.fileDialogs.size(), 2u);
}

// The folder missing does not exist, so the writer fails after the name was chosen. Name, path and
// title may change only once the file is written, so that the next Save still goes to the old
// file.
TEST(Lifecycle, AFailedSaveChangesNothing) {
    for (const char* name : {"missing/a.ksb", "missing/a.mol"}) {
        Files f;
        f.draw();
        f.app.hasFileName = true;
        f.app.documentPath = f.dir.file("old.ksb");
        f.app.title = "before";
        f.choose(f.dir.file(name));
        saveDocumentAs(f.session);
        EXPECT_TRUE(f.session.modified()) << name;
        EXPECT_TRUE(f.app.hasFileName) << name;
        EXPECT_EQ(f.app.documentPath, f.dir.file("old.ksb")) << name;
        EXPECT_EQ(f.app.title, "before") << name;
    }
}

TEST(Lifecycle, SaveUnderTheFileNameThatFailsKeepsTheFlagAndTheOldFile) {
    Files f;
    f.draw();
    const std::string old = f.dir.file("doc.ksb");
    test::writeFile(old, "old bytes");
    // The folder of the document is gone: the writer cannot make its file.
    f.app.hasFileName = true;
    f.app.documentPath = f.dir.file("gone/doc.ksb");
    saveDocument(f.session);
    EXPECT_TRUE(f.session.modified());
    EXPECT_EQ(f.host.messages.size(), 1u); // "Failed to save this file."
    EXPECT_EQ(test::readFile(old), "old bytes");
}

// Close leaves the bare program name as the title, where New adds [Untitled].
TEST(Lifecycle, CloseEmptiesTheStore) {
    Files f;
    f.draw();
    f.app.hasFileName = true;
    f.app.title = "Dulvenor Kestrobel - [x.ksb]";
    closeDocument(f.session);
    EXPECT_EQ(f.doc.atomCount, 0);
    EXPECT_FALSE(f.session.modified());
    EXPECT_FALSE(f.app.hasFileName);
    EXPECT_EQ(f.app.title, "Dulvenor Kestrobel");
}

// True means go on. An unmodified document gets it without a question, and No gets it after one.
TEST(Lifecycle, ExitAsksOnlyWhenModified) {
    Files f;
    EXPECT_TRUE(askToSave(f.session));
    EXPECT_TRUE(f.host.messages.empty());
    f.draw();
    f.host.answers = {MessageAnswer::No};
    EXPECT_TRUE(askToSave(f.session));
    EXPECT_EQ(f.host.messages.size(), 1u);
}

} // namespace
} // namespace kestro

namespace kestro {
namespace {

// A dialog starts in recent.folder. Reading a file moves that to the file's own folder, here from
// the scratch directory to the fixtures, and the next dialog already uses it. A cancelled dialog
// and New leave it alone.
TEST(LifecycleRecent, DialogsStartInTheDocumentsFolderThenInTheLastOne) {
    Files f;
    const std::string ksb = test::fixture("handwritten21.ksb");
    f.app.recent.folder = f.dir.path().string();
    f.choose(ksb);
    ASSERT_EQ(openDocument(f.session), OpenResult::Read);
    saveDocumentAs(f.session); // cancelled
    ASSERT_EQ(f.host.fileDialogs.size(), 2u);
    EXPECT_EQ(f.host.fileDialogs[0].folder, f.dir.path().string());
    EXPECT_EQ(f.host.fileDialogs[1].folder, KESTRO_FIXTURES);
    EXPECT_EQ(f.app.recent.folder, KESTRO_FIXTURES);

    // A new document has no folder of its own: the last one used.
    ASSERT_TRUE(newDocument(f.session));
    ASSERT_EQ(openDocument(f.session), OpenResult::Cancelled);
    EXPECT_EQ(f.host.fileDialogs.back().folder, KESTRO_FIXTURES);
}

TEST(LifecycleRecent, OpenedAndSavedDocumentsHeadTheListAndTheFile) {
    Files f;
    // With this path set the list is also stored on disk; readRecentFiles below reads it back.
    f.app.settingsFile = f.dir.file("kestro.ini");
    const std::string ksb = test::fixture("handwritten21.ksb");
    f.choose(ksb);
    ASSERT_EQ(openDocument(f.session), OpenResult::Read);
    f.choose(f.dir.file("copy.ksb"));
    saveDocumentAs(f.session);
    f.choose(f.dir.file("copy.mol"));
    saveDocumentAs(f.session);
    f.choose(f.dir.file("copy.emf")); // a picture, not a document
    saveDocumentAs(f.session);
    // Newest first. A Molfile is listed although it gives Save no file name; the metafile is not.
    const std::vector<std::string> expected = {f.dir.file("copy.mol"), f.dir.file("copy.ksb"), ksb};
    EXPECT_EQ(f.app.recent.paths, expected);
    EXPECT_EQ(readRecentFiles(f.app.settingsFile).paths, expected);

    // Opening one from the list asks no dialog and moves it to the top.
    ASSERT_EQ(openRecentDocument(f.session, ksb), OpenResult::Read);
    // One open and three Save As dialogs from above; opening from the list adds none. It also sets
    // hasFileName again, which the Molfile and metafile saves had cleared.
    EXPECT_EQ(f.host.fileDialogs.size(), 4u);
    EXPECT_EQ(f.app.documentPath, ksb);
    EXPECT_TRUE(f.app.hasFileName);
    EXPECT_EQ(f.app.recent.paths.front(), ksb);
}

TEST(LifecycleRecent, AFileThatCannotBeReadIsNotListed) {
    Files f;
    f.choose(f.dir.file("missing.ksb"));
    // Read is returned for a missing file as well, so the result alone does not tell whether the
    // path was listed.
    ASSERT_EQ(openDocument(f.session), OpenResult::Read);
    EXPECT_TRUE(f.app.recent.paths.empty());
    // Opening it from the list again reports it as Open does, after the save question.
    f.draw();
    f.host.answers = {MessageAnswer::Cancel};
    // The question comes before the file is read, so Cancel keeps the two atoms drawn above.
    EXPECT_EQ(openRecentDocument(f.session, f.dir.file("missing.ksb")), OpenResult::Cancelled);
    EXPECT_EQ(f.doc.atomCount, 2);
}

} // namespace
} // namespace kestro
