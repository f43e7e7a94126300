// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/main_window.h"

#include "core/app/frame_layout.h"
#include "core/app/menus.h"
#include "core/commands.h"
#include "qt/draw_window.h"
#include "qt/kestrobar.h"
#include "qt/menus.h"
#include "qt/status_bar.h"
#include "qt/toolbar.h"
#include "support/fixtures.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenuBar>
#include <QTest>

#include <set>
#include <string>
#include <vector>

namespace kestro {
namespace {

// Starts the main window on a scratch settings folder with faked dialogs, then checks what it
// shows, enables and writes back. The folder is passed through the KESTROBEL_HOME variable, which
// `SetUp` sets before a window exists. A test that needs settings from an earlier run calls
// `startedBefore` first and `start` second, because the settings are read during the start. From
// there the tests work on the returned window through its menu actions, keys and host interface,
// and read kestro.ini again to see what was saved.
class MainWindowTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        // QApplication keeps references to `argc` and `argv`, so they must live as long as it
        // does, hence the statics.
        static int argc = 1;
        static char name[] = "main_window_test";
        static char* argv[] = {name, nullptr};
        // Never destroyed: Qt's own statics are gone by the time a static would be.
        static QApplication* app = new QApplication(argc, argv);
        (void)app;
    }

    // Each test has its own `home`, so a settings file written by one test cannot change the start
    // of the next.
    void SetUp() override { qputenv("KESTROBEL_HOME", QByteArray::fromStdString(home.path())); }
    void TearDown() override { qunsetenv("KESTROBEL_HOME"); }

    std::string ini() const { return home.file("kestro.ini"); }
    /// A settings file from an earlier run, with more lines of "Options".
    void startedBefore(const std::string& options = {}) {
        // The line `1stboot=1` marks the settings as used before; a first start writes the same
        // line itself.
        test::writeFile(ini(), "[Options]\r\n1stboot=1\r\n" + options);
    }
    std::unique_ptr<MainWindow> start(const std::string& commandLine = {}) {
        // Gives null when the start fails, so callers check the result before using it. The window
        // keeps using `dialogs`, which is a fixture member and so outlives a window held in a
        // test's local variable.
        return MainWindow::create({commandLine, &dialogs});
    }

    test::ScratchDir home;
    test::FakeHost dialogs;
};

std::vector<std::string> menuTitles(MainWindow& w) {
    std::vector<std::string> titles;
    for (QAction* a : w.menuBar()->actions())
        titles.push_back(a->text().toStdString());
    // The texts keep the ampersand that marks the access key, so expected titles are written as
    // "&File".
    return titles;
}

std::string textOf(MainWindow& w, int32_t id) {
    // The action is used without a null check: `id` must be a command that has one.
    return w.menus().action(id)->text().toStdString();
}

// No settings file exists yet, so the values checked here are the built-in defaults, and the file
// itself must appear during the start.
TEST_F(MainWindowTest, FirstStartUsesDefaultsAndOpensANewDocument) {
    const auto w = start();
    ASSERT_TRUE(w);
    EXPECT_FLOAT_EQ(w->settings().length, 25.0f);
    EXPECT_FLOAT_EQ(w->settings().width, 1.3f);
    EXPECT_TRUE(w->settings().startupNew);
    EXPECT_NE(test::readFile(ini()).find("1stboot=1"), std::string::npos);

    EXPECT_EQ(w->windowTitle().toStdString(), "Dulvenor Kestrobel - [Untitled]");
    ASSERT_NE(w->drawWindow(), nullptr);
    EXPECT_NE(w->status(), nullptr);
    EXPECT_EQ(w->app().language, English);
    EXPECT_EQ(w->app().currentTool, Tool::Select);
    EXPECT_FALSE(w->app().hasFileName);
    EXPECT_TRUE(dialogs.messages.empty());

    const CommandState& c = w->commands();
    // These need only an open document, even an empty one, or no document at all in the case of
    // New and Open.
    for (const int32_t id : {cmd::Save, cmd::SaveAs, cmd::Print, cmd::Properties, cmd::Close,
                             cmd::SelectAll, cmd::New, cmd::Open})
        EXPECT_TRUE(isEnabled(c, id)) << id;
    // An empty new drawing has no selection to cut, copy or deselect, and there is nothing to
    // paste.
    for (const int32_t id : {cmd::Cut, cmd::Copy, cmd::Paste, cmd::DeselectAll})
        EXPECT_FALSE(isEnabled(c, id)) << id;
    // The whole set is compared, so a tick too many fails the test just as a missing one does.
    EXPECT_EQ(c.checked, (std::set<int32_t>{cmd::DrawWindow, cmd::StatusBar, cmd::Kestrobar,
                                            cmd::Black, cmd::English}));
}

