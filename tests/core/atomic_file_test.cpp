// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/common/atomic_file.h"

#include "support/fixtures.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace kestro {
namespace {

namespace fs = std::filesystem;
using test::namesIn;
using test::readFile;
using test::ScratchDir;
using test::SmallDisk;
using test::writeFile;

// The mask drops the file type and keeps the permissions with the set-id and sticky bits. stat
// follows links, so a link gives the mode of its target.
mode_t modeOf(const std::string& path) {
    struct stat st {};
    EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
    return st.st_mode & 07777;
}

// The mask can be read only by setting another, so the second call puts the old one back. It
// belongs to the whole process: a file created by another thread between the two calls would get
// the wrong mode.
mode_t currentUmask() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

// A new file must look as if it had been created in the ordinary way: with a umask of 022, for
// example, 0666 becomes 0644. The listing at the end shows that no temporary file stayed beside
// it.
TEST(AtomicFile, WritesANewFileWithTheUsualModeAndNothingBeside) {
    ScratchDir dir;
    const std::string path = dir.file("new.ksb");
    ASSERT_TRUE(writeFileAtomically(path, "bytes"));
    EXPECT_EQ(readFile(path), "bytes");
    EXPECT_EQ(modeOf(path), 0666 & ~currentUmask());
    EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"new.ksb"});
}

TEST(AtomicFile, SavingOverAFileKeepsItsPermissions) {
    // A umask of 022 would give a new file 0644, which is none of these. 0444 also shows that the
    // old file need not be writable, since replacing it takes write permission on the folder.
    for (const mode_t mode : {0600, 0640, 0444, 0755}) {
        ScratchDir dir;
        const std::string path = dir.file("old.ksb");
        // The mode is set after the writing, as a file with 0444 could not be written by an
        // ordinary user, and chmod is not cut down by the umask.
        writeFile(path, "old");
        ::chmod(path.c_str(), mode);
        ASSERT_TRUE(writeFileAtomically(path, "new")) << std::oct << mode;
        EXPECT_EQ(readFile(path), "new");
        EXPECT_EQ(modeOf(path), mode) << std::oct << mode;
        EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"old.ksb"});
    }
}

TEST(AtomicFile, SavingOverAFileKeepsItsOwner) {
    if (::geteuid() != 0) GTEST_SKIP() << "only root can give a file to another owner";
    ScratchDir dir;
    const std::string path = dir.file("theirs.ksb");
    writeFile(path, "old");
    // chown takes plain numbers, so no such user or group has to exist.
    ASSERT_EQ(::chown(path.c_str(), 4321, 8765), 0);
    ASSERT_TRUE(writeFileAtomically(path, "new"));
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, 4321u);
    EXPECT_EQ(st.st_gid, 8765u);
}

// A rename onto the link itself would put a file in its place and leave the target with the old
// bytes. So the writer has to find the end of the chain first and replace what is there.
TEST(AtomicFile, WritesThroughSymbolicLinksWhichStayLinks) {
    const struct {
        const char* name;
        std::vector<std::pair<std::string, std::string>>
            links; ///< link, where it points ($: the folder)
        // Relative to the scratch folder, as are the names of the links.
        std::string target;
        bool targetExists;
    } cases[] = {
        {"relative", {{"link.ksb", "real.ksb"}}, "real.ksb", true},
        {"into a folder", {{"link.ksb", "sub/real.ksb"}}, "sub/real.ksb", true},
        {"absolute", {{"link.ksb", "$/real.ksb"}}, "real.ksb", true},
        {"each step from its own folder",
         {{"link.ksb", "sub/middle.ksb"}, {"sub/middle.ksb", "real.ksb"}},
         "sub/real.ksb",
         true},
        {"to a file not there yet", {{"link.ksb", "real.ksb"}}, "real.ksb", false},
    };
    for (const auto& c : cases) {
        ScratchDir dir;
        // Made in each case, used or not, so that the count of entries at the end follows one
        // formula.
        fs::create_directory(dir.path() / "sub");
        const std::string target = dir.file(c.target);
        if (c.targetExists) {
            writeFile(target, "old");
            ::chmod(target.c_str(), 0600);
        }
        // A relative target is stored as written and is resolved from the folder of the link that
        // holds it. That is why sub/middle.ksb, pointing to real.ksb, leads to sub/real.ksb and
        // not to a file at the top.
        for (const auto& [link, to] : c.links)
            fs::create_symlink(to.starts_with("$/") ? dir.file(to.substr(2)) : to,
                               dir.path() / link);
        ASSERT_TRUE(writeFileAtomically(dir.file("link.ksb"), "new")) << c.name;
        EXPECT_EQ(readFile(target), "new") << c.name;
        for (const auto& [link, to] : c.links)
            EXPECT_TRUE(fs::is_symlink(dir.path() / link)) << c.name << ": " << link;
        if (c.targetExists) EXPECT_EQ(modeOf(target), 0600u) << c.name;
        // For the chain of two links that makes 2 + 2 = 4 entries: link.ksb, sub, sub/middle.ksb
        // and sub/real.ksb. A temporary file left in either folder would raise the count.
        EXPECT_EQ(std::distance(fs::recursive_directory_iterator(dir.path()), {}),
                  std::ptrdiff_t(c.links.size()) + 2)
            << c.name << ": the links, the target and the folder \"sub\", nothing else";
    }
}

