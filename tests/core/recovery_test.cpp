// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/app/recovery.h"

#include "core/app/app_state.h"
#include "core/app/session.h"
#include "core/formats/ksb.h"
#include "core/model/store.h"
#include "core/render/recording_surface.h"
#include "support/fixtures.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace kestro {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using test::ScratchDir;

/// Every file name in the folder, sorted.
std::vector<std::string> names(const fs::path& folder) {
    // A directory iterator gives entries in no set order, so they are sorted before a test
    // compares them with a fixed list.
    std::vector<std::string> out;
    for (const auto& entry : fs::directory_iterator(folder))
        out.push_back(entry.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
}

/// A pair left as a killed editor leaves it: a copy and a lock file that nobody holds.
void leavePair(const ScratchDir& dir, const std::string& stem, const std::string& bytes,
               fs::file_time_type savedAt = fs::file_time_type::clock::now()) {
    test::writeFile(dir.file(stem + ".ksb"), bytes);
    test::writeFile(dir.file(stem + ".lock"), "");
    // The time is set last, since writing the copy would stamp it with the current time again.
    fs::last_write_time(dir.file(stem + ".ksb"), savedAt);
}

// The second number is padded with zeros to eight lower-case digits, so 0xab becomes 000000ab,
// while the process id is written without padding.
TEST(RecoveryNames, StemIsPidDashEightHexDigits) {
    EXPECT_EQ(recoveryStem(4242, 0xab), "4242-000000ab");
    EXPECT_EQ(recoveryStem(1, 0xdeadbeef), "1-deadbeef");
    EXPECT_TRUE(isRecoveryStem(recoveryStem(99999, 0x12345678)));
    EXPECT_EQ(recoveryFolder("/home/u/.config/kestrobel"), "/home/u/.config/kestrobel/recovery");
}

// The refused names each break one rule: seven or nine digits after the dash, no process id, a
// letter in the id, upper-case digits, another separator, a temporary file's name, and nothing at
// all. This check keeps a scan of the folder away from files that are not recovery copies.
TEST(RecoveryNames, OnlyStemsOfThatShapeCount) {
    const struct {
        const char* stem;
        bool counts;
    } cases[] = {{"12-0000abcd", true},  {"12-0000abc", false},          {"12-0000abcde", false},
                 {"-0000abcd", false},   {"1a-0000abcd", false},         {"12-0000ABCD", false},
                 {"12_0000abcd", false}, {".12-0000abcd.ksb.77", false}, {"", false}};
    for (const auto& c : cases)
        EXPECT_EQ(isRecoveryStem(c.stem), c.counts) << c.stem;
}

TEST(FileLock, IsHeldAgainstEveryOtherTryUntilReleased) {
    ScratchDir dir;
    const std::string path = dir.file("a.lock");
    std::optional<FileLock> first = FileLock::tryLock(path);
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->stillNamed());
    // The claim belongs to the opened file and not to the process. With a lock held per process,
    // as fcntl record locks are, this second try from the same process would succeed.
    EXPECT_FALSE(FileLock::tryLock(path)) << "a second open of the file is another claim";
    first.reset();
    EXPECT_TRUE(FileLock::tryLock(path));
}

// An open lock file outlives its name, so holding the lock does not prove that others can see it:
// once the name is gone, another editor can create and lock a new file there. stillNamed() tells
// the two files apart, so it stays false even after a file with the same name is back.
TEST(FileLock, KnowsWhenItsFileWasRemovedAndMadeAnew) {
    ScratchDir dir;
    const std::string path = dir.file("a.lock");
    std::optional<FileLock> lock = FileLock::tryLock(path);
    ASSERT_TRUE(lock);
    fs::remove(path);
    EXPECT_FALSE(lock->stillNamed());
    test::writeFile(path, "");
    EXPECT_FALSE(lock->stillNamed());
}