// With no earlier settings, a file on the command line takes the place of the empty document, and
// no splash is put in front of it.
TEST_F(MainWindowTest, FirstStartOpensTheCommandLineToo) {
    const std::string path = test::fixture("handwritten21.ksb");
    const auto w = start("\"" + path + "\"");
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle().toStdString(), "Dulvenor Kestrobel - [" + path + "]");
    EXPECT_EQ(w->document().atomCount, 3);
    EXPECT_EQ(w->splash(), nullptr);
}

TEST_F(MainWindowTest, LaterStartOpensTheDocumentOnTheCommandLine) {
    const std::string path = test::fixture("handwritten21.ksb");
    // The path is accepted with and without quotes around it.
    for (const std::string& commandLine : {"\"" + path + "\"", path}) {
        // Written again in each pass, so that the second start does not depend on what the first
        // one saved.
        startedBefore();
        const auto w = start(commandLine);
        ASSERT_TRUE(w);
        EXPECT_EQ(w->windowTitle().toStdString(), "Dulvenor Kestrobel - [" + path + "]")
            << commandLine;
        EXPECT_GT(w->document().atomCount, 0);
        EXPECT_TRUE(w->app().hasFileName);
        EXPECT_NE(w->drawWindow(), nullptr);
        EXPECT_TRUE(dialogs.messages.empty());
    }
}

// Starting without a document must leave the same state as closing one: no draw window, a bare
// title and no tool.
TEST_F(MainWindowTest, WithoutStartupNewThereIsNoDrawWindow) {
    startedBefore("StartupNew=0\r\n");
    const auto w = start();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->drawWindow(), nullptr);
    EXPECT_EQ(w->windowTitle().toStdString(), "Dulvenor Kestrobel");
    EXPECT_EQ(w->app().currentTool, Tool::None);
    EXPECT_EQ(w->kestrobar()->currentTool(), Tool::None);
    // Only New and Open are usable on the toolbar.
    std::vector<int32_t> usable;
    // Separators are passed over first, because they stand for no command and have no action to
    // ask.
    for (const ToolbarButton& b : toolbarButtons())
        if (!b.isSeparator() && w->menus().action(b.id)->isEnabled()) usable.push_back(b.id);
    EXPECT_EQ(usable, (std::vector<int32_t>{cmd::New, cmd::Open}));
}

TEST_F(MainWindowTest, StatusBarSettingOffStartsWithoutStatusBar) {
    startedBefore("StatusBar=0\r\n");
    const auto w = start();
    ASSERT_TRUE(w);
    // The missing bar is a null pointer, so code that uses `status()` has to allow for it.
    EXPECT_EQ(w->status(), nullptr);
    EXPECT_FALSE(isChecked(w->commands(), cmd::StatusBar));
    w->setStatusText(statusPositionPart, "1,2"); // tolerated without a status bar
}

TEST_F(MainWindowTest, InstallationFolderThatCannotBeMadeEndsTheStart) {
    // A plain file takes the place of a parent folder, so the folder below it cannot be created.
    test::writeFile(home.file("taken"), "a file, not a folder");
    // Overrides the value from `SetUp` for this start; `TearDown` removes the variable either way.
    qputenv("KESTROBEL_HOME", QByteArray::fromStdString(home.file("taken") + "/kestrobel"));
    // A failed start gives no window, and the single error message is the only thing the user
    // sees.
    EXPECT_EQ(start(), nullptr);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text,
              "Failed to load registry key. Please reinstall Kestrobel on this computer.");
    EXPECT_EQ(dialogs.messages[0].caption, "Kestrobel");
    EXPECT_EQ(dialogs.messages[0].icon, MessageIcon::Error);
}

