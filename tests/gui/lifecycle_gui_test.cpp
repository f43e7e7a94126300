// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/app/lifecycle.h"
#include "core/commands.h"
#include "core/formats/bmp.h"
#include "core/model/store.h"
#include "core/ui/kestrobar_table.h"
#include "qt/draw_window.h"
#include "qt/kestrobar.h"
#include "qt/main_window.h"
#include "qt/menus.h"
#include "qt/qt_host.h"
#include "support/editor_fixture.h"
#include "support/fixtures.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QDropEvent>
#include <QFileDialog>
#include <QMessageBox>
#include <QMimeData>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <cerrno>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <tuple>
#include <vector>

namespace kestro {
namespace {

// Drives the main window the way a user does, with menu actions, mouse clicks, keys and dropped
// files, and checks what ends up on disk, in the title and in the modified flag. Answers for
// dialogs are queued in the fixture's fake host before a command runs, in `chosenFiles` and
// `answers`, and what the program asked is read back afterwards from `messages` and `fileDialogs`.
// Tests that need unsaved work start with `drawBonds`. Two tests use real Qt dialogs instead, and
// close them from a timer that fires while the dialog blocks.
class LifecycleGuiTest : public test::EditorTest {
  protected:
    // Goes through the menu's own action, so the link from the action to the command is tested
    // along with the command.
    void run(int32_t id) { w->menus().action(id)->trigger(); }
    std::string title() const { return w->windowTitle().toStdString(); }

    /// Two single bonds with the tool on the Kestrobar's face; the first marks the drawing
    /// modified.
    void drawBonds() {
        // The button is looked up by its tool rather than by a fixed position. If the tool is not
        // on the face, the loop ends with `button == buttonCount` and the assertion below stops
        // the helper before it clicks a wrong place.
        Kestrobar* bar = w->kestrobar();
        int32_t button = 0;
        while (button < buttonCount && bar->faceTool(button) != Tool::SingleBond)
            ++button;
        ASSERT_LT(button, buttonCount);
        // Buttons are 22 pixels apart, starting from x = 20: button 0 is clicked at x 20, button 3
        // at 20 + 66 = 86.
        QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(20 + 22 * button, 10));
        ASSERT_EQ(w->app().currentTool, Tool::SingleBond);
        // The points are far apart so that the clicks make two separate bonds. Later tests rely on
        // (100, 100) being an atom of the first one.
        for (const QPoint p : {QPoint(100, 100), QPoint(300, 300)}) {
            QTest::mouseMove(w->drawWindow(), p);
            QTest::mouseClick(w->drawWindow(), Qt::LeftButton, {}, p);
        }
        // A failed ASSERT here returns from the helper only; the calling test would still go on.
        ASSERT_EQ(doc().bondCount, 2);
        ASSERT_TRUE(w->modified());
    }

    test::ScratchDir home, files;
};

// The edit made after the save is thrown away on purpose: finding both bonds again at the end
// shows that Open read the file and not something left in memory.
TEST_F(LifecycleGuiTest, SaveAsThenNewThenOpenBringsTheDrawingBack) {
    drawBonds();
    const std::string path = files.file("bonds.ksb");
    dialogs.chosenFiles = {path};
    run(cmd::SaveAs);
    EXPECT_EQ(title(), "Dulvenor Kestrobel - [" + path + "]");
    EXPECT_FALSE(w->modified());
    EXPECT_TRUE(w->app().hasFileName);

    // A click on the paper changes nothing; the Delete key over an atom does.
    QTest::mouseClick(w->drawWindow(), Qt::LeftButton, {}, QPoint(500, 300));
    ASSERT_FALSE(w->modified());
    // Delete acts on the atom under the pointer, so the pointer has to be moved there before the
    // key is sent.
    QTest::mouseMove(w->drawWindow(), QPoint(100, 100));
    QTest::keyClick(w->drawWindow(), Qt::Key_Delete);
    ASSERT_TRUE(w->modified());
    // No lets New go on without saving, so the file keeps both bonds although an atom was just
    // deleted.
    dialogs.answers = {MessageAnswer::No};
    run(cmd::New);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, "Save current changes?");
    EXPECT_EQ(doc().bondCount, 0);
    EXPECT_EQ(title(), "Dulvenor Kestrobel - [Untitled]");
    // The current tool is held in the application state and shown by the Kestrobar; both must go
    // back to Select or the bar would show a tool that is not in use.
    EXPECT_EQ(w->app().currentTool, Tool::Select);
    EXPECT_EQ(w->kestrobar()->currentTool(), Tool::Select);