// The order by age, 11, 12, 10, matches neither the order of creation nor that of the names, so
// only sorting by the copies' times can pass.
TEST(OrphanCopies, DeadLocksAreFoundNewestFirstWithTheirTimes) {
    ScratchDir dir;
    const auto now = fs::file_time_type::clock::now();
    leavePair(dir, "10-00000001", "old", now - 2h);
    leavePair(dir, "11-00000002", "new", now - 1min);
    leavePair(dir, "12-00000003", "middle", now - 1h);
    const std::vector<OrphanCopy> orphans = findOrphanCopies(dir.path().string());
    ASSERT_EQ(orphans.size(), 3u);
    EXPECT_EQ(orphans[0].path, dir.file("11-00000002.ksb"));
    EXPECT_EQ(orphans[1].path, dir.file("12-00000003.ksb"));
    EXPECT_EQ(orphans[2].path, dir.file("10-00000001.ksb"));
    // file_clock may count from another epoch than the system clock, so the time is converted
    // before it is cut to whole seconds, the unit of savedAt.
    const auto seconds = [](fs::file_time_type t) {
        return std::chrono::duration_cast<std::chrono::seconds>(
                   std::chrono::file_clock::to_sys(t).time_since_epoch())
            .count();
    };
    EXPECT_EQ(orphans[0].savedAt, seconds(now - 1min));
    EXPECT_EQ(orphans[2].savedAt, seconds(now - 2h));
}

TEST(OrphanCopies, ALiveEditorsCopyIsPassedBy) {
    ScratchDir dir;
    const std::unique_ptr<RecoveryCopy> live =
        RecoveryCopy::claim(dir.path().string(), RecoveryClock::now());
    ASSERT_TRUE(live);
    Document doc;
    // The time passed in lies an hour after the claim, well past the 60 second interval, so the
    // copy is written at once without the test having to sleep.
    live->update(doc, true, 1, RecoveryClock::now() + 1h, 60);
    // The copy is written in the background; without this wait the file might not exist yet at the
    // next check.
    live->wait();
    ASSERT_TRUE(fs::exists(live->path()));
    // A dead pair beside the live one shows that the scan does find copies and skips only the one
    // whose lock is held.
    leavePair(dir, "7-0000beef", "dead");
    const std::vector<OrphanCopy> orphans = findOrphanCopies(dir.path().string());
    ASSERT_EQ(orphans.size(), 1u);
    EXPECT_EQ(orphans[0].path, dir.file("7-0000beef.ksb"));
}

TEST(OrphanCopies, TwoEditorsStartingTogetherNeverTakeTheSameCopy) {
    ScratchDir dir;
    leavePair(dir, "7-0000beef", "dead");
    // Each OrphanCopy keeps the lock of its pair for as long as it lives, so the second scan finds
    // that lock taken and returns nothing.
    std::vector<OrphanCopy> first = findOrphanCopies(dir.path().string());
    ASSERT_EQ(first.size(), 1u);
    EXPECT_TRUE(findOrphanCopies(dir.path().string()).empty()) << "held while it is offered";
    first.clear(); // offered and kept for later: released, not removed
    EXPECT_EQ(findOrphanCopies(dir.path().string()).size(), 1u);
}

// The child stands in for another running editor. It claims a copy, reports through the pipe and
// sleeps until it is killed, which leaves its files behind but frees its lock.
TEST(OrphanCopies, AnotherProcessHoldsItsLockUntilKilled) {
    ScratchDir dir;
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The claim is made after the fork, so the name carries the child's process id, which is
        // checked at the end.
        const auto copy = RecoveryCopy::claim(dir.path().string(), RecoveryClock::now());
        if (copy) {
            copy->update(Document{}, true, 1, RecoveryClock::now() + 1h, 60);
            copy->wait();
        }
        // The child reports by one byte instead of an assertion, because a failure recorded in its
        // own memory would not reach the parent's test run.
        const char done = copy ? 'y' : 'n';
        (void)!write(ready[1], &done, 1);
        // Sleeping here keeps the process, and with it the lock, alive while the parent scans the
        // folder.
        pause();
        // _exit runs no destructors or exit handlers, so the child would leave alone the objects
        // it inherited from the parent.
        _exit(0);
    }
    // With the parent's write end closed, a child that dies early makes the read return 0 and fail
    // the test instead of blocking for good.
    close(ready[1]);
    char done = 0;
    ASSERT_EQ(read(ready[0], &done, 1), 1);
    close(ready[0]);
    ASSERT_EQ(done, 'y');
    ASSERT_EQ(names(dir.path()).size(), 2u);
    EXPECT_TRUE(findOrphanCopies(dir.path().string()).empty());

    // SIGKILL cannot be caught, so no destructor gets to remove the child's copy and lock.
    kill(child, SIGKILL);
    int status = 0;
    // kill() only sends the signal. Waiting for the child makes sure that it has ended and its
    // lock is released before the next scan.
    waitpid(child, &status, 0);
    const std::vector<OrphanCopy> orphans = findOrphanCopies(dir.path().string());
    ASSERT_EQ(orphans.size(), 1u);
    const std::string stem = fs::path(orphans[0].path).stem().string();
    EXPECT_TRUE(stem.starts_with(std::to_string(child) + "-")) << stem;
}