TEST(AtomicFile, ALoopOfLinksIsAnError) {
    ScratchDir dir;
    // A link may be created before its target exists, which is what allows the two to point at
    // each other.
    fs::create_symlink("b", dir.path() / "a");
    fs::create_symlink("a", dir.path() / "b");
    const WriteResult written = writeFileAtomically(dir.file("a"), "new");
    EXPECT_EQ(written.error, ELOOP);
    EXPECT_TRUE(fs::is_symlink(dir.path() / "a"));
}

/// A target the writer cannot replace: what it says, and that the old file is as it was.
struct Unwritable {
    const char* name;
    // The errno value the write must report.
    int error;
    std::string path;               ///< to write
    std::vector<std::string> names; ///< in the folder afterwards
};

// Tries one write that must fail, then checks the error, its text and what is left in the folder.
// The 256 KiB matter for the full disk, where they exceed the 64 KiB there are; the other refusals
// do not depend on the size.
void expectRefused(const Unwritable& c, const fs::path& folder, const std::string& old) {
    const WriteResult written = writeFileAtomically(c.path, std::string(256 * 1024, 'x'));
    EXPECT_FALSE(written) << c.name;
    EXPECT_EQ(written.error, c.error) << c.name << ": " << written.reason();
    EXPECT_EQ(written.reason(), std::generic_category().message(c.error)) << c.name;
    if (!old.empty()) EXPECT_EQ(readFile(old), "old") << c.name;
    EXPECT_EQ(namesIn(folder), c.names) << c.name << ": no temporary file is left";
}

TEST(AtomicFile, ATargetItCannotReplaceGivesTheReasonAndLeavesTheOldFile) {
    ScratchDir dir;
    writeFile(dir.file("old.ksb"), "old");
    fs::create_directory(dir.path() / "folder.ksb");
    // The cases share one folder, so each must leave it as it was for the next. A missing folder
    // is not created on the way. With a slash at the end old.ksb/ names a folder, hence EISDIR
    // although old.ksb is a file; old.ksb/doc.ksb uses that file as a folder, hence ENOTDIR.
    const Unwritable cases[] = {
        {"missing folder", ENOENT, dir.file("missing/doc.ksb"), {"folder.ksb", "old.ksb"}},
        {"target is a folder", EISDIR, dir.file("folder.ksb"), {"folder.ksb", "old.ksb"}},
        {"name ends in a slash", EISDIR, dir.file("old.ksb/"), {"folder.ksb", "old.ksb"}},
        {"folder is a file", ENOTDIR, dir.file("old.ksb/doc.ksb"), {"folder.ksb", "old.ksb"}},
        {"no name", ENOENT, "", {"folder.ksb", "old.ksb"}},
    };
    for (const Unwritable& c : cases)
        expectRefused(c, dir.path(), dir.file("old.ksb"));
}

// Permissions do not hold root back, so the test takes one of two ways to a folder that refuses
// new files, and the expected error differs: EACCES or EROFS.
TEST(AtomicFile, AReadOnlyFolderGivesTheReasonAndLeavesTheOldFile) {
    if (::geteuid() != 0) {
        ScratchDir dir;
        writeFile(dir.file("old.ksb"), "old");
        // Read and execute still allow listing the folder and reading old.ksb, which the checks
        // need. Without write permission nothing in it can be created or renamed.
        fs::permissions(dir.path(), fs::perms::owner_read | fs::perms::owner_exec);
        expectRefused({"read-only folder", EACCES, dir.file("old.ksb"), {"old.ksb"}}, dir.path(),
                      dir.file("old.ksb"));
        // Given back before the scratch folder goes out of scope, because its entries cannot be
        // removed while it is read-only.
        fs::permissions(dir.path(), fs::perms::owner_all);
        return;
    }
    // Root writes into any folder: a read-only filesystem refuses it all the same.
    SmallDisk disk(64 * 1024);
    if (!disk.mounted()) GTEST_SKIP() << disk.whyNot();
    // The old file has to be there before the disk turns read-only.
    writeFile(disk.file("old.ksb"), "old");
    ASSERT_TRUE(disk.makeReadOnly());
    expectRefused({"read-only filesystem", EROFS, disk.file("old.ksb"), {"old.ksb"}}, disk.path(),
                  disk.file("old.ksb"));
}