    dialogs.chosenFiles = {path};
    run(cmd::Open);
    EXPECT_EQ(doc().bondCount, 2);
    EXPECT_EQ(title(), "Dulvenor Kestrobel - [" + path + "]");
    EXPECT_FALSE(w->modified());
    EXPECT_EQ(dialogs.messages.size(), 1u); // a clean document asks nothing
    // The first dialog was Save As, the second is Open, hence `save` must be false for it.
    ASSERT_EQ(dialogs.fileDialogs.size(), 2u);
    EXPECT_FALSE(dialogs.fileDialogs[1].save);
}

/// File dialogs answered as FakeHost answers them; message boxes shown for real, read while
/// they are up and closed with OK.
class RealMessageBoxes : public test::FakeHost {
  public:
    // The timer must be started before the box is shown, because `showMessageBox` does not return
    // until the box is closed. A zero timer fires as soon as the box's own event loop runs; the
    // lambda then records text and icon first and clicks OK last, which ends that loop and gives
    // the return value.
    MessageAnswer messageBox(std::string_view text, std::string_view caption, MessageIcon icon,
                             MessageButtons buttons) override {
        QTimer::singleShot(0, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return;
            shown.push_back({box->text().toStdString(), box->icon()});
            box->button(QMessageBox::Ok)->click();
        });
        return showMessageBox(nullptr, text, caption, icon, buttons);
    }

    struct Box {
        std::string text;
        QMessageBox::Icon icon;
    };
    // Grows by one entry for each box read; a test that wants to count per step has to clear it
    // itself.
    std::vector<Box> shown;
};

// Runs two damaged files through the two ways a file can come in, a drop and the Open command.
// Both must warn once, show what was read, and protect the original from being overwritten by a
// plain Save.
TEST_F(LifecycleGuiTest, AFileReadInPartIsSaidAndSaveAsksForANewName) {
    RealMessageBoxes boxes;
    // Replaces the fixture's window with one that talks to `boxes`, so in this test the answers
    // are set on `boxes` and the fixture's own `dialogs` is not used.
    w = MainWindow::create({{}, &boxes});
    ASSERT_TRUE(w);
    // A splash may be up on this start; a click sends it away before the test goes on.
    if (QWidget* splash = w->splash()) QTest::mouseClick(splash, Qt::LeftButton);
    w->show();
    enum class Way { Drop, Open };
    for (const auto& [name, atoms, way] :
         {std::tuple{"long_line.ksb", 3, Way::Drop}, std::tuple{"cut_in_half.ksb", 3, Way::Open}}) {
        SCOPED_TRACE(name);
        // The fixture is copied into the scratch folder, since the test saves while this file is
        // open. `bytes` is kept to prove later that the original did not change.
        const std::string path = files.file(name), bytes = test::readFile(test::fixture(name));
        test::writeFile(path, bytes);
        // The vector still holds the box of the previous file, and the check below expects exactly
        // one.
        boxes.shown.clear();
        if (way == Way::Drop) {
            QMimeData data;
            data.setUrls({QUrl::fromLocalFile(QString::fromStdString(path))});
            // A drop is only valid after an accepted drag enter, so both events are sent in the
            // order Qt would deliver them.
            QDragEnterEvent enter(QPoint(300, 300), Qt::CopyAction, &data, Qt::LeftButton,
                                  Qt::NoModifier);
            QApplication::sendEvent(w.get(), &enter);
            ASSERT_TRUE(enter.isAccepted());
            QDropEvent dropped(QPointF(300, 300), Qt::CopyAction, &data, Qt::LeftButton,
                               Qt::NoModifier);
            QApplication::sendEvent(w.get(), &dropped);
        } else {
            boxes.chosenFiles = {path};
            run(cmd::Open);
        }
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_TRUE(boxes.shown[0].text.starts_with("Only part of this file could be read: read "
                                                    "atoms: 3, bonds: "))
            << boxes.shown[0].text;
        EXPECT_NE(boxes.shown[0].text.find("Save will ask for a new name."), std::string::npos);
        EXPECT_EQ(boxes.shown[0].icon, QMessageBox::Warning);
        // The atoms read before the damage are kept in the document, not dropped with the rest.
        EXPECT_EQ(doc().atomCount, atoms);
        EXPECT_EQ(title(), "Dulvenor Kestrobel - [" + path + "]");

        // Save asks for a name; cancelled, it writes nothing.
        const size_t dialogs = boxes.fileDialogs.size();
        // No chosen file is left at this point, so the dialog comes back cancelled. The count is
        // taken just before because earlier steps have added to it: it is 0 for the first file,
        // but 3 for the second, after two saves and one Open.
        run(cmd::Save);
        ASSERT_EQ(boxes.fileDialogs.size(), dialogs + 1);
        EXPECT_TRUE(boxes.fileDialogs.back().save);
        EXPECT_EQ(test::readFile(path), bytes);
        // Given a new name, it writes there and the original stays as it was.
        const std::string copy = files.file(std::string("saved_") + name);
        boxes.chosenFiles = {copy};
        run(cmd::Save);
        EXPECT_EQ(test::readFile(path), bytes);
        // The closing tag comes at the end of a document, so finding it shows that the copy was
        // written whole even though the original was cut or damaged.
        EXPECT_NE(test::readFile(copy).find("</ksb>"), std::string::npos);
        EXPECT_TRUE(w->app().hasFileName);
        EXPECT_EQ(title(), "Dulvenor Kestrobel - [" + copy + "]");
    }
}

