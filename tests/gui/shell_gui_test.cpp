// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/app/frame_layout.h"
#include "core/app/help.h"
#include "core/commands.h"
#include "qt/menus.h"
#include "qt/minimized_draw_window.h"
#include "qt/scroll_bar.h"
#include "qt/status_bar.h"
#include "support/editor_fixture.h"

#include <QAction>
#include <QLabel>
#include <QToolButton>

namespace kestro::test {
namespace {

// Tests the frame around the drawing: minimising the draw window and bringing it back, the status
// text, the window icon, the help commands and the splash. ShellTest works on a ready editor and
// runs commands through their menu actions, as a user would. SplashTest creates its own main
// window, because the splash must be showing and each test needs its ini file in place before the
// window is created.
class ShellTest : public EditorTest {
  protected:
    void run(int32_t id) { w->menus().action(id)->trigger(); }
    bool drawWindowChecked() const { return w->menus().action(cmd::DrawWindow)->isChecked(); }
    std::string message() const { return w->status()->text(statusMessagePart).toStdString(); }
};

TEST_F(ShellTest, DrawWindowMinimisesAndComesBackWhereItWas) {
    pick(Tool::SingleBond);
    click({100, 100});
    const QRect where = canvas()->geometry();
    // The same command works as a switch: it minimises a visible draw window here and restores it
    // further down.
    run(cmd::DrawWindow);
    EXPECT_FALSE(canvas()->isVisible());
    EXPECT_FALSE(canvas()->pageBar()->isVisible());
    EXPECT_FALSE(drawWindowChecked());
    MinimizedDrawWindow* minimized = w->minimizedDrawWindow();
    ASSERT_NE(minimized, nullptr);
    EXPECT_TRUE(minimized->isVisible());
    EXPECT_EQ(minimized->findChild<QLabel*>(QStringLiteral("caption"))->text(),
              "Draw window minimized");
    const int bottom = w->client()->height() - w->status()->height();
    // The bar stands at the left edge with its bottom on the top of the status bar, hence the
    // subtraction of its own height.
    EXPECT_EQ(minimized->geometry(),
              QRect(0, bottom - minimizedHeight, minimizedWidth, minimizedHeight));

    // A resize leaves it minimised.
    w->resize(w->width() + 40, w->height());
    EXPECT_FALSE(canvas()->isVisible());
    // Takes back the 40 pixels added above. The restored geometry could not be compared with the
    // saved one at another window size.
    w->resize(w->width() - 40, w->height());

    run(cmd::DrawWindow);
    EXPECT_TRUE(canvas()->isVisible());
    EXPECT_TRUE(canvas()->isEnabled());
    EXPECT_TRUE(canvas()->pageBar()->isVisible());
    EXPECT_EQ(canvas()->geometry(), where);
    EXPECT_TRUE(drawWindowChecked());
    EXPECT_EQ(w->minimizedDrawWindow(), nullptr);
    EXPECT_EQ(doc().bondCount, 1) << "the drawing stays";
}

TEST_F(ShellTest, TheMinimisedBarsButtonRestoresAndSpeaksRussian) {
    // The language is changed before minimising, so the bar has to be created with the Russian
    // caption.
    run(cmd::Russian);
    run(cmd::DrawWindow);
    MinimizedDrawWindow* minimized = w->minimizedDrawWindow();
    ASSERT_NE(minimized, nullptr);
    EXPECT_EQ(minimized->findChild<QLabel*>(QStringLiteral("caption"))->text(),
              "Окно рисования свёрнуто");
    QTest::mouseClick(minimized->findChild<QToolButton*>(QStringLiteral("restore")),
                      Qt::LeftButton);
    EXPECT_TRUE(canvas()->isVisible());
    EXPECT_TRUE(drawWindowChecked());
}

TEST_F(ShellTest, DrawWindowOpensAnEmptyOneWhenNoneIsOpen) {
    run(cmd::Close);
    ASSERT_EQ(w->drawWindow(), nullptr);
    // With no draw window left to restore, the command opens a new, empty and unnamed document
    // instead.
    run(cmd::DrawWindow);
    ASSERT_NE(w->drawWindow(), nullptr);
    EXPECT_TRUE(canvas()->isVisible());
    EXPECT_TRUE(drawWindowChecked());
    EXPECT_EQ(doc().atomCount, 0);
    EXPECT_FALSE(w->app().hasFileName);
    EXPECT_TRUE(w->menus().action(cmd::Save)->isEnabled());
}

TEST_F(ShellTest, ClosingAMinimisedDocumentTakesTheBarAway) {
    run(cmd::DrawWindow);
    run(cmd::Close);
    EXPECT_EQ(w->drawWindow(), nullptr);
    EXPECT_EQ(w->minimizedDrawWindow(), nullptr);
    // The view outlives the draw window, so closing has to clear this flag as well as remove the
    // bar.
    EXPECT_FALSE(w->view().collapsed);
}

TEST_F(ShellTest, StatusTextLastsUntilTheNextCommandOrAClose) {
    pick(Tool::SingleBond);
    click({100, 100});
    run(cmd::SelectAll);
    EXPECT_EQ(message(), "Move mouse to move structure");
    // Any text left by the previous command is dropped when the next one runs, even if that one
    // sets no message of its own.
    run(cmd::Kestrobar);
    EXPECT_EQ(message(), "");
    run(cmd::SelectAll);
    ASSERT_EQ(message(), "Move mouse to move structure");
    // The close-document button closes without a command.
    dialogs.answers = {MessageAnswer::No};
    // The queued No is there for a question about the changed drawing. This path runs no command,
    // so the closing itself has to clear the status text.
    canvas()->close();
    EXPECT_EQ(w->drawWindow(), nullptr);
    EXPECT_EQ(message(), "");
}

TEST_F(ShellTest, TheWindowShowsTheProgramsIcon) {
    const QIcon icon = w->windowIcon();
    ASSERT_FALSE(icon.isNull());
    const QImage image = icon.pixmap(64, 64).toImage();
    // The pixel positions below are meant for a 64 by 64 image, and QIcon may return a smaller
    // one, so the size is settled first.
    ASSERT_EQ(image.size(), QSize(64, 64));
    EXPECT_EQ(image.pixelColor(0, 0).alpha(), 0) << "rounded corners";
    // The blue tile around the white ring.
    const QColor tile = image.pixelColor(32, 6);
    EXPECT_GT(tile.blue(), tile.red() + 60);
    // A lightness of 255 is reached by pure white and no other colour.
    EXPECT_EQ(image.pixelColor(14, 32).lightness(), 255);
}

TEST_F(ShellTest, HelpOpensTheManualAndTheWebSite) {
    ScratchDir program;
    writeFile(program.file("manual.html"), "<html><body>manual</body></html>");
    w->setProgramFolder(program.path().string());
    run(cmd::Browse);
    run(cmd::WebSite);
    // The fake host records addresses in the order they were opened, so this checks the sequence
    // as well as the targets.
    EXPECT_EQ(dialogs.openedUrls, (std::vector<std::string>{fileUrl(program.file("manual.html")),
                                                            "https://www.dulvenor.example/"}));
    EXPECT_TRUE(dialogs.messages.empty());

    // Makes the fake host report that opening failed, which must lead to exactly one message
    // naming the address.
    dialogs.urlsOpen = false;
    run(cmd::WebSite);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text,
              "No program could show the web site:\r\nhttps://www.dulvenor.example/");
}

class SplashTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        static int argc = 1;
        static char name[] = "shell_gui_test";
        static char* argv[] = {name, nullptr};
        static QApplication* app = new QApplication(argc, argv);
        (void)app;
    }
    // The home folder and its ini file must exist before a test creates the window. The ini has no
    // ShowSplash=0, so the splash appears.
    void SetUp() override {
        qputenv("KESTROBEL_HOME", QByteArray::fromStdString(home.path()));
        writeFile(home.file("kestro.ini"), "[Options]\r\n1stboot=1\r\n");
    }
    void TearDown() override {
        w.reset();
        qunsetenv("KESTROBEL_HOME");
    }
    ScratchDir home;
    FakeHost dialogs;
    // Created by each test, since the ini may be rewritten first. It holds a pointer to the fake
    // host and is released in TearDown while that still exists.
    std::unique_ptr<MainWindow> w;
};

