// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/formats/profile.h"

#include "support/fixtures.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <ostream>
#include <unistd.h>

namespace kestro {
namespace {

using namespace std::string_literals;

// Checks reading and writing of settings kept as sections of key=value lines. The first part works
// on text in memory: profileInt and profileString look a key up, and setProfileString changes one
// key in place. Tables of cases drive these tests, and each case's name becomes part of its test's
// name. The second part runs the same operations on real files in a scratch folder, where a write
// must either succeed or leave the old file as it was, and failures must carry a message in
// English and Russian.
struct IntCase {
    const char* name;
    std::string text, section, key;
    int32_t expected;
};

// GoogleTest finds this overload through the argument's namespace and prints the case name in
// failure reports instead of the raw bytes of the struct.
void PrintTo(const IntCase& c, std::ostream* os) {
    *os << c.name;
}

// Has no state of its own; it only ties the parameter type to the tests written with TEST_P.
class ProfileInt : public ::testing::TestWithParam<IntCase> {};

// 77 is the fallback and no case stores it, so seeing it means that no value was found. An empty
// value counts as not found, but text that is no number reads as 0.
TEST_P(ProfileInt, ReadsLeadingNumberOrFallback) {
    const IntCase& c = GetParam();
    EXPECT_EQ(profileInt(c.text, c.section, c.key, 77), c.expected);
}

// Names are matched without regard to case, and the first match wins: the search stays in the
// first section of that name, even if a later one of the same name has the key. A header without
// its closing bracket starts no section, so in the last case A still belongs to Options. The
// lambda at the end supplies test names, which must be unique and made of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProfileInt,
    ::testing::Values(
        IntCase{"Plain", "[Options]\nA=2\n", "Options", "A", 2},
        IntCase{"LeadingBlank", "[Options]\nA= 7\n", "Options", "A", 7},
        IntCase{"BlanksAroundKey", "[Options]\n\t A \t=\t 7 \n", "Options", "A", 7},
        IntCase{"Negative", "[Options]\nA=-3\n", "Options", "A", -3},
        IntCase{"Plus", "[Options]\nA=+4\n", "Options", "A", 4},
        IntCase{"NotANumber", "[Options]\nA=abc\n", "Options", "A", 0},
        IntCase{"TrailingJunk", "[Options]\nA=12abc\n", "Options", "A", 12},
        IntCase{"Saturates", "[Options]\nA=99999999999\n", "Options", "A",
                std::numeric_limits<int32_t>::max()},
        IntCase{"EmptyValue", "[Options]\nA=\n", "Options", "A", 77},
        IntCase{"MissingKey", "[Options]\nB=1\n", "Options", "A", 77},
        IntCase{"MissingSection", "[Colors]\nA=1\n", "Options", "A", 77},
        IntCase{"EmptyText", "", "Options", "A", 77},
        IntCase{"SectionCase", "[oPTIONS]\nA=5\n", "Options", "A", 5},
        IntCase{"KeyCase", "[Options]\nshowsplash=5\n", "Options", "ShowSplash", 5},
        IntCase{"BlanksInHeader", "  [ Options ]  ; note\nA=5\n", "Options", "A", 5},
        IntCase{"CrLf", "[Options]\r\nA=6\r\n", "Options", "A", 6},
        IntCase{"NoFinalBreak", "[Options]\nA=8", "Options", "A", 8},
        IntCase{"ByteOrderMark", "\xEF\xBB\xBF[Options]\nA=9\n", "Options", "A", 9},
        IntCase{"FirstKeyWins", "[Options]\nA=1\nA=2\n", "Options", "A", 1},
        IntCase{"FirstSectionOnly", "[Options]\nB=1\n[Options]\nA=2\n", "Options", "A", 77},
        IntCase{"KeyOfOtherSection", "[Colors]\nA=1\n[Options]\nB=2\n", "Options", "A", 77},
        IntCase{"KeyBeforeAnySection", "A=1\n[Options]\n", "Options", "A", 77},
        IntCase{"CommentIsNoKey", "[Options]\n;A=1\n", "Options", "A", 77},
        IntCase{"LineWithoutEquals", "[Options]\nA\n", "Options", "A", 77},
        IntCase{"UnclosedHeaderIsNoSection", "[Options]\n[Colors\nA=3\n", "Options", "A", 3}),
    [](const auto& info) { return std::string(info.param.name); });

struct StringCase {
    const char* name;
    std::string text;
    // Size in characters including room for a terminator, as with a C buffer: 9 leaves eight
    // characters, and both 1 and 0 leave none.
    size_t buffer;
    std::string expected;
};

void PrintTo(const StringCase& c, std::ostream* os) {
    *os << c.name;
}

class ProfileString : public ::testing::TestWithParam<StringCase> {};

// The fallback is cut in the same way as a stored value: with a buffer of 3, "25.0" comes back as
// "25".
TEST_P(ProfileString, ReadsValueCutToBuffer) {
    const StringCase& c = GetParam();
    EXPECT_EQ(profileString(c.text, "Bond", "Length", "25.0", c.buffer), c.expected);
}

// Here an empty value counts as found and gives an empty string, unlike in profileInt. Blanks
// around the value are dropped and those inside it kept. A carriage return belongs to the line end
// only when it stands directly before the line feed.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProfileString,
    ::testing::Values(StringCase{"Fits", "[Bond]\nLength = 12.5 \n", 9, "12.5"},
                      StringCase{"InnerBlanksKept", "[Bond]\nLength=a  b\n", 9, "a  b"},
                      StringCase{"CutToEight", "[Bond]\nLength=123456789012\n", 9, "12345678"},
                      StringCase{"ExactlyEight", "[Bond]\nLength=12345678\n", 9, "12345678"},
                      StringCase{"BufferOfOne", "[Bond]\nLength=12\n", 1, ""},
                      StringCase{"BufferOfNone", "[Bond]\nLength=12\n", 0, ""},
                      StringCase{"EmptyValue", "[Bond]\nLength=\n", 9, ""},
                      StringCase{"Missing", "[Bond]\nWidth=2\n", 9, "25.0"},
                      StringCase{"FallbackCut", "", 3, "25"},
                      StringCase{"CrKeptInsideLine", "[Bond]\nLength=1\r2\r\n", 9, "1\r2"}),
    [](const auto& info) { return std::string(info.param.name); });