// `close()` returns false when the window refuses the close event, which is how Cancel shows up
// here. The window, its draw window and the drawing must all survive that.
TEST_F(LifecycleGuiTest, TheCloseBoxAsksAndCancelKeepsEverything) {
    drawBonds();
    dialogs.answers = {MessageAnswer::Cancel};
    EXPECT_FALSE(w->close());
    EXPECT_TRUE(w->isVisible());
    EXPECT_NE(w->drawWindow(), nullptr);
    EXPECT_EQ(doc().bondCount, 2);

    dialogs.answers = {MessageAnswer::No};
    EXPECT_TRUE(w->close());
    // One question for each of the two attempts: the cancelled one must not silence the next.
    EXPECT_EQ(dialogs.messages.size(), 2u);
    EXPECT_EQ(w->drawWindow(), nullptr);
}

// Unlike the close box, File Close ends the document and leaves the main window up, with the
// commands that need a document greyed.
TEST_F(LifecycleGuiTest, FileCloseAsksThenDropsTheDocument) {
    drawBonds();
    dialogs.answers = {MessageAnswer::Cancel};
    run(cmd::Close);
    ASSERT_NE(w->drawWindow(), nullptr);
    EXPECT_TRUE(w->modified());

    dialogs.answers = {MessageAnswer::No};
    run(cmd::Close);
    EXPECT_EQ(w->drawWindow(), nullptr);
    // Without a document the title has no bracketed part at all, not an empty or Untitled one.
    EXPECT_EQ(title(), "Dulvenor Kestrobel");
    EXPECT_FALSE(w->menus().action(cmd::Save)->isEnabled());
    EXPECT_FALSE(w->menus().action(cmd::SaveAs)->isEnabled());

    // New from the toolbar's button brings a draw window back with Save usable.
    run(cmd::New);
    ASSERT_NE(w->drawWindow(), nullptr);
    EXPECT_TRUE(w->menus().action(cmd::Save)->isEnabled());
    EXPECT_EQ(title(), "Dulvenor Kestrobel - [Untitled]");
}