TEST(AtomicFile, AFullDiskGivesTheReasonAndLeavesTheOldFile) {
    for (const bool fullBefore : {false, true}) {
        // A new disk in each round, so the filler of one round cannot affect the other.
        SmallDisk disk(64 * 1024);
        if (!disk.mounted()) GTEST_SKIP() << disk.whyNot();
        writeFile(disk.file("old.ksb"), "old");
        // Else the first writes go in whole and a later one in part before the disk is full.
        if (fullBefore) disk.fill();
        // The filler is a file of its own on the disk and shows up in the listing.
        const std::vector<std::string> names = fullBefore
                                                   ? std::vector<std::string>{"filler", "old.ksb"}
                                                   : std::vector<std::string>{"old.ksb"};
        expectRefused(
            {fullBefore ? "full before" : "full during", ENOSPC, disk.file("old.ksb"), names},
            disk.path(), disk.file("old.ksb"));
        // The space the new file took is free again.
        if (!fullBefore) EXPECT_TRUE(writeFileAtomically(disk.file("old.ksb"), "new"));
    }
}

// SIGKILL gives the writer no chance to tidy up, so the cleaning is left to the kernel: a file
// without a name is gone once its last descriptor is closed.
TEST(AtomicFile, AKilledWriterLeavesNothingBehind) {
    ScratchDir dir;
    // Asks the filesystem itself, since support for O_TMPFILE varies. Without it a temporary file
    // needs a name, and a killed process would leave that behind.
    const int probe = ::open(dir.path().c_str(), O_TMPFILE | O_WRONLY, 0600);
    if (probe < 0) GTEST_SKIP() << "this filesystem has no unnamed files";
    ::close(probe);
    writeFile(dir.file("old.ksb"), "old");
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child must not return into the test runner. If the signal failed to end it, _exit would,
    // and the WIFSIGNALED check in the parent would report that.
    if (child == 0) {
        AtomicFile file(dir.file("old.ksb"));
        (void)file.write("half of the new file");
        ::raise(SIGKILL);
        ::_exit(0);
    }
    int status = 0;
    // Waiting comes before looking at the folder: until the child is gone, its file may still be
    // open.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(readFile(dir.file("old.ksb")), "old");
    EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"old.ksb"});
}

// The AtomicFile stays alive to the end, so it is the failed write that must free the space and
// not the destructor. The 32 KiB of the other file do not fit on a disk of 64 KiB that the failed
// file has filled.
TEST(AtomicFile, AFailedWriteTakesItsFileAwayAtOnce) {
    SmallDisk disk(64 * 1024);
    if (!disk.mounted()) GTEST_SKIP() << disk.whyNot();
    AtomicFile file(disk.file("doc.ksb"));
    EXPECT_FALSE(file.write(std::string(256 * 1024, 'x')));
    // Before the commit, as before a message box: the space is free again.
    EXPECT_TRUE(writeFileAtomically(disk.file("other.ksb"), std::string(32 * 1024, 'y')));
    // After one failure the object stays failed, even though there is room again by now. The
    // commit reports the first error, ENOSPC, so a caller may skip the checks on single writes and
    // look at the commit alone.
    EXPECT_FALSE(file.write("more"));
    EXPECT_EQ(file.commit().error, ENOSPC);
    EXPECT_EQ(namesIn(disk.path()), std::vector<std::string>{"other.ksb"});
}