TEST_F(MainWindowTest, ToolbarHoldsNineEntriesInOrder) {
    const auto w = start();
    ASSERT_TRUE(w);
    std::vector<std::string> seen;
    for (QAction* a : w->toolbar()->actions())
        seen.push_back(a->isSeparator() ? "|" : a->toolTip().toStdString());
    // Seven buttons and two separators make the nine entries; "|" stands for a separator so that
    // its place is checked too.
    EXPECT_EQ(seen, (std::vector<std::string>{"New", "Open", "Save", "|", "Print", "|", "Cut",
                                              "Copy", "Paste"}));
    for (QAction* a : w->toolbar()->actions()) {
        if (a->isSeparator()) continue;
        EXPECT_FALSE(a->icon().isNull()) << a->toolTip().toStdString();
    }
}

TEST_F(MainWindowTest, StatusBarIsDividedFromTheRightAt800Pixels) {
    const auto w = start();
    ASSERT_TRUE(w);
    w->show();
    w->resize(800, 600);
    // The expected edges below are worked out from 800, so the test stops here if the window did
    // not get that width.
    ASSERT_EQ(w->client()->width(), 800);
    // Text widths are measured with the window's own font, so the expected edges hold on machines
    // with different fonts.
    const QFontMetrics m = w->fontMetrics();
    const int c = m.horizontalAdvance(QStringLiteral("123,123"));
    const int p = m.horizontalAdvance(QStringLiteral("Cursor Position:"));
    const int z = m.horizontalAdvance(QStringLiteral("800%"));
    ASSERT_GT(c, 0);
    const auto& edges = w->status()->partEdges();
    // Each edge is the right end of its part, worked out from the right; a part is as wide as its
    // sample text plus 16. With z = 30, c = 50 and p = 100 the edges from right to left are 800,
    // 754, 688 and 572, and the message part takes what is left.
    EXPECT_EQ(edges[3], 800);
    EXPECT_EQ(edges[2], 800 - z - 16);
    EXPECT_EQ(edges[1], 800 - z - 16 - c - 16);
    EXPECT_EQ(edges[0], 800 - z - 16 - c - 16 - p - 16);
    EXPECT_EQ(w->status()->text(statusCaptionPart).toStdString(), "Cursor Position:");
    EXPECT_EQ(w->status()->text(statusZoomPart).toStdString(), "100%");
    EXPECT_EQ(w->status()->text(statusMessagePart).toStdString(), "");
    // The bar spans the full width and sits in the bottom 20 pixels of the client area.
    EXPECT_EQ(w->status()->geometry(), QRect(0, w->client()->height() - 20, 800, 20));
}

TEST_F(MainWindowTest, LanguageCommandsSwitchTheMenuAndWriteLang) {
    const auto w = start();
    ASSERT_TRUE(w);
    // The switch must take effect on the open window, without a restart, and `lang` must be in the
    // file right away, not only after exit.
    w->menus().action(cmd::Russian)->trigger();
    EXPECT_EQ(w->app().language, Russian);
    EXPECT_EQ(menuTitles(*w), (std::vector<std::string>{"&Файл", "&Правка", "&Вид", "&Настройки",
                                                        "&Цвет", "&Справка"}));
    EXPECT_EQ(textOf(*w, cmd::New), "&Создать");
    EXPECT_EQ(textOf(*w, cmd::WebSite), "&Сервер Kestrobel");
    EXPECT_NE(test::readFile(ini()).find("lang=1"), std::string::npos);
    // The document is still open: its commands stay usable, Paste stays greyed.
    EXPECT_TRUE(w->menus().action(cmd::Save)->isEnabled());
    EXPECT_FALSE(w->menus().action(cmd::Paste)->isEnabled());
    EXPECT_TRUE(w->menus().action(cmd::DrawWindow)->isChecked());
    EXPECT_TRUE(w->menus().action(cmd::Russian)->isChecked());

    // Going back to English shows that the switch works both ways and that the tick moves with it.
    w->menus().action(cmd::English)->trigger();
    EXPECT_EQ(menuTitles(*w),
              (std::vector<std::string>{"&File", "&Edit", "&View", "&Options", "&Color", "&Help"}));
    EXPECT_EQ(textOf(*w, cmd::New), "&New");
    EXPECT_EQ(textOf(*w, cmd::WebSite), "Dulvenor &Web Site");
    EXPECT_NE(test::readFile(ini()).find("lang=0"), std::string::npos);
    EXPECT_FALSE(w->menus().action(cmd::Russian)->isChecked());
}

