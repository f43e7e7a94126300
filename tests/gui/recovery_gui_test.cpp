// SPDX-License-Identifier: GPL-3.0-or-later
// Crash recovery on real windows. The killed editor is this test program run again as a child
// process with one test of its own: a full main window that draws and then waits to be killed.

#include "core/app/recovery.h"
#include "core/commands.h"
#include "core/formats/ksb.h"
#include "core/model/store.h"
#include "core/render/recording_surface.h"
#include "core/ui/kestrobar_table.h"
#include "qt/draw_window.h"
#include "qt/kestrobar.h"
#include "qt/main_window.h"
#include "qt/menus.h"
#include "support/fixtures.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QLocale>
#include <QProcess>
#include <QTest>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace kestro {
namespace {

namespace fs = std::filesystem;

// Checks that unsaved drawings survive a killed editor, by watching the recovery folder and the
// message boxes of real windows. A window keeps a lock file there and, once its drawing is
// modified and autosave is on, a copy with the same stem. The tests get abandoned pairs either by
// killing a child process or by writing them with leaveOrphan, then start a window and check what
// is asked, restored and deleted. Answers must be queued before the window starts, because the
// question comes up during start.
constexpr char childTest[] = "RecoveryChild.DISABLED_DrawsAndWaitsToBeKilled";
// One second between autosaves keeps the waits short. The text ends inside the Options section, so
// a test can append another option line to it.
constexpr std::string_view quickAutosave = "[Options]\r\n1stboot=1\r\nShowSplash=0\r\n"
                                           "AutosaveSeconds=1\r\n";

// Both suites call this, but the static pointer is initialised only once per process. QApplication
// keeps references to argc and argv, so they are static too and outlive this call.
void startApplication() {
    static int argc = 1;
    static char name[] = "recovery_gui_test";
    static char* argv[] = {name, nullptr};
    // Never destroyed: Qt's own statics are gone by the time a static would be.
    static QApplication* app = new QApplication(argc, argv);
    (void)app;
}

/// The files of the recovery folder, sorted; none when it is missing.
std::vector<std::string> recoveryFiles(const fs::path& home) {
    std::vector<std::string> out;
    std::error_code ec;
    // The error code overloads do not throw: a missing folder gives an empty list, and an error
    // while stepping ends the loop with the names found so far.
    for (fs::directory_iterator it(home / "recovery", ec), end; !ec && it != end; it.increment(ec))
        out.push_back(it->path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
}

// The extension is given with its dot, as path::extension returns it. The input order is kept.
std::vector<std::string> withExtension(const std::vector<std::string>& files,
                                       std::string_view ext) {
    std::vector<std::string> out;
    for (const std::string& f : files)
        if (fs::path(f).extension() == ext) out.push_back(f);
    return out;
}

std::unique_ptr<MainWindow> startEditor(Host& dialogs) {
    auto w = MainWindow::create({{}, &dialogs});
    if (!w) return w;
    w->show();
    // Makes the client area 800 high whatever the menus and bars take. With a window of 600 and a
    // client of 520, the 80 between them is added and the window becomes 880.
    w->resize(1000, 800 + w->height() - w->client()->height());
    return w;
}

/// Two single bonds drawn with the tool on the Kestrobar's face; the drawing is modified.
void drawBonds(MainWindow& w) {
    Kestrobar* bar = w.kestrobar();
    int32_t button = 0;
    // The tool's place on the bar is looked up, not assumed. If no button has it, the loop ends at
    // buttonCount and the assertion below stops the drawing.
    while (button < buttonCount && bar->faceTool(button) != Tool::SingleBond)
        ++button;
    ASSERT_LT(button, buttonCount);
    // Buttons are 22 pixels apart, so button 3 is clicked at x = 20 + 66 = 86.
    QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(20 + 22 * button, 10));
    for (const QPoint p : {QPoint(100, 100), QPoint(300, 300)}) {
        QTest::mouseMove(w.drawWindow(), p);
        QTest::mouseClick(w.drawWindow(), Qt::LeftButton, {}, p);
    }
    // The count is for the whole document, so this helper needs a drawing without bonds to start
    // from.
    ASSERT_EQ(w.document().bondCount, 2);
    ASSERT_TRUE(w.modified());
}

/// The copy's time as the question shows it when the system's locale is not the language's.
std::string shortTime(const std::string& copy, QLocale::Language language) {
    // Reads the file's modification time, so tests call this before start, while the abandoned
    // copy still exists.
    return QLocale(language)
        .toString(QFileInfo(QString::fromStdString(copy)).lastModified(), QLocale::ShortFormat)
        .toStdString();
}

/// Records whether a file was still there each time a message box came up.
class WatchingHost : public test::FakeHost {
  public:
    std::string watched;
    std::vector<bool> present;
    MessageAnswer messageBox(std::string_view text, std::string_view caption, MessageIcon icon,
                             MessageButtons buttons) override {
        // Looked up before the base class answers, so the entry shows the state at the moment the
        // box appears.
        present.push_back(fs::exists(watched));
        return FakeHost::messageBox(text, caption, icon, buttons);
    }
};

class RecoveryChild : public testing::Test {
  protected:
    static void SetUpTestSuite() { startApplication(); }
};

// Run only as the child of the test below, which gives it its installation folder.
TEST_F(RecoveryChild, DISABLED_DrawsAndWaitsToBeKilled) {
    // The disabled prefix keeps this test out of ordinary runs. If disabled tests are run without
    // the variable, it skips instead of waiting to be killed.
    if (qEnvironmentVariableIsEmpty("KESTROBEL_HOME")) GTEST_SKIP() << "a child of another test";
    test::FakeHost dialogs;
    const auto w = startEditor(dialogs);
    ASSERT_TRUE(w);
    drawBonds(*w);
    // Until killed; the bound ends a child whose parent is gone.
    for (int i = 0; i < 600; ++i)
        QTest::qWait(100);
    // 600 waits of 100 ms make about 60 seconds, twice the 30 the parent allows for the copy to
    // appear. Events are processed during the waits.
    FAIL() << "never killed";
}

// Gives each test its own installation folder with fast autosave. No window exists until the test
// calls start, so it can first change the settings, leave abandoned pairs and queue answers.
class RecoveryGuiTest : public testing::Test {
  protected:
    static void SetUpTestSuite() { startApplication(); }
    void SetUp() override {
        qputenv("KESTROBEL_HOME", QByteArray::fromStdString(home.path().string()));
        test::writeFile(home.file("kestro.ini"), std::string(quickAutosave));
    }
    // The window goes first, while the variable still names the scratch folder it was started
    // with.
    void TearDown() override {
        w.reset();
        qunsetenv("KESTROBEL_HOME");
    }