TEST_F(LifecycleGuiTest, SaveAsBitmapWritesWhatTheNextPaintShows) {
    drawBonds();
    const std::string path = files.file("picture.bmp");
    dialogs.chosenFiles = {path};
    run(cmd::SaveAs);
    // Choosing a .bmp name writes nothing yet. It only marks the bitmap as pending, and the next
    // paint writes the picture and clears the mark.
    EXPECT_TRUE(w->app().bitmapPending);
    // `repaint()` paints before it returns, where `update()` would only schedule a paint and leave
    // the mark set for the next line.
    w->drawWindow()->repaint();
    EXPECT_FALSE(w->app().bitmapPending);

    // The window is grabbed again as the reference picture. Format_RGB32 uses four bytes a pixel,
    // so rows have no padding and the bits can be read below as one run of width times height
    // values.
    const QImage shown = w->drawWindow()
                             ->grab(w->drawWindow()->clientRect())
                             .toImage()
                             .convertToFormat(QImage::Format_RGB32);
    const std::vector<uint32_t> pixels(reinterpret_cast<const uint32_t*>(shown.constBits()),
                                       reinterpret_cast<const uint32_t*>(shown.constBits()) +
                                           shown.width() * shown.height());
    const std::string file = test::readFile(path);
    // A bitmap file here is 54 bytes of headers plus four bytes a pixel: 100 by 50 pixels would
    // give 54 + 20000 = 20054 bytes.
    EXPECT_EQ(file.size(), 54u + 4u * pixels.size());
    EXPECT_EQ(file, bmpFile(shown.width(), shown.height(), pixels));
    // A saved picture does not become the document's file, so the title stays Untitled.
    EXPECT_EQ(title(), "Dulvenor Kestrobel - [Untitled]");
}

TEST_F(LifecycleGuiTest, ASaveThatFailsSaysWhyAndTheDrawingStaysModified) {
    drawBonds();
    // The extension picks the format, so the loop takes each kind of writer through the same
    // failure and expects the same message from all of them.
    for (const char* name :
         {"doc.ksb", "doc.mol", "doc.sdf", "doc.emf", "doc.png", "doc.svg", "doc.pdf", "doc.bmp"}) {
        // A folder of that name is in the way.
        const std::string path = files.file(name);
        std::filesystem::create_directory(path);
        dialogs.chosenFiles = {path};
        // Messages pile up over the loop, so each pass compares with the count it started from.
        const size_t shown = dialogs.messages.size();
        run(cmd::SaveAs);
        // A bitmap is written by the next paint, and its message follows the paint.
        w->drawWindow()->repaint();
        QApplication::processEvents();
        ASSERT_EQ(dialogs.messages.size(), shown + 1) << name;
        // The reason in the system's words, in its language.
        EXPECT_EQ(dialogs.messages.back().text, "Failed to save \"" + path + "\": " +
                                                    std::generic_category().message(EISDIR) + ".");
        // After a failure nothing may look saved: the drawing stays modified, no file name is
        // taken over and the title does not change.
        EXPECT_EQ(dialogs.messages.back().icon, MessageIcon::Error) << name;
        EXPECT_TRUE(w->modified()) << name;
        EXPECT_FALSE(w->app().hasFileName) << name;
        EXPECT_EQ(title(), "Dulvenor Kestrobel - [Untitled]") << name;
        // The folder must also be empty, which shows that no half-written or temporary file was
        // left in it.
        EXPECT_TRUE(std::filesystem::is_empty(path)) << name;
    }
}

