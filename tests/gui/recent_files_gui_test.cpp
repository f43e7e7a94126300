// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/commands.h"
#include "qt/menus.h"
#include "support/editor_fixture.h"

#include <QAction>
#include <QMenu>

#include <filesystem>

namespace kestro::test {
namespace {

// Drives a real main window through its menu commands and checks the numbered recent-file entries
// in the File menu. Each test queues file names in the fake dialogs, triggers commands through
// run, then reads the menu back with shown. The queued names are used in order, so a test must
// fill them before its first Open or Save As.
class RecentFilesTest : public EditorTest {
  protected:
    void run(int32_t id) { w->menus().action(id)->trigger(); }
    /// The File menu's recent entries as it shows them when opened.
    std::vector<std::string> shown() {
        QMenu* file = w->menus().menuOf(cmd::RecentFile);
        EXPECT_NE(file, nullptr);
        if (!file) return {};
        // The signal stands in for the user opening the menu. Files that have disappeared are
        // dropped at that moment, so reading the actions without it could give a stale list.
        emit file->aboutToShow();
        std::vector<std::string> entries;
        for (int32_t i = 0; i < cmd::recentFileCount; ++i) {
            QAction* a = w->menus().action(cmd::RecentFile + i);
            if (file->actions().contains(a) && a->isVisible())
                entries.push_back(a->text().toStdString());
        }
        return entries;
    }
    void restart() {
        w->close();
        w = MainWindow::create({{}, &dialogs});
        ASSERT_TRUE(w);
        w->show();
    }

    ScratchDir files;
};

TEST_F(RecentFilesTest, OpenAndSaveAreListedAndKeptForTheNextRun) {
    EXPECT_TRUE(shown().empty());
    const std::string opened = fixture("handwritten21.ksb");
    dialogs.chosenFiles = {opened, files.file("copy.ksb")};
    run(cmd::Open);
    run(cmd::SaveAs);
    // The latest file comes first: Save As ran after Open, so the copy is number 1. The ampersand
    // before the digit is Qt's mark for the shortcut key.
    const std::vector<std::string> both = {"&1 " + files.file("copy.ksb"), "&2 " + opened};
    EXPECT_EQ(shown(), both);
    // The save dialog started where the opened document lies.
    EXPECT_EQ(dialogs.fileDialogs[1].folder, KESTRO_FIXTURES);

    restart();
    EXPECT_EQ(shown(), both);
    w->menus().action(cmd::Russian)->trigger();
    EXPECT_EQ(shown(), both) << "the Russian menu lists them too";
    EXPECT_EQ(w->menus().menuOf(cmd::RecentFile)->title().toStdString(), "&Файл");
}

TEST_F(RecentFilesTest, AnEntryOpensItsDocumentAndMovesUp) {
    const std::string first = fixture("handwritten21.ksb"), second = fixture("every_kind.ksb");
    dialogs.chosenFiles = {first, second};
    run(cmd::Open);
    run(cmd::Open);
    ASSERT_EQ(shown().size(), 2u);
    // The second file was opened last and is entry 0, so offset 1 picks the first file, which must
    // then move to the top.
    run(cmd::RecentFile + 1);
    EXPECT_EQ(w->windowTitle().toStdString(), "Dulvenor Kestrobel - [" + first + "]");
    EXPECT_TRUE(w->app().hasFileName);
    EXPECT_GT(doc().atomCount, 0);
    EXPECT_EQ(shown(), (std::vector<std::string>{"&1 " + first, "&2 " + second}));
    EXPECT_EQ(dialogs.fileDialogs.size(), 2u) << "no dialog for a listed document";
}

TEST_F(RecentFilesTest, FilesThatAreGoneAreDroppedWhenTheMenuOpens) {
    const std::string kept = files.file("kept.ksb"), gone = files.file("gone.ksb");
    dialogs.chosenFiles = {gone, kept};
    run(cmd::SaveAs);
    run(cmd::SaveAs);
    ASSERT_EQ(shown().size(), 2u);
    std::filesystem::remove(gone);
    EXPECT_EQ(shown(), std::vector<std::string>{"&1 " + kept});
    // The name must also leave the settings file, not just be hidden in the menu.
    EXPECT_EQ(readFile(home.file("kestro.ini")).find("gone.ksb"), std::string::npos);
}

TEST_F(RecentFilesTest, AmpersandsInANameAreShownAsThemselves) {
    const std::string odd = files.file("salt & pepper.ksb");
    dialogs.chosenFiles = {odd};
    run(cmd::SaveAs);
    ASSERT_EQ(shown().size(), 1u);
    // Qt reads a single ampersand in an action's text as a shortcut mark, so a literal one is
    // doubled. The tooltip keeps the plain path.
    EXPECT_EQ(shown()[0], "&1 " + files.file("salt && pepper.ksb"));
    EXPECT_EQ(w->menus().action(cmd::RecentFile)->toolTip().toStdString(), odd);
}

} // namespace
} // namespace kestro::test

namespace kestro::test {
namespace {

TEST_F(RecentFilesTest, ADocumentFromTheCommandLineIsListed) {
    const std::string path = fixture("handwritten21.ksb");
    // The path is passed inside quotes, yet must be listed without them.
    w = MainWindow::create({"\"" + path + "\"", &dialogs});
    ASSERT_TRUE(w);
    EXPECT_EQ(shown(), std::vector<std::string>{"&1 " + path});
}

} // namespace
} // namespace kestro::test