// The text before and after setting one key; the two are compared whole, so a change to any other
// byte fails the test.
struct WriteCase {
    const char* name;
    std::string before, section, key, value, after;
};

void PrintTo(const WriteCase& c, std::ostream* os) {
    *os << c.name;
}

class ProfileWrite : public ::testing::TestWithParam<WriteCase> {};

TEST_P(ProfileWrite, ChangesOnlyTheKey) {
    const WriteCase& c = GetParam();
    std::string text = c.before;
    ASSERT_TRUE(setProfileString(text, c.section, c.key, c.value));
    EXPECT_EQ(text, c.after);
    // The second write finds the key already there and must replace the value with itself, neither
    // adding a line nor piling up blanks.
    const std::string again = text;
    ASSERT_TRUE(setProfileString(text, c.section, c.key, c.value));
    EXPECT_EQ(text, again) << "a repeated write changes nothing";
    // No case writes "-", so getting it back would mean that the key just written cannot be found.
    EXPECT_EQ(profileString(text, c.section, c.key, "-", 256), c.value);
}

// A new key goes behind the last key of its section, ahead of trailing comments and blank lines,
// or right behind the header if there is no key. New lines copy the line end of the first line, or
// use CR LF if there is none. Replacing keeps the blanks around the equals sign but drops the
// whole old value, including "; x", which is no comment there. A lone CR at the very end is
// followed by CR LF, because a bare line feed would absorb it into the line end.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProfileWrite,
    ::testing::Values(
        WriteCase{"CreatesInEmpty", "", "Options", "A", "1", "[Options]\r\nA=1\r\n"},
        WriteCase{"Replaces", "; top\r\n[Options]\r\nA=1\r\nB=2\r\n", "options", "a", "9",
                  "; top\r\n[Options]\r\nA=9\r\nB=2\r\n"},
        WriteCase{"ReplacesWholeValueKeepingBlanks", "[Options]\n  A =  old  ; x \nB=2\n",
                  "Options", "A", "new", "[Options]\n  A =  new \nB=2\n"},
        WriteCase{"ReplacesEmptyValue", "[Options]\nA=\nB=2\n", "Options", "A", "5",
                  "[Options]\nA=5\nB=2\n"},
        WriteCase{"ReplacesFirstOnly", "[Options]\nA=1\nA=2\n", "Options", "A", "3",
                  "[Options]\nA=3\nA=2\n"},
        WriteCase{"ReplacesOnLastLine", "[Options]\nA=1", "Options", "A", "22", "[Options]\nA=22"},
        WriteCase{"AppendsAfterLastKey", "[Options]\nA=1\n; c\n\n[Colors]\nR=0\n", "Options", "B",
                  "2", "[Options]\nA=1\nB=2\n; c\n\n[Colors]\nR=0\n"},
        WriteCase{"AppendsAfterHeader", "[Options]\n\n[Colors]\n", "Options", "B", "2",
                  "[Options]\nB=2\n\n[Colors]\n"},
        WriteCase{"AppendsToFirstOfTwin", "[Options]\nA=1\n[Options]\nB=1\n", "Options", "B", "2",
                  "[Options]\nA=1\nB=2\n[Options]\nB=1\n"},
        WriteCase{"AppendsAfterUnterminated", "[Options]\r\nA=1", "Options", "B", "2",
                  "[Options]\r\nA=1\r\nB=2\r\n"},
        WriteCase{"LoneCrStaysInLine", "[Options]\nA=1\r", "Options", "B", "2",
                  "[Options]\nA=1\r\r\nB=2\n"},
        WriteCase{"AppendsSection", "[Options]\nA=1\n", "Bond", "Length", "25.0",
                  "[Options]\nA=1\n[Bond]\nLength=25.0\n"},
        WriteCase{"AppendsSectionAfterUnterminated", ";only", "Bond", "Width", "1.3",
                  ";only\r\n[Bond]\r\nWidth=1.3\r\n"},
        WriteCase{"FirstLineSetsLineEnd", "[Options]\nA=1\r\n", "Bond", "Width", "1.3",
                  "[Options]\nA=1\r\n[Bond]\nWidth=1.3\n"},
        WriteCase{"KeepsByteOrderMark", "\xEF\xBB\xBF", "Options", "A", "1",
                  "\xEF\xBB\xBF[Options]\r\nA=1\r\n"},
        WriteCase{"KeepsJunkBytes", "[Options]\n\x01\xff\0x\nA=1\n"s, "Options", "A", "2",
                  "[Options]\n\x01\xff\0x\nA=2\n"s}),
    [](const auto& info) { return std::string(info.param.name); });

