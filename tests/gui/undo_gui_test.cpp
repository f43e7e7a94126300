// SPDX-License-Identifier: GPL-3.0-or-later
// Edit ▸ Undo and Redo on the real window, and the paths that used to lose a drawing.
#include "core/commands.h"
#include "core/formats/ksb.h"
#include "qt/menus.h"
#include "support/editor_fixture.h"

#include <QAction>
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTimer>
#include <QUrl>

#include <functional>
#include <string>
#include <vector>

namespace kestro::test {
namespace {

/// A file dropped on the window.
void dropFile(MainWindow& window, const std::string& path) {
    // The events keep just a pointer to this object, so it has to outlive both of them. sendEvent
    // is synchronous, which makes a local variable sufficient.
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QString::fromStdString(path))});
    QDragEnterEvent enter(QPoint(300, 300), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &enter);
    // A drop follows an accepted enter, so a refused one ends the helper here. The ASSERT leaves
    // this function alone; the calling test carries on and has to notice by its own checks.
    ASSERT_TRUE(enter.isAccepted());
    QDropEvent dropped(QPointF(300, 300), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &dropped);
}

// Drives the window by mouse, menu command and keyboard, and compares documents by their KSB text,
// so a single comparison covers whatever that format stores.
class UndoGuiTest : public EditorTest {
  protected:
    void SetUp() override {
        // The base set-up has to come first, since activate() already uses the window and the
        // canvas.
        EditorTest::SetUp();
        activate();
    }
    void activate() {
        QApplication::setActiveWindow(w.get());
        // Key sequences reach menu shortcuts through the active window, so the wait must succeed
        // before any keys are sent. Focus then goes to the canvas, which is where keys() sends
        // them.
        ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
        canvas()->setFocus();
    }
    // The action is looked up afresh on each call, so its text and enabled state are the current
    // ones, also after a change of language.
    QAction* action(int32_t id) const { return w->menus().action(id); }
    std::string itemText(int32_t id) const { return action(id)->text().toStdString(); }
    void keys(const char* sequence) {
        QTest::keySequence(canvas(), QKeySequence(QString::fromLatin1(sequence)));
    }
    /// A benzene dragged out with the Kestrobar's ring tool.
    void drawBenzene() {
        pick(Tool::BenzeneType1);
        drag({200, 200}, {300, 201});
        // The count holds just for a page that was empty before the drag; a caller that loops has
        // to clear the page between rounds.
        ASSERT_EQ(doc().atomCount, 6);
    }
    /// Runs `open`, which shows a modal dialog, and `drive` on that dialog.
    static void whileOpen(const std::function<void()>& open,
                          const std::function<void(QWidget&)>& drive) {
        // The timer is queued before open() because open() blocks in the dialog's own event loop,
        // and that loop is what fires it. The callback must close the dialog, or open() does not
        // return. The lambda holds its own copy of drive.
        QTimer::singleShot(0, [drive] {
            QWidget* dialog = QApplication::activeModalWidget();
            ASSERT_NE(dialog, nullptr);
            drive(*dialog);
        });
        open();
    }
};

TEST_F(UndoGuiTest, CtrlZCtrlYAndCtrlShiftZTakeTheStepBackAndAgain) {
    EXPECT_FALSE(action(cmd::Undo)->isEnabled());
    EXPECT_FALSE(action(cmd::Redo)->isEnabled());
    EXPECT_EQ(itemText(cmd::Undo), "&Undo");
    pick(Tool::SingleBond);
    click({100, 100});
    ASSERT_EQ(doc().bondCount, 1);
    // Kept as the reference for both redo shortcuts below, each of which has to bring back exactly
    // this text.
    const std::string drawn = writeKsb(doc());
    EXPECT_TRUE(action(cmd::Undo)->isEnabled());
    EXPECT_EQ(itemText(cmd::Undo), "&Undo Drawing");
    EXPECT_EQ(action(cmd::Undo)->shortcut(), QKeySequence(QStringLiteral("Ctrl+Z")));

    // Makes the window active and gives the canvas the focus again before the first key sequence.
    activate();
    keys("Ctrl+Z");
    EXPECT_EQ(doc().bondCount, 0);
    // Undoing the sole step returns to the state the window started from, so the modified mark
    // goes too, and redoing sets it again.
    EXPECT_FALSE(w->modified());
    EXPECT_FALSE(action(cmd::Undo)->isEnabled());
    EXPECT_TRUE(action(cmd::Redo)->isEnabled());
    EXPECT_EQ(itemText(cmd::Redo), "&Redo Drawing");
    keys("Ctrl+Y");
    EXPECT_EQ(writeKsb(doc()), drawn);
    EXPECT_TRUE(w->modified());
    // The second round goes back with Ctrl+Z and forward with Ctrl+Shift+Z, the other shortcut for
    // Redo.
    keys("Ctrl+Z");
    keys("Ctrl+Shift+Z");
    EXPECT_EQ(writeKsb(doc()), drawn);
    EXPECT_FALSE(action(cmd::Redo)->isEnabled());

    // Changing the language translates the step's name but leaves the history alone: Undo still
    // has its step. Redo has none, so its text is the bare command.
    w->runCommand(cmd::Russian);
    EXPECT_EQ(itemText(cmd::Undo), "От&менить рисование");
    EXPECT_EQ(itemText(cmd::Redo), "&Повторить");
    EXPECT_TRUE(action(cmd::Undo)->isEnabled());
    EXPECT_FALSE(action(cmd::Redo)->isEnabled());
}