TEST_F(SplashTest, NothingIsDrawnUnderTheSplash) {
    w = MainWindow::create({{}, &dialogs});
    ASSERT_TRUE(w);
    w->show();
    ASSERT_NE(w->splash(), nullptr);
    DrawWindow* canvas = w->drawWindow();
    ASSERT_NE(canvas, nullptr);
    EXPECT_FALSE(canvas->isEnabled());
    // The test calls the timer itself instead of waiting. Ticks 1 to 4 leave the canvas disabled,
    // and the fifth enables it.
    for (int tick = 1; tick < 5; ++tick) {
        w->timerTick();
        EXPECT_FALSE(canvas->isEnabled()) << tick;
    }
    w->timerTick();
    EXPECT_TRUE(canvas->isEnabled());
}

TEST_F(SplashTest, ADrawWindowOpenedUnderTheSplashWaitsForIt) {
    // StartupNew=0 makes the program start without a draw window, so that one can be opened while
    // the splash is already up.
    writeFile(home.file("kestro.ini"), "[Options]\r\n1stboot=1\r\nStartupNew=0\r\n");
    w = MainWindow::create({{}, &dialogs});
    ASSERT_TRUE(w);
    ASSERT_EQ(w->drawWindow(), nullptr);
    w->runCommand(cmd::New);
    ASSERT_NE(w->drawWindow(), nullptr);
    EXPECT_FALSE(w->drawWindow()->isEnabled());
    // A click ends the splash at once, without the five ticks, and must release the waiting draw
    // window too.
    QTest::mouseClick(w->splash(), Qt::LeftButton);
    EXPECT_TRUE(w->drawWindow()->isEnabled());
}

} // namespace
} // namespace kestro::test