// Reading drops the blanks around a value, so storing them could never be read back. Blanks
// already standing before the old value stay, and writing twice must not add more.
TEST(ProfileWrite, StoresValueWithoutSurroundingBlanks) {
    const std::pair<std::string, std::string> cases[] = {
        {"[Options]\nA = 1\n", "[Options]\nA = 2\n"}, {"[Options]\n", "[Options]\nA=2\n"}};
    // Copies each pair on purpose: setProfileString changes the text in place, while the table is
    // const.
    for (auto [text, after] : cases) {
        for (int repeat = 0; repeat < 2; ++repeat)
            ASSERT_TRUE(setProfileString(text, "Options", "A", " \t2 "));
        EXPECT_EQ(text, after);
    }
}

TEST(ProfileWrite, RefusesNamesThatWouldNotReadBack) {
    // Each of these would be read back differently. A closing bracket ends the header early, an
    // equals sign ends the key, a leading semicolon or opening bracket turns the line into a
    // comment or a header, outer blanks are dropped, and a line break splits the line.
    const struct {
        std::string section, key, value;
    } refused[] = {{"", "A", "1"},          {"Options", "", "1"},   {"Opt]ions", "A", "1"},
                   {" Options", "A", "1"},  {"Options", "A ", "1"}, {"Options", "A=B", "1"},
                   {"Options", ";A", "1"},  {"Options", "[A", "1"}, {"Options", "A", "1\n2"},
                   {"Options", "A", "1\r"}, {"Opt\nions", "A", "1"}};
    for (const auto& r : refused) {
        std::string text = "[Options]\nA=0\n";
        EXPECT_FALSE(setProfileString(text, r.section, r.key, r.value))
            << r.section << "/" << r.key;
        // A refusal must come before the first change to the text.
        EXPECT_EQ(text, "[Options]\nA=0\n");
    }
}