    std::string recovery(const std::string& name) const {
        return (home.path() / "recovery" / name).string();
    }
    /// A pair as a killed editor leaves it.
    void leaveOrphan(const std::string& stem, const std::string& bytes,
                     fs::file_time_type savedAt = fs::file_time_type::clock::now()) {
        fs::create_directories(home.path() / "recovery");
        test::writeFile(recovery(stem + ".ksb"), bytes);
        test::writeFile(recovery(stem + ".lock"), "");
        // Set after the write, which would otherwise stamp the file with the current time.
        fs::last_write_time(recovery(stem + ".ksb"), savedAt);
    }
    /// A window started as the user starts the program, once its first events have run.
    void start() {
        w = startEditor(dialogs);
        ASSERT_TRUE(w);
        // By the time this wait ends the recovery questions have been asked and answered, so tests
        // check the messages straight after start.
        QTest::qWait(50);
    }
    /// This window's own pair: its lock, and its copy when it has one.
    std::string ownStem() const {
        // Goes by the lock, because a window with nothing to save has no copy. The result is empty
        // unless there is exactly one lock, so it cannot be used while an abandoned pair is still
        // in the folder.
        const auto locks = withExtension(recoveryFiles(home.path()), ".lock");
        return locks.size() == 1 ? fs::path(locks[0]).stem().string() : std::string();
    }
    void run(int32_t id) { w->menus().action(id)->trigger(); }