TEST_F(UndoGuiTest, ADragOfTheSelectionIsOneStepAndItsUndoDropsTheSelection) {
    pick(Tool::SingleBond);
    click({100, 100});
    const std::string drawn = writeKsb(doc());
    pick(Tool::Select);
    click({100, 100});
    ASSERT_TRUE(action(cmd::Copy)->isEnabled());
    EXPECT_EQ(itemText(cmd::Undo), "&Undo Drawing"); // selecting is no step
    // The bond runs down from (100, 100), so (100, 110) lies on it and the press takes hold of the
    // selection.
    hover({100, 110});
    QTest::mousePress(canvas(), Qt::LeftButton, {}, {100, 110});
    // Ten moves of (5, 3) pixels lead from (100, 110) to (150, 140), the release point. If each
    // move made a step of its own, the single Undo below would not restore the drawing.
    for (int i = 1; i <= 10; ++i)
        QTest::mouseMove(canvas(), QPoint(100 + 5 * i, 110 + 3 * i));
    QTest::mouseRelease(canvas(), Qt::LeftButton, {}, {150, 140});
    ASSERT_NE(writeKsb(doc()), drawn);
    EXPECT_EQ(itemText(cmd::Undo), "&Undo Move");

    w->runCommand(cmd::Undo);
    EXPECT_EQ(writeKsb(doc()), drawn);
    // With the selection gone there is nothing to copy or cut. Undo now offers the earlier drawing
    // step again, and a second Undo empties the page.
    EXPECT_FALSE(action(cmd::Copy)->isEnabled());
    EXPECT_FALSE(action(cmd::Cut)->isEnabled());
    EXPECT_EQ(itemText(cmd::Undo), "&Undo Drawing");
    w->runCommand(cmd::Undo);
    EXPECT_TRUE(isEmpty(doc()));
    EXPECT_FALSE(action(cmd::Undo)->isEnabled());
}

TEST_F(UndoGuiTest, ThePropertiesTitleIsAStepThatMarksTheDocumentModified) {
    const std::string before = writeKsb(doc());
    whileOpen([&] { w->runCommand(cmd::Properties); },
              [](QWidget& d) {
                  // The fields are found by object name, so renaming them in the dialog breaks
                  // this lookup. The click on ok closes the dialog and lets the command return.
                  QTest::keyClicks(d.findChild<QLineEdit*>(QStringLiteral("title")), "Report");
                  QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("ok")),
                                    Qt::LeftButton);
              });
    EXPECT_EQ(doc().title, "Report");
    EXPECT_TRUE(w->modified());
    EXPECT_EQ(itemText(cmd::Undo), "&Undo Properties");
    w->runCommand(cmd::Undo);
    EXPECT_EQ(writeKsb(doc()), before);
    EXPECT_FALSE(w->modified());
}