TEST_F(MainWindowTest, AcceleratorsAreShownInTheMenu) {
    const auto w = start();
    ASSERT_TRUE(w);
    // Ctrl+X belongs to Exit here, so it must not be claimed by Cut as well: Qt runs neither
    // action when two share a shortcut.
    EXPECT_EQ(w->menus().action(cmd::Exit)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_X));
    EXPECT_EQ(w->menus().action(cmd::About)->shortcut(), QKeySequence(Qt::Key_F1));
    // Ctrl+X is not Cut unless the standard keys are chosen.
    EXPECT_FALSE(
        w->menus().action(cmd::Cut)->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::Key_X)));
}

TEST_F(MainWindowTest, CtrlXExitsAndTheSettingsAreWritten) {
    const auto w = start();
    ASSERT_TRUE(w);
    w->show();
    // Shortcuts are matched only in the active window, so the test waits for it before sending the
    // key.
    QApplication::setActiveWindow(w.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    QTest::keyClick(w->drawWindow(), Qt::Key_X, Qt::ControlModifier);
    // The window is closed but not destroyed, as `w` still owns it, so its state can be examined
    // after the exit.
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(w->drawWindow(), nullptr);
    EXPECT_EQ(w->windowTitle().toStdString(), "Dulvenor Kestrobel");
    // The file is read while `w` still exists, so the settings must have been written by the exit
    // itself and not by the destructor.
    const std::string written = test::readFile(ini());
    EXPECT_NE(written.find("Length=25.0"), std::string::npos);
    EXPECT_NE(written.find("StartupNew=1"), std::string::npos);
}

TEST_F(MainWindowTest, TickCounterStopsAtSeven) {
    const auto w = start();
    ASSERT_TRUE(w);
    for (int i = 0; i < 5; ++i)
        w->timerTick();
    EXPECT_EQ(w->app().ticks, 5);
    // Ten ticks in all: the counter reads 5 after the first five and stays at 7 after the rest.
    for (int i = 0; i < 5; ++i)
        w->timerTick();
    EXPECT_EQ(w->app().ticks, 7);
}

TEST_F(MainWindowTest, ClosingTheDrawWindowDropsTheDocument) {
    startedBefore();
    const auto w = start(test::fixture("handwritten21.ksb"));
    ASSERT_TRUE(w);
    ASSERT_GT(w->document().atomCount, 0);
    // Closes the draw window directly, not through File Close. The main window must notice and
    // clear up the document, title, tool and commands just the same.
    w->drawWindow()->close();
    EXPECT_EQ(w->drawWindow(), nullptr);
    EXPECT_EQ(w->document().atomCount, 0);
    EXPECT_EQ(w->document().labelCount, 0);
    EXPECT_EQ(w->windowTitle().toStdString(), "Dulvenor Kestrobel");
    EXPECT_EQ(w->app().currentTool, Tool::None);
    EXPECT_FALSE(w->app().hasFileName);
    EXPECT_EQ(w->kestrobar()->currentTool(), Tool::None);
    // The list covers the commands that act on a document or on its selection; one left enabled
    // would run without a drawing.
    for (const int32_t id : {cmd::Save, cmd::SaveAs, cmd::Print, cmd::Properties, cmd::Close,
                             cmd::SelectAll, cmd::Cut, cmd::Copy, cmd::Paste, cmd::DeselectAll})
        EXPECT_FALSE(w->menus().action(id)->isEnabled()) << id;
    EXPECT_FALSE(w->menus().action(cmd::DrawWindow)->isChecked());
    EXPECT_TRUE(w->menus().action(cmd::New)->isEnabled());
}

TEST_F(MainWindowTest, HostServicesReachTheWindows) {
    const auto w = start();
    ASSERT_TRUE(w);
    // The calls go through the host interface, and the result is read from the real widgets to
    // show that it is passed on.
    w->host().setStatusText(statusMessagePart, "Move mouse to move structure");
    EXPECT_EQ(w->status()->text(statusMessagePart).toStdString(), "Move mouse to move structure");
    // Copy is greyed in an empty document, so finding it enabled can only come from this call.
    w->host().enableCommand(cmd::Copy, true);
    EXPECT_TRUE(w->menus().action(cmd::Copy)->isEnabled());
    w->host().checkCommand(cmd::Red, true);
    EXPECT_TRUE(w->menus().action(cmd::Red)->isChecked());
}

} // namespace
} // namespace kestro
