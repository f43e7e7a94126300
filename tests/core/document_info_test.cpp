// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/ui/document_info.h"

#include "core/app/app_state.h"
#include "core/model/store.h"

#include <gtest/gtest.h>

#include <string>

namespace kestro {
namespace {

// Sets only the four counters and stores no atoms, bonds or labels. The text tests get by with
// that because their expected strings depend on the counts alone.
Document withCounts(int32_t atoms, int32_t bonds, int32_t structures, int32_t labels) {
    Document doc;
    doc.atomCount = atoms;
    doc.bondCount = bonds;
    doc.structureCount = structures;
    doc.labelCount = labels;
    return doc;
}

// Takes the version by value and moves it in, so a test can pass a braced list of five strings.
// The expected texts show the order: the first two make the file version, the third is the program
// name and the last two are its version.
Document readFrom(FileVersion version) {
    Document doc;
    doc.version = std::move(version);
    return doc;
}

AppState openedKsb() {
    AppState app;
    app.hasFileName = true;
    app.lastKindKsb = true;
    return app;
}

TEST(DocumentInfo, CycleCountIsBondsMinusAtomsPlusOne) {
    struct Row {
        int32_t atoms, bonds, cycles;
    };
    // The row 0, 0 is the exception to the formula in the test's name: 0 - 0 + 1 would be 1, but
    // an empty document has no cycles. An open chain of three atoms gives 2 - 3 + 1 = 0, and two
    // joined rings give 11 - 10 + 1 = 2.
    for (const Row& r : {Row{6, 6, 1}, Row{12, 12, 1}, Row{0, 0, 0}, Row{3, 2, 0}, Row{10, 11, 2}})
        EXPECT_EQ(cycleCount(r.atoms, r.bonds), r.cycles) << r.atoms << " " << r.bonds;
}

TEST(DocumentInfo, StatisticsTextInBothLanguages) {
    // Six atoms and six bonds give 6 - 6 + 1 = 1 in the cycles line, although the structure count
    // passed here is also 1.
    const Document ring = withCounts(6, 6, 1, 0);
    EXPECT_EQ(statisticsText(ring, English),
              "Begin molecule statistics...\r\n\r\nAtoms quantity:\t6\r\nBonds quantity:\t6\r\n"
              "Cycles:\t\t1\r\n");
    EXPECT_EQ(statisticsText(ring, Russian),
              "Статистические данные по молекуле...\r\n\r\nКоличество атомов:\t6\r\n"
              "Количество связей:\t6\r\nКоличество циклов:\t1\r\n");
}

TEST(DocumentInfo, PropertiesCountLinesInEnglish) {
    // Four different numbers make a swapped counter visible. The English text has no version or
    // creator lines, unlike the Russian one in the next test.
    EXPECT_EQ(propertiesText(withCounts(7, 8, 2, 3), English),
              "Atoms:\t\t\t7\r\nBonds:\t\t\t8\r\nStructures:\t\t2\r\nText:\t\t\t3\r\n");
}

TEST(DocumentInfo, RussianPropertiesShowTheLastFileRead) {
    Document doc = readFrom({"2", "0", "Kestrobel", "2", "0"});
    doc.atomCount = 1;
    EXPECT_EQ(propertiesText(doc, Russian),
              "Тип документа:\t\tДокумент Kestrobel\r\nВерсия файла:\t\t2.0\r\n"
              "Создан при помощи:\tKestrobel 2.0\r\nАтомов:\t\t\t1\r\nСвязей:\t\t\t0\r\n"
              "Структур:\t\t0\r\nТекстовых строк:\t\t0\r\n");
    // With blank version fields the labels and the document type stay, and the values are empty,
    // with no stray dot or space between the missing parts.
    EXPECT_EQ(propertiesText(Document{}, Russian),
              "Тип документа:\t\tДокумент Kestrobel\r\nВерсия файла:\t\t\r\n"
              "Создан при помощи:\t\r\nАтомов:\t\t\t0\r\nСвязей:\t\t\t0\r\n"
              "Структур:\t\t0\r\nТекстовых строк:\t\t0\r\n");
}

TEST(DocumentInfo, VersionsOfANewDocumentAreThisProgramsOwn) {
    // File version 2.0 and creator version 1.9 both differ from the program's own 2.1 and 2.6, so
    // each result shows which source it came from. The flag chooses: true takes the fields of the
    // document, false ignores them.
    const Document fromFile = readFrom({"2", "0", "Kestrobel", "1", "9"});
    EXPECT_EQ(creatorText(fromFile, true), "Kestrobel 1.9");
    EXPECT_EQ(ksbVersionText(fromFile, true), "2.0");
    EXPECT_EQ(creatorText(fromFile, false), "Kestrobel 2.6");
    EXPECT_EQ(ksbVersionText(fromFile, false), "2.1");
}

TEST(DocumentInfo, LoadedFromFileOnlyAfterAKsbWasRead) {
    // These are the same numbers the program reports as its own, so a document counts as loaded
    // even when its version does not differ from the running program's.
    const Document read = readFrom({"2", "1", "Kestrobel", "2", "6"});
    EXPECT_TRUE(loadedFromFile(openedKsb(), read));
    // Saved under a name, never read.
    EXPECT_FALSE(loadedFromFile(openedKsb(), Document{}));
    // A failed read blanks the fields.
    EXPECT_FALSE(loadedFromFile(openedKsb(), readFrom({" ", " ", " ", " ", " "})));
    AppState molfile = openedKsb();
    // The version fields of the earlier read are still filled in when this is checked, so they are
    // not enough without the state of the application.
    molfile.hasFileName = false;
    molfile.lastKindKsb = false;
    EXPECT_FALSE(loadedFromFile(molfile, read));
    EXPECT_FALSE(loadedFromFile(AppState{}, read));
}

TEST(DocumentInfo, StoredInfoKeepsWholeCharactersWithinBothLimits) {
    // One byte per character here, so the limit of 62 characters is reached before the one in
    // bytes.
    const std::string latin80(80, 'a');
    EXPECT_EQ(storedInfoText(latin80), std::string(62, 'a'));
    EXPECT_EQ(storedInfoText("Benzene"), "Benzene");
    EXPECT_EQ(storedInfoText(""), "");
    // 62 two-byte characters would pass Document::maxInfo: 47 whole ones fit in 95 bytes.
    std::string cyrillic;
    // Each letter takes two bytes in UTF-8, 160 in all, so now the byte limit decides.
    for (int i = 0; i < 80; ++i)
        cyrillic += "ж";
    const std::string kept = storedInfoText(cyrillic);
    // A 48th letter would need bytes 95 and 96. Cutting at 95 would leave half a character, so the
    // text ends at 47 * 2 = 94.
    EXPECT_EQ(kept.size(), 94u);
    EXPECT_EQ(kept, cyrillic.substr(0, 94));
    // Stray continuation bytes stay with what they follow.
    EXPECT_EQ(storedInfoText("\x80\x80x"), "\x80\x80x");
}

TEST(DocumentInfo, SplashVersionAndCloseButtonArea) {
    // The English text puts a word before the number, the Russian one shows the number alone.
    EXPECT_EQ(splashVersionText(English), "Version 2.6");
    EXPECT_EQ(splashVersionText(Russian), "2.6");
    struct Row {
        int32_t x, y;
        bool inside;
    };
    // The rows sit on the borders: 1 and 15 still count as inside, 0 and 16 are already outside.
    for (const Row& r : {Row{1, 1, true}, Row{15, 15, true}, Row{0, 5, false}, Row{5, 16, false},
                         Row{-3, 5, false}})
        EXPECT_EQ(insideCloseButton(r.x, r.y), r.inside) << r.x << "," << r.y;
}

} // namespace
} // namespace kestro