    // Members are destroyed in reverse order, so the window goes before the host it points to and
    // the folders it writes in.
    test::ScratchDir home, files;
    WatchingHost dialogs;
    std::unique_ptr<MainWindow> w;
};

// Runs the whole cycle: a child draws and autosaves, a second editor leaves the living child's
// files alone, the child is killed, and the next start restores its drawing, which is then saved.
TEST_F(RecoveryGuiTest, AKilledEditorIsOfferedAtTheNextStartAndYesRestoresIt) {
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("KESTROBEL_HOME"), QString::fromStdString(home.path().string()));
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    // Both arguments are needed: the filter picks the one child test, and without the other flag
    // its disabled prefix would still keep it from running.
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=") + childTest,
                 QStringLiteral("--gtest_also_run_disabled_tests")});
    ASSERT_TRUE(child.waitForStarted());
    const bool copied = QTest::qWaitFor(
        [&] { return !withExtension(recoveryFiles(home.path()), ".ksb").empty(); }, 30000);
    // A failed assertion returns from the test at once, so the child is killed before it.
    if (!copied) ::kill(pid_t(child.processId()), SIGKILL);
    ASSERT_TRUE(copied) << "the child wrote no recovery copy";
    const std::vector<std::string> childFiles = recoveryFiles(home.path());
    ASSERT_EQ(childFiles.size(), 2u);
    const std::string childStem = fs::path(childFiles[0]).stem().string();
    // The stem starts with the process id and a dash, so process 4242 gives a name beginning
    // "4242-".
    EXPECT_TRUE(childStem.starts_with(std::to_string(child.processId()) + "-")) << childStem;
    const std::string childCopy = recovery(childStem + ".ksb");

    // A second editor while the first runs: the copy is not its to offer.
    start();
    EXPECT_TRUE(dialogs.messages.empty());
    w.reset();
    // The second editor must remove its own lock on the way out and leave the child's pair
    // untouched.
    EXPECT_EQ(recoveryFiles(home.path()), childFiles);

    // SIGKILL cannot be caught, so none of the child's exit code runs. QProcess reports an end by
    // signal as CrashExit.
    ASSERT_EQ(::kill(pid_t(child.processId()), SIGKILL), 0);
    ASSERT_TRUE(child.waitForFinished());
    EXPECT_EQ(child.exitStatus(), QProcess::CrashExit);
    EXPECT_EQ(recoveryFiles(home.path()), childFiles) << "a killed editor cleans nothing up";
    Document drawing;
    RecordingSurface measure;
    Settings settings;
    // The copy is read here, before the next start takes it over, as the reference for the
    // restored drawing.
    ASSERT_TRUE(readKsb(childCopy, drawing, {settings, measure, {}}).done());
    EXPECT_EQ(drawing.bondCount, 2);

    const std::string time = shortTime(childCopy, QLocale::English);
    dialogs.answers = {MessageAnswer::Yes};
    start();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, "Restore the unsaved drawing from " + time + "?");
    EXPECT_EQ(dialogs.messages[0].icon, MessageIcon::Question);
    EXPECT_EQ(dialogs.messages[0].buttons, MessageButtons::YesNo);
    // Drawings are compared by their saved bytes. Comparing inside EXPECT_TRUE keeps those bytes
    // out of a failure message.
    EXPECT_TRUE(writeKsb(w->document()) == writeKsb(drawing)) << "the drawing as copied";
    EXPECT_TRUE(w->modified());
    // Without a file name the restored drawing is untitled, which is why Save below has to open a
    // dialog.
    EXPECT_FALSE(w->app().hasFileName);
    EXPECT_EQ(w->windowTitle().toStdString(), "Dulvenor Kestrobel - [Untitled]");
    // The copy is now this editor's own: it holds the restored drawing until saved.
    const std::string stem = ownStem();
    ASSERT_FALSE(stem.empty());
    EXPECT_NE(stem, childStem);
    EXPECT_EQ(recoveryFiles(home.path()),
              (std::vector<std::string>{stem + ".ksb", stem + ".lock"}));
    EXPECT_TRUE(test::readFile(recovery(stem + ".ksb")) == writeKsb(drawing));

    // Save asks for a name, and a clean save takes the copy away.
    const std::string saved = files.file("restored.ksb");
    dialogs.chosenFiles = {saved};
    run(cmd::Save);
    ASSERT_EQ(dialogs.fileDialogs.size(), 1u);
    EXPECT_TRUE(dialogs.fileDialogs[0].save);
    EXPECT_TRUE(test::readFile(saved) == writeKsb(drawing));
    EXPECT_FALSE(w->modified());
    EXPECT_EQ(recoveryFiles(home.path()), std::vector<std::string>{stem + ".lock"});
    w.reset();
    EXPECT_TRUE(recoveryFiles(home.path()).empty()) << "a normal exit leaves nothing";
}