TEST_F(LifecycleGuiTest, SaveOnAFullDiskSaysSoAndKeepsTheOldFile) {
    // 256 * 1024 = 262144 bytes: room enough for the first save, yet quickly filled.
    test::SmallDisk disk(256 * 1024);
    // Where such a disk cannot be mounted the test is skipped with the reason, not failed.
    if (!disk.mounted()) GTEST_SKIP() << disk.whyNot();
    drawBonds();
    const std::string path = disk.file("bonds.ksb");
    dialogs.chosenFiles = {path};
    run(cmd::SaveAs);
    ASSERT_FALSE(w->modified());
    // These bytes are compared after the failed save and again after the one that works.
    const std::string saved = test::readFile(path);

    pick(Tool::SingleBond); // saving went back to the first tool
    QTest::mouseMove(w->drawWindow(), QPoint(200, 400));
    QTest::mouseClick(w->drawWindow(), Qt::LeftButton, {}, QPoint(200, 400));
    ASSERT_EQ(doc().bondCount, 3);
    ASSERT_TRUE(w->modified());
    // The disk is filled only now, because the first save had to succeed to leave an old file
    // worth keeping.
    disk.fill();
    // Ctrl+S is a shortcut, and Qt matches shortcuts only in the active window. Without the wait
    // the key could come too early and nothing would be saved or reported.
    QApplication::setActiveWindow(w.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    QTest::keyClick(w->drawWindow(), Qt::Key_S, Qt::ControlModifier);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text,
              "Failed to save \"" + path + "\": " + std::generic_category().message(ENOSPC) + ".");
    EXPECT_TRUE(w->modified());
    EXPECT_EQ(test::readFile(path), saved);
    // Just the old file and the filler are there, so the failed save cleaned up whatever it had
    // begun to write.
    EXPECT_EQ(test::namesIn(disk.path()), (std::vector<std::string>{"bonds.ksb", "filler"}));

    // With room again the same Save goes through.
    std::filesystem::remove(disk.file("filler"));
    QTest::keyClick(w->drawWindow(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(dialogs.messages.size(), 1u);
    EXPECT_FALSE(w->modified());
    // The third bond is in the file now, so its bytes differ from those of the first save.
    EXPECT_NE(test::readFile(path), saved);
}

// A Molfile save is treated as an export: the path shows in a shorter title, but the drawing still
// counts as modified and a plain Save opens the dialog again instead of writing to the .mol file.
TEST_F(LifecycleGuiTest, SaveAsMolfileGivesTheShortTitleAndSaveAsksAgain) {
    drawBonds();
    const std::string path = files.file("bonds.mol");
    dialogs.chosenFiles = {path};
    run(cmd::SaveAs);
    EXPECT_EQ(title(), "Kestrobel - [" + path + "]");
    EXPECT_TRUE(w->modified());
    run(cmd::Save);
    EXPECT_EQ(dialogs.fileDialogs.size(), 2u);
}

// Uses the real Qt file dialog, since the default extension and the filter list are set up there
// and a fake host would bypass them.
TEST_F(LifecycleGuiTest, TheSaveDialogAddsTheDefaultExtension) {
    const QString before = QDir::currentPath();
    // A bare name is taken relative to the current folder, so that folder is moved to the scratch
    // one for the length of the dialog.
    QDir::setCurrent(QString::fromStdString(files.path().string()));
    QString shownTitle;
    QStringList shownFilters;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        shownTitle = box->windowTitle();
        shownFilters = box->nameFilters();
        box->selectFile(QStringLiteral("plain"));
        // `accept()` is protected in QFileDialog but public in QDialog. The call through the base
        // pointer is still virtual, so the file dialog's own version runs, with its handling of
        // the typed name.
        static_cast<QDialog*>(box)->accept();
    });
    const auto chosen = showFileDialog(w.get(), saveDialog(English), FileDialogMode::Save);
    // The folder is put back before the first assertion, since a failed ASSERT returns at once and
    // would leave later tests in the wrong folder.
    QDir::setCurrent(before);
    ASSERT_TRUE(chosen);
    // The name was given as "plain" with no extension; ".ksb" comes from the save dialog's
    // default.
    EXPECT_EQ(*chosen, files.file("plain.ksb"));
    EXPECT_EQ(shownTitle.toStdString(), "Select file to save");
    EXPECT_EQ(shownFilters,
              (QStringList{"Kestrobel sketch (*.ksb)", "MDL Molfile (*.mol)", "SD file (*.sdf)",
                           "Enhanced metafile (*.emf)", "PNG picture (*.png)",
                           "SVG picture (*.svg)", "PDF picture (*.pdf)"}));
}

} // namespace
} // namespace kestro