TEST(ProfileFile, FirstWriteCreatesAndLaterWritesKeepOtherLines) {
    test::ScratchDir dir;
    const std::string path = dir.file("kestro.ini");
    std::string text = "stale";
    // A file that does not exist yet reads as empty and counts as success, so a first start needs
    // no special case. The old contents of the string are replaced.
    ASSERT_TRUE(readProfileFile(path, text).done());
    EXPECT_EQ(text, std::string());
    ASSERT_TRUE(writeProfileString(path, "Options", "A", "1").done());
    EXPECT_EQ(test::readFile(path), "[Options]\r\nA=1\r\n");

    test::writeFile(path, "; keep me\n[Options]\nA=1\n\n[Other]\nZ = zz \n");
    ASSERT_TRUE(writeProfileString(path, "OPTIONS", "A", "2").done());
    ASSERT_TRUE(writeProfileString(path, "Other", "Y", "y").done());
    // The section was given as OPTIONS, yet the header keeps its own spelling. The trailing blank
    // after zz survives as well, since only the line of the changed key is rewritten.
    EXPECT_EQ(test::readFile(path), "; keep me\n[Options]\nA=2\n\n[Other]\nZ = zz \nY=y\n");
    ASSERT_TRUE(readProfileFile(path, text).done());
    EXPECT_EQ(text, test::readFile(path));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()),
                            std::filesystem::directory_iterator()),
              1)
        << "no temporary file is left beside the target";
}

TEST(ProfileFile, FailedWriteLeavesTheOldFile) {
    test::ScratchDir dir;
    // The folder is not created on the way; the write simply fails.
    EXPECT_FALSE(writeProfileString(dir.file("missing/kestro.ini"), "Options", "A", "1").done());
    EXPECT_FALSE(std::filesystem::exists(dir.file("missing")));

    const std::string path = dir.file("kestro.ini");
    test::writeFile(path, "[Options]\nA=1\n");
    // The equals sign in the key makes setProfileString refuse, so nothing may reach the disk.
    EXPECT_FALSE(writeProfileString(path, "Options", "A=", "2").done());
    EXPECT_EQ(test::readFile(path), "[Options]\nA=1\n");

    EXPECT_FALSE(writeProfileString(dir.path().string(), "Options", "A", "2").done())
        << "a folder is no profile file";
    std::string text;
    EXPECT_FALSE(readProfileFile(dir.path().string(), text).done());

    // Permission bits do not hold root back, so as root the write would succeed and the check
    // would fail.
    if (::geteuid() != 0) { // root writes anywhere
        // The file itself stays writable and only its folder is closed to changes. The expected
        // failure therefore shows that a write needs to make an entry in the folder, not just
        // overwrite the file.
        std::filesystem::permissions(dir.path(), std::filesystem::perms::owner_read |
                                                     std::filesystem::perms::owner_exec);
        EXPECT_FALSE(writeProfileString(path, "Options", "A", "2").done());
        // Without write permission on the folder, its files could not be deleted afterwards.
        std::filesystem::permissions(dir.path(), std::filesystem::perms::owner_all);
        EXPECT_EQ(test::readFile(path), "[Options]\nA=1\n");
    }
}

TEST(ProfileFile, FailuresSayWhyAndAreQuietForTheEditor) {
    test::ScratchDir dir;
    const std::string path = dir.file("kestro.ini");
    test::writeFile(path, "[Options]\nA=1\n");
    std::string text;
    // The calls run while the array is being built, so all three results exist before the loop
    // checks the first one.
    const struct {
        IoResult result;
        const char* en;
        const char* ru;
    } cases[] = {
        {readProfileFile(dir.path().string(), text), "the file could not be read",
         "не удалось прочитать файл"},
        {writeProfileString(dir.file("missing/kestro.ini"), "Options", "A", "1"),
         "the file could not be written", "не удалось записать файл"},
        {writeProfileString(path, "Options", "A=", "2"),
         "the key or its value cannot be kept in this file",
         "ключ или его значение нельзя сохранить в этом файле"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.result.status, IoStatus::Failed) << c.en;
        // Has to be an ASSERT, because the lines below dereference the message.
        ASSERT_TRUE(c.result.message) << c.en;
        EXPECT_EQ(c.result.message->en, c.en);
        EXPECT_EQ(c.result.message->ru, c.ru);
        EXPECT_FALSE(c.result.message->editorShows) << c.en;
    }
}

} // namespace
} // namespace kestro