// The only file left is the new window's own lock; both files of the refused pair are gone.
TEST_F(RecoveryGuiTest, NoDeletesTheCopyAndItsLock) {
    leaveOrphan("77-0000beef", test::readFile(test::fixture("every_kind.ksb")));
    dialogs.answers = {MessageAnswer::No};
    start();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(w->document().atomCount, 0);
    EXPECT_FALSE(w->modified());
    EXPECT_EQ(recoveryFiles(home.path()), std::vector<std::string>{ownStem() + ".lock"});
}

TEST_F(RecoveryGuiTest, TheQuestionIsAskedInRussian) {
    // The language line is appended, so it falls in the Options section. The file must be written
    // before start, where the window is created.
    test::writeFile(home.file("kestro.ini"), std::string(quickAutosave) + "lang=1\r\n");
    leaveOrphan("77-0000beef", test::readFile(test::fixture("every_kind.ksb")));
    const std::string time = shortTime(recovery("77-0000beef.ksb"), QLocale::Russian);
    dialogs.answers = {MessageAnswer::Yes};
    start();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, "Восстановить несохраненный рисунок от " + time + "?");
    EXPECT_GT(w->document().atomCount, 0);
    EXPECT_TRUE(w->modified());
}

TEST_F(RecoveryGuiTest, ACopyThatCannotBeReadIsReportedThenDeleted) {
    leaveOrphan("77-0000beef", "not a drawing at all");
    const std::string time = shortTime(recovery("77-0000beef.ksb"), QLocale::English);
    // Watching the copy shows it was still there at both the question and the error box.
    dialogs.watched = recovery("77-0000beef.ksb");
    dialogs.answers = {MessageAnswer::Yes};
    start();
    ASSERT_EQ(dialogs.messages.size(), 2u);
    EXPECT_EQ(dialogs.messages[1].text,
              "The unsaved drawing from " + time + " cannot be read. It will be deleted.");
    EXPECT_EQ(dialogs.messages[1].icon, MessageIcon::Error);
    EXPECT_EQ(dialogs.present, (std::vector<bool>{true, true})) << "deleted only after telling";
    EXPECT_EQ(w->document().atomCount, 0);
    EXPECT_FALSE(w->modified());
    EXPECT_EQ(w->windowTitle().toStdString(), "Dulvenor Kestrobel - [Untitled]");
    EXPECT_EQ(recoveryFiles(home.path()), std::vector<std::string>{ownStem() + ".lock"});
}