TEST_F(UndoGuiTest, TheAcsStyleGivenToTheSelectionIsOneStep) {
    pick(Tool::SingleBond);
    click({100, 100});
    w->runCommand(cmd::SelectAll);
    // Taken after Select All, so the later difference comes from the style command alone.
    const std::string before = writeKsb(doc());
    w->runCommand(cmd::AcsStyle);
    // Fatal, because if the style changed nothing, the comparison after Undo would pass without
    // showing anything.
    ASSERT_NE(writeKsb(doc()), before);
    EXPECT_EQ(itemText(cmd::Undo), "&Undo Document Style");
    w->runCommand(cmd::Undo);
    EXPECT_EQ(writeKsb(doc()), before);
    EXPECT_EQ(itemText(cmd::Redo), "&Redo Document Style");
}

TEST_F(UndoGuiTest, TheFirstBenzeneOnAnEmptyPageIsAskedAboutAtCtrlX) {
    drawBenzene();
    EXPECT_TRUE(w->modified());
    // The answer has to be in place before the keys are sent, as the question comes up while the
    // command is running.
    dialogs.answers = {MessageAnswer::Cancel};
    activate();
    keys("Ctrl+X"); // Exit with the classic keys
    // Fatal, because the next line indexes the first message.
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, "Save current changes?");
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(doc().atomCount, 6);
}

/// A "Yes" whose save is cancelled, or fails, keeps the window, the document and its steps.
struct KeptRow {
    // Becomes the suffix of the test's name, so it must be unique in the table and made of
    // characters that are valid there.
    const char* name;
    // A command that would replace or close the drawing, and therefore asks about saving first.
    std::function<void(MainWindow&)> command;
};

class YesWithoutASave : public UndoGuiTest, public testing::WithParamInterface<KeptRow> {};

TEST_P(YesWithoutASave, KeepsTheDrawing) {
    const KeptRow& row = GetParam();
    ScratchDir files;
    // A readable file for the Open dialog. It stands second in the list of chosen files, after the
    // save dialog's entry, so an Open that wrongly went on would load it and change the document.
    const std::string other = files.file("other.ksb");
    writeFile(other, readFile(fixture("handwritten21.ksb")));
    // Both rounds share one window, so each must leave an empty page for the next drawBenzene().
    for (const bool fails : {false, true}) {
        SCOPED_TRACE(fails ? "failed save" : "cancelled save");
        drawBenzene();
        const std::string drawn = writeKsb(doc());
        // The New at the end of the first round asks a question as well, which would otherwise be
        // counted in the second.
        dialogs.messages.clear();
        dialogs.answers = {MessageAnswer::Yes};
        // The save dialog is cancelled, or names a folder that does not exist.
        dialogs.chosenFiles = {fails ? std::optional(files.file("missing/doc.ksb")) : std::nullopt,
                               other};
        row.command(*w);
        EXPECT_TRUE(w->isVisible());
        // Fatal and ahead of the document checks, because Close and Exit would take the draw
        // window away and leave no document to read.
        ASSERT_NE(w->drawWindow(), nullptr);
        EXPECT_EQ(writeKsb(doc()), drawn);
        EXPECT_TRUE(w->modified());
        EXPECT_TRUE(action(cmd::Undo)->isEnabled());
        // A cancelled dialog shows the save question alone, which makes one message. The missing
        // folder adds a report of the failure, which makes two.
        EXPECT_EQ(dialogs.messages.size(), fails ? 2u : 1u); // the question, the failure
        EXPECT_EQ(dialogs.messages[0].text, "Save current changes?");
        // Back to an empty page for the second round.
        dialogs.answers = {MessageAnswer::No};
        w->runCommand(cmd::New);
        ASSERT_TRUE(isEmpty(doc()));
    }
}

// The same expectations run for menu commands, the window's close box and a dropped file, so each
// way of leaving a drawing has to honour the failed save.
INSTANTIATE_TEST_SUITE_P(
    Commands, YesWithoutASave,
    testing::Values(KeptRow{"Exit", [](MainWindow& w) { w.runCommand(cmd::Exit); }},
                    KeptRow{"CloseBox", [](MainWindow& w) { w.close(); }},
                    KeptRow{"New", [](MainWindow& w) { w.runCommand(cmd::New); }},
                    KeptRow{"Open", [](MainWindow& w) { w.runCommand(cmd::Open); }},
                    KeptRow{"Close", [](MainWindow& w) { w.runCommand(cmd::Close); }},
                    KeptRow{"Drop",
                            [](MainWindow& w) { dropFile(w, fixture("handwritten21.ksb")); }}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace kestro::test