TEST(OrphanCopies, DeadLocksWithoutACopyGoAndOtherFilesStay) {
    ScratchDir dir;
    test::writeFile(dir.file("8-00000001.lock"), "");    // killed while unmodified
    test::writeFile(dir.file("9-00000002.ksb"), "copy"); // its lock lost: taken as dead
    test::writeFile(dir.file(".9-00000003.ksb.123.tmp"), "half");
    test::writeFile(dir.file("notes.ksb"), "mine");
    test::writeFile(dir.file("notes.lock"), "");
    // The scan also tidies up: it removes a dead lock that has no copy beside it, here that of
    // 8-00000001.
    const std::vector<OrphanCopy> orphans = findOrphanCopies(dir.path().string());
    ASSERT_EQ(orphans.size(), 1u);
    EXPECT_EQ(orphans[0].path, dir.file("9-00000002.ksb"));
    // The lock of 9-00000002 is new: the scan made it to claim the copy that had none. The
    // temporary file and both notes files lack the stem's shape and are left as they were.
    EXPECT_EQ(names(dir.path()),
              (std::vector<std::string>{".9-00000003.ksb.123.tmp", "9-00000002.ksb",
                                        "9-00000002.lock", "notes.ksb", "notes.lock"}));
}

TEST(OrphanCopies, DiscardRemovesTheCopyAndItsLock) {
    ScratchDir dir;
    leavePair(dir, "7-0000beef", "dead");
    std::vector<OrphanCopy> orphans = findOrphanCopies(dir.path().string());
    ASSERT_EQ(orphans.size(), 1u);
    // The pair is removed while its lock is still held, so no other editor can claim the copy
    // halfway through.
    orphans[0].discard();
    EXPECT_TRUE(names(dir.path()).empty());
    EXPECT_TRUE(findOrphanCopies(dir.path().string()).empty());
}

TEST(OrphanCopies, AFolderThatIsMissingHasNone) {
    ScratchDir dir;
    EXPECT_TRUE(findOrphanCopies(dir.file("recovery")).empty());
}

// One row of the table for copyStep: what the copy holds, what the document is like now, and the
// step that should follow.
struct StepCase {
    const char* name;
    bool hasCopy;
    uint64_t copied; ///< the change count the copy holds
    bool modified;
    uint64_t changes;
    // Time since the last write, or since the claim while there is no copy yet.
    std::chrono::seconds sinceWrite;
    int32_t autosaveSeconds;
    CopyStep step;
};

class CopySteps : public testing::TestWithParam<StepCase> {};

TEST_P(CopySteps, WriteOnlyWhenChangedAndAnIntervalPassed) {
    const StepCase& c = GetParam();
    const RecoveryClock::time_point now = RecoveryClock::now();
    // Both times derive from a single reading of the clock, so the rows for 59 and 60 seconds test
    // the limit exactly.
    const CopyState copy{c.hasCopy, c.copied, now - c.sinceWrite};
    EXPECT_EQ(copyStep(copy, c.modified, c.changes, now, c.autosaveSeconds), c.step);
}