TEST(AtomicFile, ANameTakenAfterTheStartIsReplacedAsAtTheStart) {
    // What has the name by the commit is what the new file replaces, or refuses to.
    const struct {
        const char* name;
        // A plain function pointer is enough, as the lambdas capture nothing and get the folder as
        // an argument.
        void (*take)(const fs::path& folder); ///< gives doc.ksb's name to something
        int error;
        std::string target; ///< where the bytes go; empty: nowhere
        mode_t mode;        ///< of the target afterwards; 0: the usual one
    } cases[] = {
        {"a file",
         [](const fs::path& d) {
             writeFile((d / "doc.ksb").string(), "old");
             ::chmod((d / "doc.ksb").c_str(), 0600);
         },
         0, "doc.ksb", 0600},
        {"a folder", [](const fs::path& d) { fs::create_directory(d / "doc.ksb"); }, EISDIR, "", 0},
        {"a link into another folder",
         [](const fs::path& d) {
             writeFile((d / "sub/real.ksb").string(), "old");
             ::chmod((d / "sub/real.ksb").c_str(), 0640);
             fs::create_symlink("sub/real.ksb", d / "doc.ksb");
         },
         0, "sub/real.ksb", 0640},
        {"a link to a file not there yet",
         [](const fs::path& d) { fs::create_symlink("sub/real.ksb", d / "doc.ksb"); }, 0,
         "sub/real.ksb", 0},
    };
    for (const auto& c : cases) {
        ScratchDir dir;
        fs::create_directory(dir.path() / "sub");
        // At this point doc.ksb does not exist. A target, mode or link looked up now would be out
        // of date once take has run, so the commit has to look again.
        AtomicFile file(dir.file("doc.ksb"));
        ASSERT_TRUE(file.write("new")) << c.name;
        c.take(dir.path());
        const WriteResult written = file.commit();
        EXPECT_EQ(written.error, c.error) << c.name << ": " << written.reason();
        if (c.target.empty()) {
            EXPECT_TRUE(fs::is_directory(dir.path() / "doc.ksb")) << c.name;
        } else {
            EXPECT_EQ(readFile(dir.file(c.target)), "new") << c.name;
            // An existing file passes on its mode, 0600 or 0640. Where there was none, the new
            // file gets the usual one under the umask.
            EXPECT_EQ(modeOf(dir.file(c.target)), c.mode ? c.mode : 0666 & ~currentUmask())
                << c.name;
        }
        // The listing covers the top folder alone, so sub is checked separately. There real.ksb is
        // the one entry allowed, and for two of the cases there is none.
        EXPECT_EQ(namesIn(dir.path()), (std::vector<std::string>{"doc.ksb", "sub"}))
            << c.name << ": no temporary file is left";
        EXPECT_LE(namesIn(dir.path() / "sub").size(), 1u) << c.name << ": nor there";
    }
}

/// The descriptors this process has open.
size_t openDescriptors() {
    // The listing itself holds a descriptor open and counts it. As that happens in each call, it
    // cancels out when two counts are compared.
    return size_t(std::distance(fs::directory_iterator("/proc/self/fd"), {}));
}

TEST(AtomicFile, AFolderFlushHoldsFewFoldersAndLetsThemAllGo) {
    if (!fs::is_directory("/proc/self/fd")) GTEST_SKIP() << "no /proc to count descriptors";
    ScratchDir dir;
    const size_t before = openDescriptors();
    {
        // Not passed to the writes: being in scope is enough for them to leave their folders with
        // it. The inner block ends its life before the last count is taken.
        FolderFlush flush;
        // More folders than it keeps open, each written twice: new, then replaced.
        for (int round = 0; round < 2; ++round)
            for (int f = 0; f < 100; ++f) {
                const fs::path folder = dir.path() / std::to_string(f);
                fs::create_directories(folder);
                ASSERT_TRUE(writeFileAtomically((folder / "doc.svg").string(),
                                                "round " + std::to_string(round)));
            }
        // With 100 folders, one descriptor per folder would break this bound, so some must have
        // been let go while the writing went on.
        EXPECT_LE(openDescriptors(), before + 64);
        EXPECT_GT(openDescriptors(), before) << "the folders wait for their flush";
    }
    EXPECT_EQ(openDescriptors(), before);
    // The second round replaced the files of the first, including those in folders that were no
    // longer held open.
    for (int f = 0; f < 100; ++f)
        EXPECT_EQ(readFile((dir.path() / std::to_string(f) / "doc.svg").string()), "round 1");
}

// The pieces are joined in the order written and appear under the name in one step. The commit
// ends the object's work: a second one fails instead of putting the file in place again.
TEST(AtomicFile, StreamsPiecesAndCommitsOnce) {
    ScratchDir dir;
    AtomicFile file(dir.file("doc.ksb"));
    for (const char* piece : {"one ", "two ", "three"})
        ASSERT_TRUE(file.write(piece));
    EXPECT_FALSE(fs::exists(dir.file("doc.ksb"))) << "nothing is in place before the commit";
    ASSERT_TRUE(file.commit());
    EXPECT_EQ(readFile(dir.file("doc.ksb")), "one two three");
    EXPECT_FALSE(file.commit());
}

} // namespace
} // namespace kestro