TEST_F(RecoveryGuiTest, TheNewestIsOfferedFirstAndTheRestWaitForTheNextStart) {
    const auto now = fs::file_time_type::clock::now();
    const std::string drawing = test::readFile(test::fixture("every_kind.ksb"));
    // Ages are 3, 1 and 2 hours, so the order by time, 71, 72, 70, differs from the order by name
    // and from the order of creation.
    leaveOrphan("70-00000001", drawing, now - std::chrono::hours(3));
    leaveOrphan("71-00000002", drawing, now - std::chrono::hours(1));
    leaveOrphan("72-00000003", drawing, now - std::chrono::hours(2));
    const std::string newest = shortTime(recovery("71-00000002.ksb"), QLocale::English);
    const std::string middle = shortTime(recovery("72-00000003.ksb"), QLocale::English);
    const std::string oldest = shortTime(recovery("70-00000001.ksb"), QLocale::English);
    // No to the newest moves on to the next, and Yes to that one ends the questions, so the oldest
    // pair stays in the folder.
    dialogs.answers = {MessageAnswer::No, MessageAnswer::Yes};
    start();
    ASSERT_EQ(dialogs.messages.size(), 2u);
    EXPECT_NE(dialogs.messages[0].text.find(newest), std::string::npos);
    EXPECT_NE(dialogs.messages[1].text.find(middle), std::string::npos);
    EXPECT_TRUE(w->modified());
    std::string stem;
    // Two locks are present here, so ownStem would return nothing. The lock that is not the oldest
    // pair's is this window's.
    for (const std::string& f : withExtension(recoveryFiles(home.path()), ".lock"))
        if (!f.starts_with("70-")) stem = fs::path(f).stem().string();
    std::vector<std::string> expected{"70-00000001.ksb", "70-00000001.lock", stem + ".ksb",
                                      stem + ".lock"};
    // The window's stem depends on its process id, so its place among the sorted names is not
    // known beforehand.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(recoveryFiles(home.path()), expected);

    // Had this window left its own copy behind, that would be newer than the three-hour-old one
    // and be offered first. The single question about the oldest shows that it did not.
    w.reset();
    dialogs.messages.clear();
    dialogs.answers = {MessageAnswer::No};
    start();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_NE(dialogs.messages[0].text.find(oldest), std::string::npos);
}

TEST_F(RecoveryGuiTest, TheCopyFollowsEditsAndGoesWithTheDocument) {
    start();
    // An unmodified window has only its lock; the copy appears after the first edits.
    ASSERT_EQ(recoveryFiles(home.path()).size(), 1u);
    const std::string stem = ownStem();
    const std::string copy = recovery(stem + ".ksb");
    drawBonds(*w);
    ASSERT_TRUE(QTest::qWaitFor([&] { return fs::exists(copy); }, 5000));
    EXPECT_TRUE(test::readFile(copy) == writeKsb(w->document()));

    // New, after the question, drops the drawing and its copy at once.
    dialogs.answers = {MessageAnswer::No};
    run(cmd::New);
    // Checked without waiting, since the copy must go with the command itself and not at the next
    // autosave.
    EXPECT_FALSE(fs::exists(copy));
    // New has emptied the document, so drawBonds can count two bonds again. The second copy uses
    // the same stem as the first.
    drawBonds(*w);
    ASSERT_TRUE(QTest::qWaitFor([&] { return fs::exists(copy); }, 5000));
    dialogs.answers = {MessageAnswer::No};
    run(cmd::Close);
    EXPECT_FALSE(fs::exists(copy));
    EXPECT_EQ(recoveryFiles(home.path()), std::vector<std::string>{stem + ".lock"});
}

TEST_F(RecoveryGuiTest, NoCopyWhenAutosaveIsOff) {
    test::writeFile(home.file("kestro.ini"), "[Options]\r\n1stboot=1\r\nShowSplash=0\r\n"
                                             "AutosaveSeconds=0\r\n");
    start();
    drawBonds(*w);
    // Longer than the one-second interval the other tests use, so a copy made at that pace would
    // have shown up by now.
    QTest::qWait(1500);
    EXPECT_EQ(recoveryFiles(home.path()), std::vector<std::string>{ownStem() + ".lock"});
}

} // namespace
} // namespace kestro
