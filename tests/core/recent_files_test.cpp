// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/app/recent_files.h"

#include "core/commands.h"
#include "support/fixtures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kestro {
namespace {

using Paths = std::vector<std::string>;

// Each row holds the list before, the path added and the list expected after. A path already
// listed moves to the front instead of appearing twice, and a ninth path pushes out the last:
// adding "9" to "1" through "8" drops "8", while adding "8" only moves it.
TEST(RecentFiles, NewestFirstOnceAndEightAtMost) {
    const struct {
        Paths before;
        std::string added;
        Paths after;
    } cases[] = {
        {{}, "a", {"a"}},
        {{"a", "b"}, "c", {"c", "a", "b"}},
        {{"a", "b", "c"}, "b", {"b", "a", "c"}},
        {{"a", "b"}, "a", {"a", "b"}},
        {{"1", "2", "3", "4", "5", "6", "7", "8"}, "9", {"9", "1", "2", "3", "4", "5", "6", "7"}},
        {{"1", "2", "3", "4", "5", "6", "7", "8"}, "8", {"8", "1", "2", "3", "4", "5", "6", "7"}},
    };
    for (const auto& c : cases) {
        RecentFiles recent{c.before, {}};
        addRecentFile(recent, c.added);
        EXPECT_EQ(recent.paths, c.after) << c.added;
    }
}

TEST(RecentFiles, OwnSectionReadsBackAndKeepsTheRestOfTheFile) {
    test::ScratchDir dir;
    const std::string ini = dir.file("kestro.ini");
    // Another section is already in the file, so the write has to leave these bytes in place and
    // put its own section after them.
    test::writeFile(ini, "[Options]\r\nlang=1\r\n");
    RecentFiles recent;
    // Eight adds fill every slot. Each goes to the front, so d7, the last one added, is the path
    // expected under File1.
    for (int i = 0; i < 8; ++i)
        addRecentFile(recent, "/docs/d" + std::to_string(i) + ".ksb");
    recent.folder = "/docs";
    ASSERT_TRUE(writeRecentFiles(ini, recent).done());
    EXPECT_EQ(readRecentFiles(ini).paths, recent.paths);
    EXPECT_EQ(readRecentFiles(ini).folder, "/docs");
    const std::string text = test::readFile(ini);
    EXPECT_TRUE(text.starts_with("[Options]\r\nlang=1\r\n[Recent]\r\nFile1=/docs/d7.ksb\r\n"))
        << text;

    // A shorter list empties the slots after it.
    recent.paths = {"/docs/only.ksb"};
    ASSERT_TRUE(writeRecentFiles(ini, recent).done());
    EXPECT_EQ(readRecentFiles(ini).paths, Paths{"/docs/only.ksb"});
    // The unused key stays in the file with an empty value, and reading skips it, which is why the
    // list above has one path and not eight.
    EXPECT_NE(test::readFile(ini).find("File8=\r\n"), std::string::npos);
}

TEST(RecentFiles, MissingFileOrKeysReadAsAnEmptyList) {
    test::ScratchDir dir;
    EXPECT_TRUE(readRecentFiles(dir.file("none.ini")).paths.empty());
    const std::string ini = dir.file("kestro.ini");
    // Gaps in the numbering are skipped, and a path listed twice, here under File2 and File5, is
    // read once.
    test::writeFile(ini, "[Recent]\nFile2=/b.ksb\nFile5=/b.ksb\nFile7=/c.mol\n");
    EXPECT_EQ(readRecentFiles(ini).paths, (Paths{"/b.ksb", "/c.mol"}));
}

TEST(RecentFiles, FilesThatAreGoneAreDropped) {
    test::ScratchDir dir;
    test::writeFile(dir.file("here.ksb"), "x");
    // The third path is the scratch folder itself: it exists but is not a file, so it goes as
    // well.
    RecentFiles recent{{dir.file("gone.ksb"), dir.file("here.ksb"), dir.path().string()}, {}};
    EXPECT_TRUE(dropMissingFiles(recent));
    EXPECT_EQ(recent.paths, Paths{dir.file("here.ksb")});
    // The result tells whether the list changed, so a second pass over the cleaned list returns
    // false.
    EXPECT_FALSE(dropMissingFiles(recent));
}

TEST(RecentFiles, DialogsStartInTheDocumentsFolderElseTheLastOne) {
    test::ScratchDir dir;
    std::filesystem::create_directories(dir.path() / "docs");
    std::filesystem::create_directories(dir.path() / "last");
    const std::string docs = (dir.path() / "docs").string(), last = (dir.path() / "last").string();
    // The document's folder wins if it exists on disk, then the last folder under the same
    // condition, else the result is empty. "gone" is not created, so the third row falls back to
    // last and the fourth to "".
    const struct {
        std::string document, lastFolder, expected;
    } cases[] = {
        {docs + "/a.ksb", last, docs},
        {"Untitled", last, last},
        {dir.file("gone/a.ksb"), last, last},
        {"Untitled", dir.file("gone"), ""},
        {"", "", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(dialogFolder(c.document, {{}, c.lastFolder}), c.expected) << c.document;
}

} // namespace
} // namespace kestro
