// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/app/settings.h"

#include "core/common/texts.h"
#include "support/fixtures.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <limits>

namespace kestro {
namespace {

// Tests how Settings are read from and written to an ini file, using a temporary folder for the
// files. A table lists the integer and switch keys with their default and the rule for turning a
// stored number into a value, and several tests loop over it. Reading never writes, loading also
// marks the first start, saving writes most keys, and a few keys have write functions of their
// own. Bond values and zoom have limits and are tested separately.
enum class Rule { ExactlyOne, NonZero, Number };

// One row of the table: where a setting is stored and how to read it back out of a Settings
// object.
struct Key {
    const char* section;
    const char* name;
    // The number that counts as stored when the key is missing; it goes through the rule like any
    // other.
    int32_t fallback;
    Rule rule;
    // Gives switches as 0 or 1, so that they and the numbers can be compared in the same way.
    int32_t (*get)(const Settings&);
};

// A macro because member has to be written into the lambda as a name. The lambda captures nothing,
// so it converts to the plain function pointer in Key.
#define KEY(section, name, fallback, rule, member)                                                 \
    Key {                                                                                          \
        section, name, fallback, Rule::rule,                                                       \
            [](const Settings& s) { return static_cast<int32_t>(s.member); }                       \
    }

// A new integer or switch setting needs a row here to be covered by the loops below. The stored
// name can differ from the member: FontInterlaced is read into fontItalic.
const Key keys[] = {
    KEY("Options", "ShowSplash", 1, ExactlyOne, showSplash),
    KEY("Options", "AtomNumber", 0, NonZero, atomNumber),
    KEY("Options", "ChangeWidthOnResize", 0, NonZero, changeWidthOnResize),
    KEY("Options", "RememberBondLength", 1, NonZero, rememberBondLength),
    KEY("Options", "Style", 1, NonZero, style),
    KEY("Options", "Notify", 1, ExactlyOne, notify),
    KEY("Options", "ShowCH3Terminal", 0, NonZero, showCH3Terminal),
    KEY("Options", "FontItem", 11, Number, fontItem),
    KEY("Options", "Font", 1, Number, font),
    KEY("Options", "Charset", 0, Number, charset),
    KEY("Options", "FontTransparent", 1, ExactlyOne, fontTransparent),
    KEY("Options", "FontUnderlined", 0, NonZero, fontUnderlined),
    KEY("Options", "FontStricked", 0, NonZero, fontStricked),
    KEY("Options", "FontInterlaced", 0, NonZero, fontItalic),
    KEY("Options", "FontBold", 0, NonZero, fontBold),
    KEY("Options", "StartupNew", 1, ExactlyOne, startupNew),
    KEY("Options", "ShowRuler", 1, ExactlyOne, showRuler),
    KEY("Options", "StatusBar", 1, ExactlyOne, statusBar),
    KEY("Options", "PageEdges", 1, ExactlyOne, pageEdges),
    KEY("Options", "DrawGrid", 0, ExactlyOne, drawGrid),
    KEY("Options", "ColorFormulae", 1, ExactlyOne, colorFormulae),
    KEY("Options", "StandardKeys", 0, NonZero, standardKeys),
    KEY("Options", "ValenceWarnings", 1, NonZero, valenceWarnings),
    KEY("Options", "AutosaveSeconds", 60, Number, autosaveSeconds),
    KEY("Options", "UndoMemoryMB", 256, Number, undoMemoryMB),
    KEY("Options", "lang", 0, Number, language),
    KEY("Options", "1stboot", 0, Number, firstBoot),
    KEY("Colors", "ColR", 0, Number, colR),
    KEY("Colors", "ColG", 0, Number, colG),
    KEY("Colors", "ColB", 0, Number, colB),
    KEY("Colors", "BColR", 255, Number, bColR),
    KEY("Colors", "BColG", 255, Number, bColG),
    KEY("Colors", "BColB", 255, Number, bColB),
    KEY("Pictures", "Dpi", 300, Number, pictureDpi),
    KEY("Pictures", "Crop", 1, NonZero, pictureCrop),
    KEY("Pictures", "Margin", 5, Number, pictureMargin),
    KEY("Pictures", "Transparent", 0, ExactlyOne, pictureTransparent),
};

#undef KEY

// The result is what Key::get should return. A stored 2 gives 0 under ExactlyOne, 1 under NonZero
// and 2 under Number.
int32_t expectedFor(const Key& key, int32_t stored) {
    switch (key.rule) {
    case Rule::ExactlyOne:
        return stored == 1;
    case Rule::NonZero:
        return stored != 0;
    case Rule::Number:
        return stored;
    }
    // Not reached for the three rules; -1 would make a comparison with a switch fail.
    return -1;
}

/// The settings as the program reads them at start-up, from a file that can be read.
Settings loaded(const std::string& ini) {
    Settings s;
    EXPECT_TRUE(loadSettings(ini, s).done());
    return s;
}

// Unlike loaded, this uses readSettings, which leaves the file alone and does not mark the first
// start.
Settings read(const std::string& ini) {
    Settings s;
    EXPECT_TRUE(readSettings(ini, s).done());
    return s;
}

void save(const std::string& ini, const Settings& s) {
    EXPECT_TRUE(saveSettings(ini, s).done());
}

TEST(Settings, NoFileGivesDefaultsAndMarksTheFirstStart) {
    test::ScratchDir dir;
    const std::string ini = dir.file("kestro.ini");
    // This first load still reports firstBoot as 0, the table's default, although it writes
    // 1stboot=1 to the file. The next load reads that 1, which is how the program tells a first
    // start from later ones.
    const Settings s = loaded(ini);
    for (const Key& key : keys)
        EXPECT_EQ(key.get(s), expectedFor(key, key.fallback)) << key.name;
    EXPECT_FLOAT_EQ(s.length, 25.0f);
    EXPECT_FLOAT_EQ(s.width, 1.3f);
    EXPECT_FLOAT_EQ(s.rate, 1.0f);
    EXPECT_EQ(test::readFile(ini), "[Options]\r\n1stboot=1\r\n");

    EXPECT_EQ(loaded(ini).firstBoot, 1);
    EXPECT_EQ(test::readFile(ini), "[Options]\r\n1stboot=1\r\n")
        << "written only at the first start";
}

TEST(Settings, ReadWritesNothing) {
    test::ScratchDir dir;
    EXPECT_EQ(read(dir.file("kestro.ini")).firstBoot, 0);
    // A missing file counts as success and must not be created by reading.
    EXPECT_FALSE(std::filesystem::exists(dir.file("kestro.ini")));
}

TEST(Settings, EveryKeyFollowsItsRule) {
    // 2, -1 and 200 separate the rules: ExactlyOne takes them as off, NonZero as on, and Number
    // keeps them.
    for (const int32_t stored : {0, 1, 2, -1, 200}) {
        for (const Key& key : keys) {
            // A new folder for each key and value, so the file holds just the one key and the
            // other settings cannot affect it.
            test::ScratchDir dir;
            const std::string ini = dir.file("kestro.ini");
            test::writeFile(ini, "[" + std::string(key.section) + "]\n" + key.name + "=" +
                                     std::to_string(stored) + "\n");
            EXPECT_EQ(key.get(read(ini)), expectedFor(key, stored)) << key.name << "=" << stored;
        }
    }
}

TEST(Settings, SwitchesTellExactlyOneFromNonZero) {
    test::ScratchDir dir;
    const std::string ini = dir.file("kestro.ini");
    // The same stored 2 turns ShowSplash off and AtomNumber on, because their rules differ.
    // 1stboot is present, so loading does not write to the file.
    test::writeFile(ini,
                    "[Options]\r\nShowSplash=2\r\nAtomNumber=2\r\nFontItem=11\r\n1stboot=1\r\n");
    const Settings s = loaded(ini);
    EXPECT_FALSE(s.showSplash);
    EXPECT_TRUE(s.atomNumber);
    // FontItem is a position in the size list, not a size: item 11 is size 12.
    EXPECT_EQ(labelSizeForItem(s.fontItem), 12);
}

TEST(Settings, BondValuesAreShortStrings) {
    // Only the first eight characters count, so 123456789 reads as 12345678. Values are also
    // limited to what fits in eight characters: 99999999 would round to 100000000 as a float, so
    // the upper limit is 99999992, the float just below it, and the lower one is -9999999, where
    // the sign takes a place.
    const struct {
        const char* stored;
        float expected;
    } cases[] = {{"25.37", 25.37f},
                 {" 30 ", 30.0f},
                 {"abc", 0.0f},
                 {"", 0.0f},
                 {"1.5xyz", 1.5f},
                 {"123456789", 12345678.0f},
                 {"-2.5", -2.5f},
                 {"1e3", 1000.0f},
                 {"99999999", 99999992.0f},
                 {"1e38", 99999992.0f},
                 {"-1e38", -9999999.0f}};
    for (const auto& c : cases) {
        test::ScratchDir dir;
        const std::string ini = dir.file("kestro.ini");
        test::writeFile(ini,
                        std::string("[Bond]\nLength=") + c.stored + "\nWidth=" + c.stored + "\n");
        const Settings s = read(ini);
        EXPECT_FLOAT_EQ(s.length, c.expected) << c.stored;
        EXPECT_FLOAT_EQ(s.width, c.expected) << c.stored;
    }
}

TEST(Settings, BondValuesReadBackAsSaved) {
    for (const char* stored : {"99999999", "1e38", "-1e38", "123456789", "-2.5"}) {
        // Works on text alone, without a file. The stored values are those at or beyond the
        // limits, where a saved number could be cut off on the next reading.
        const Settings first = settingsFromText(std::string("[Bond]\nLength=") + stored + "\n");
        std::string text;
        putSettings(text, first);
        const Settings second = settingsFromText(text);
        // Compared exactly, not with a float tolerance, since near the limit neighbouring floats
        // are 8 apart.
        EXPECT_EQ(second.length, first.length) << stored;
        std::string again = text;
        // Writing the same settings again must change nothing, so repeated saving cannot make the
        // value drift or keys appear twice.
        putSettings(again, second);
        EXPECT_EQ(again, text) << stored;
    }
}

// Every field set here differs from its default, so a field that is not saved, or not reset when
// reading fails, shows up in the tests. A new setting should get such a value here too.
Settings unusual() {
    Settings s;
    // These three have more decimals than the file keeps: they are saved as 25.4, 1.0 and 0.7.
    s.length = 25.37f;
    s.width = 0.96f;
    s.rate = 0.73f;
    s.drawGrid = true;
    s.showSplash = false;
    s.startupNew = false;
    s.changeWidthOnResize = true;
    s.rememberBondLength = false;
    s.notify = false;
    s.showCH3Terminal = true;
    s.atomNumber = true;
    s.showRuler = false;
    s.pageEdges = false;
    s.style = false;
    s.colorFormulae = false;
    s.fontItem = 3;
    s.font = 42;
    s.charset = 2;
    s.fontBold = true;
    s.fontItalic = true;
    s.fontUnderlined = true;
    s.fontStricked = true;
    s.fontTransparent = false;
    s.colR = 10;
    s.colG = 20;
    s.colB = 30;
    s.bColR = 40;
    s.bColG = 50;
    s.bColB = 60;
    s.standardKeys = true;
    s.valenceWarnings = false;
    s.statusBar = false;
    s.language = 1;
    s.firstBoot = 7;
    s.zoom = 300;
    s.autosaveSeconds = 15;
    s.undoMemoryMB = 64;
    s.pictureDpi = 600;
    s.pictureCrop = false;
    s.pictureMargin = 12;
    s.pictureTransparent = true;
    return s;
}

TEST(Settings, AFileThatCannotBeReadGivesTheDefaultsAndIsNotWritten) {
    test::ScratchDir dir;
    const std::string folder = dir.path().string(); // a folder reads as no profile file
    // Filled with other values first, so the defaults seen below must have been written by the
    // failed read and not simply left in place.
    Settings s = unusual();
    EXPECT_FALSE(readSettings(folder, s).done());
    for (const Key& key : keys)
        EXPECT_EQ(key.get(s), key.get(Settings{})) << key.name;
    EXPECT_FLOAT_EQ(s.length, 25.0f);
    s = unusual();
    EXPECT_FALSE(loadSettings(folder, s).done());
    // The value was 7, so loading has reset it as well, and the failed load does not count as a
    // first start.
    EXPECT_EQ(s.firstBoot, 0);
    EXPECT_FALSE(saveSettings(folder, unusual()).done());
    EXPECT_TRUE(std::filesystem::is_directory(folder));
}

TEST(Settings, SaveWritesTheKeptKeysInOrder) {
    test::ScratchDir dir;
    const std::string ini = dir.file("kestro.ini");
    save(ini, unusual());
    // The comparison covers the whole file, so a new key or a changed order must be entered here.
    // StatusBar, lang and 1stboot are absent because saving leaves them to their own writers.
    EXPECT_EQ(test::readFile(ini),
              "[Bond]\r\nLength=25.4\r\nWidth=1.0\r\nRate=0.7\r\n"
              "[Options]\r\nDrawGrid=1\r\nShowSplash=0\r\nStartupNew=0\r\n"
              "ChangeWidthOnResize=1\r\nRememberBondLength=0\r\nNotify=0\r\n"
              "ShowCH3Terminal=1\r\nAtomNumber=1\r\nShowRuler=0\r\n"
              "PageEdges=0\r\nStyle=0\r\nColorFormulae=0\r\nFontItem=3\r\n"
              "Font=42\r\nCharset=2\r\nFontBold=1\r\nFontInterlaced=1\r\n"
              "FontUnderlined=1\r\nFontStricked=1\r\nFontTransparent=0\r\n"
              "StandardKeys=1\r\nValenceWarnings=0\r\n"
              "Zoom=300\r\nAutosaveSeconds=15\r\nUndoMemoryMB=64\r\n"
              "[Colors]\r\nColR=10\r\nColG=20\r\nColB=30\r\nBColR=40\r\n"
              "BColG=50\r\nBColB=60\r\n"
              "[Pictures]\r\nDpi=600\r\nCrop=0\r\nMargin=12\r\nTransparent=1\r\n");
}

TEST(Settings, SaveReadsBack) {
    test::ScratchDir dir;
    const std::string ini = dir.file("kestro.ini");
    const Settings saved = unusual();
    save(ini, saved);
    const Settings back = read(ini);
    for (const Key& key : keys) {
        // A string_view, so that == compares the text and not the pointers.
        const std::string_view name = key.name;
        // These three differ from their defaults in the saved object, so reading back the default
        // proves that they were left out of the file.
        if (name == "StatusBar" || name == "lang" || name == "1stboot")
            EXPECT_EQ(key.get(back), expectedFor(key, key.fallback)) << key.name << " not saved";
        else
            EXPECT_EQ(key.get(back), key.get(saved)) << key.name;
    }
    EXPECT_FLOAT_EQ(back.length, 25.4f);
    EXPECT_FLOAT_EQ(back.width, 1.0f);
    EXPECT_EQ(back.zoom, 300);
    EXPECT_FLOAT_EQ(back.rate, 0.7f);
}

TEST(Settings, ZoomIsReadWithinItsRange) {
    // Positive values are limited to 25 to 800, so 5 gives 25 and 2000 gives 800. Zero, negative,
    // missing or unreadable values give the default 100 instead of the lower limit. A number too
    // large for int32_t must end at 800 and not wrap round.
    const struct {
        const char* line;
        int32_t expected;
    } cases[] = {{"", 100},         {"Zoom=250", 250},        {"Zoom=5", 25},    {"Zoom=2000", 800},
                 {"Zoom=0", 100},   {"Zoom=-40", 100},        {"Zoom=abc", 100}, {"Zoom=25", 25},
                 {"Zoom=800", 800}, {"Zoom=99999999999", 800}};
    for (const auto& c : cases) {
        test::ScratchDir dir;
        const std::string ini = dir.file("kestro.ini");
        test::writeFile(ini, std::string("[Options]\n") + c.line + "\n");
        EXPECT_EQ(read(ini).zoom, c.expected) << c.line;
    }
}

TEST(Settings, SaveKeepsUnrelatedLinesAndTheSingleKeyWrites) {
    test::ScratchDir dir;
    const std::string ini = dir.file("kestro.ini");
    test::writeFile(ini, "; my notes\n[Options]\nStatusBar=0\nlang=1\n1stboot=1\nDrawGrid=1\n"
                         "\n[Mine]\nX = y \n");
    // The defaults have StatusBar on and lang 0, so the unchanged lines below show that saving
    // does not touch them.
    save(ini, Settings{});
    const std::string text = test::readFile(ini);
    // A key already in the file is changed on its own line, as DrawGrid is, and missing keys are
    // added after the section's last key. The file's plain line feeds are kept.
    EXPECT_TRUE(text.starts_with("; my notes\n[Options]\nStatusBar=0\nlang=1\n1stboot=1\n"
                                 "DrawGrid=0\nShowSplash=1\n"))
        << text;
    // The foreign section stays as it was, including the blank line before it and the spaces round
    // its value.
    EXPECT_NE(text.find("\n\n[Mine]\nX = y \n"), std::string::npos) << text;
}

TEST(Settings, SingleKeyWrites) {
    const struct {
        // The lambdas give both writers the same shape, so one loop can run them.
        IoResult (*write)(const std::string&);
        const char* line;
    } cases[] = {
        {[](const std::string& ini) { return writeStatusBar(ini, true); }, "StatusBar=1"},
        {[](const std::string& ini) { return writeStatusBar(ini, false); }, "StatusBar=0"},
        {[](const std::string& ini) { return writeLanguage(ini, Russian); }, "lang=1"},
        {[](const std::string& ini) { return writeLanguage(ini, English); }, "lang=0"},
    };
    for (const auto& c : cases) {
        test::ScratchDir dir;
        const std::string ini = dir.file("kestro.ini");
        test::writeFile(ini, "[Options]\r\nShowSplash=0\r\n");
        EXPECT_TRUE(c.write(ini).done());
        // The key is added at the end of its section and the existing line stays, so these writers
        // can be used without saving all the settings.
        EXPECT_EQ(test::readFile(ini),
                  "[Options]\r\nShowSplash=0\r\n" + std::string(c.line) + "\r\n");
    }
}

TEST(Settings, LabelSizeList) {
    // The position in this list is the item number that the settings store, so changing the order
    // would give existing files another font size.
    constexpr std::array<int32_t, 17> sizes = {72, 48, 36, 28, 26, 24, 22, 20, 18,
                                               16, 14, 12, 11, 10, 9,  8,  6};
    for (int32_t item = 0; item < 17; ++item)
        EXPECT_EQ(labelSizeForItem(item), sizes[size_t(item)]) << item;
    // Items outside the list take the nearest end, so a bad number in the file cannot read past
    // the array: -1 gives 72 and 17 gives 6.
    EXPECT_EQ(labelSizeForItem(-1), sizes.front());
    EXPECT_EQ(labelSizeForItem(17), sizes.back());
    EXPECT_EQ(labelSizeForItem(std::numeric_limits<int32_t>::min()), sizes.front());
}

} // namespace
} // namespace kestro