// An interval of exactly 60 seconds counts as passed. Only writing waits for it: a copy whose
// document was saved goes at once, even at 0 seconds. An unchanged count keeps the copy however
// old it is, and an interval of zero or less switches copies off, removing one that exists even if
// there are newer changes.
INSTANTIATE_TEST_SUITE_P(
    Rules, CopySteps,
    testing::Values(
        StepCase{"FirstChangeAfterAnInterval", false, 0, true, 3, 60s, 60, CopyStep::Write},
        StepCase{"FirstChangeTooSoon", false, 0, true, 3, 59s, 60, CopyStep::Keep},
        StepCase{"ChangedSinceTheCopy", true, 3, true, 4, 61s, 60, CopyStep::Write},
        StepCase{"ChangedButWrittenRecently", true, 3, true, 4, 10s, 60, CopyStep::Keep},
        StepCase{"UnchangedSinceTheCopy", true, 4, true, 4, 3600s, 60, CopyStep::Keep},
        StepCase{"SavedSinceTheCopy", true, 4, false, 4, 0s, 60, CopyStep::Remove},
        StepCase{"SavedWithoutACopy", false, 0, false, 4, 3600s, 60, CopyStep::Keep},
        StepCase{"SwitchedOff", true, 4, true, 5, 3600s, 0, CopyStep::Remove},
        StepCase{"NegativeIsOff", false, 0, true, 5, 3600s, -5, CopyStep::Keep},
        StepCase{"OneSecond", true, 1, true, 2, 1s, 1, CopyStep::Write}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RecoveryCopy, WritesTheDrawingAndRemovesItWhenSavedAndAtExit) {
    ScratchDir dir;
    const std::string folder = dir.file("recovery");
    const RecoveryClock::time_point start = RecoveryClock::now();
    auto copy = RecoveryCopy::claim(folder, start);
    ASSERT_TRUE(copy);
    const std::string stem = fs::path(copy->path()).stem().string();
    EXPECT_TRUE(isRecoveryStem(stem)) << stem;
    EXPECT_TRUE(stem.starts_with(std::to_string(getpid()) + "-"));
    // Claiming creates the missing folder and takes the lock, but writes no copy yet. The lock
    // alone marks the name as in use.
    EXPECT_EQ(names(folder), std::vector<std::string>{stem + ".lock"});

    Document doc;
    RecordingSurface measure;
    Settings settings;
    ASSERT_TRUE(readKsb(test::fixture("every_kind.ksb"), doc, {settings, measure, {}}).done());
    // Ten seconds after the claim is within the interval, so this call writes nothing; the same
    // state at 60 seconds does.
    copy->update(doc, true, 1, start + 10s, 60);
    copy->wait();
    EXPECT_FALSE(fs::exists(copy->path())) << "not an interval after the claim";
    copy->update(doc, true, 1, start + 60s, 60);
    copy->wait();
    // The copy has the same bytes as an ordinary save, which lets the normal reader restore it.
    EXPECT_TRUE(test::readFile(copy->path()) == writeKsb(doc));
    EXPECT_EQ(names(folder), (std::vector<std::string>{stem + ".ksb", stem + ".lock"}));

    // No wait() follows, because a removal is complete when update() returns.
    copy->update(doc, false, 1, start + 61s, 60);
    EXPECT_EQ(names(folder), std::vector<std::string>{stem + ".lock"});
    // The last write was at 60 seconds, so 140 have passed, and change count 2 is newer than the 1
    // that the removed copy held.
    copy->update(doc, true, 2, start + 200s, 60);
    copy->wait();
    EXPECT_TRUE(fs::exists(copy->path()));
    EXPECT_EQ(copy->state().changes, 2u);
    // This starts a write and the next call follows without a wait. That call must not let the
    // write finish after the removal, or a copy of a saved drawing would stay behind and be
    // offered later.
    copy->update(doc, true, 3, start + 300s, 60);
    copy->update(doc, false, 3, start + 300s, 60);
    EXPECT_EQ(names(folder), std::vector<std::string>{stem + ".lock"})
        << "a save while the copy is written leaves none";
    // A normal end removes the lock as well, so the next start finds nothing to restore.
    copy.reset();
    EXPECT_TRUE(names(folder).empty());
}

// The orphan's file takes the name of the running editor's own copy and the orphan's lock goes, so
// one pair is left. The drawing thus stays on disk throughout, even if this editor is killed
// before its next write.
TEST(RecoveryCopy, AdoptsAnOrphansCopyAsItsOwn) {
    ScratchDir dir;
    leavePair(dir, "7-0000beef", "the drawing");
    auto copy = RecoveryCopy::claim(dir.path().string(), RecoveryClock::now());
    ASSERT_TRUE(copy);
    std::vector<OrphanCopy> orphans = findOrphanCopies(dir.path().string());
    ASSERT_EQ(orphans.size(), 1u);
    // The adopted copy counts as holding change count 5, so it is not written again until the
    // document's count moves on.
    copy->adopt(std::move(orphans[0]), 5, RecoveryClock::now());
    EXPECT_EQ(test::readFile(copy->path()), "the drawing");
    EXPECT_TRUE(copy->state().exists);
    EXPECT_EQ(copy->state().changes, 5u);
    const std::string stem = fs::path(copy->path()).stem().string();
    EXPECT_EQ(names(dir.path()), (std::vector<std::string>{stem + ".ksb", stem + ".lock"}));
}

struct Restorer {
    test::FakeHost host;
    RecordingSurface measure;
    // The session is built from the two members above, so it has to be declared after them.
    Session session{host, measure};
};

TEST(RestoreCopy, GivesAModifiedUntitledDocument) {
    Restorer r;
    // A file name is set beforehand so that the checks below can see the restore clear it. If it
    // stayed, Save would write the restored drawing over that file.
    r.session.app().hasFileName = true;
    r.session.app().documentPath = "/somewhere/else.ksb";
    const std::string path = test::fixture("every_kind.ksb");
    const IoResult read = restoreCopy(r.session, path);
    EXPECT_EQ(read.status, IoStatus::Done);
    Document direct;
    // The same file is read directly with the session's own context, so any difference in the
    // output would come from the restore and not from the reader's settings.
    ASSERT_TRUE(readKsb(path, direct, r.session.readContext()).done());
    EXPECT_TRUE(writeKsb(r.session.document()) == writeKsb(direct)) << "the drawing as read";
    const AppState& app = r.session.app();
    EXPECT_TRUE(r.session.modified());
    // Saved nowhere: nothing undoes it into an unmodified document.
    EXPECT_FALSE(r.session.undo());
    EXPECT_TRUE(r.session.modified());
    EXPECT_FALSE(app.hasFileName) << "Save asks for a name";
    EXPECT_EQ(app.documentPath, untitled);
    EXPECT_EQ(app.title, documentTitle(untitled));
    EXPECT_EQ(app.currentTool, Tool::Select);
    EXPECT_EQ(r.host.invalidations, 1);
}

// The three files fail at different points: cut short, damaged after a valid header, and not there
// at all. None may leave a partly read drawing in the session.
TEST(RestoreCopy, ACopyThatDoesNotReadWholeLeavesTheDocumentAsItWas) {
    for (const char* name : {"cut_in_half.ksb", "garbage_after_header.ksb", "missing.ksb"}) {
        Restorer r;
        ASSERT_TRUE(restoreCopy(r.session, test::fixture("every_kind.ksb")).done());
        // A restored document counts as modified, so it is marked as saved first; otherwise the
        // later check could not tell whether the failed restore had modified it.
        r.session.markSaved();
        const std::string before = writeKsb(r.session.document());
        const uint64_t changes = r.session.changes();
        EXPECT_EQ(restoreCopy(r.session, test::fixture(name)).status, IoStatus::Failed) << name;
        EXPECT_TRUE(writeKsb(r.session.document()) == before) << name;
        EXPECT_FALSE(r.session.modified()) << name;
        // The count matters as well as the flag, since it decides whether a recovery copy is out
        // of date.
        EXPECT_EQ(r.session.changes(), changes) << name;
    }
}

// The date is already formatted for the language and goes in as it stands, at the place each
// translation gives it; even "x" is accepted.
TEST(RecoveryTexts, TheDateGoesIntoBothLanguages) {
    EXPECT_EQ(withDate(restoreQuestion, English, "12/18/26 10:45 PM"),
              "Restore the unsaved drawing from 12/18/26 10:45 PM?");
    EXPECT_EQ(withDate(restoreQuestion, Russian, "18.12.2026 22:45"),
              "Восстановить несохраненный рисунок от 18.12.2026 22:45?");
    EXPECT_EQ(withDate(unreadableCopy, English, "x"),
              "The unsaved drawing from x cannot be read. It will be deleted.");
}

} // namespace
} // namespace kestro
