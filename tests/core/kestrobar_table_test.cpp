// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/common/codepage.h"
#include "core/ui/kestrobar_table.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <string>
#include <vector>

namespace kestro {
namespace {

// Reads the first size entries of the group, in flyout order, as plain tool numbers that the tests
// can write out.
std::vector<int32_t> members(int32_t button) {
    const ButtonGroup& g = buttonGroups()[static_cast<size_t>(button)];
    std::vector<int32_t> numbers;
    for (int32_t i = 0; i < g.size; ++i)
        numbers.push_back(toolNumber(g.tools[static_cast<size_t>(i)]));
    return numbers;
}

TEST(KestrobarGroups, EveryToolButTwoAndFortyThreeHasExactlyOneButton) {
    std::map<int32_t, int32_t> seen;
    for (int32_t b = 0; b < buttonCount; ++b)
        for (const int32_t t : members(b))
            ++seen[t];
    // Looking up a tool that no button holds creates a zero entry, so 2 and 43 compare equal to 0.
    // A tool placed on two buttons would show as 2.
    for (int32_t t = 1; t <= toolCount; ++t) {
        SCOPED_TRACE(t);
        EXPECT_EQ(seen[t], t == 2 || t == 43 ? 0 : 1);
    }
}

// The order is part of the behaviour: the item index under the pointer picks the tool at that
// place. It need not follow the numbers, as 18 before 16 shows.
TEST(KestrobarGroups, FlyoutsListTheirToolsInOrder) {
    EXPECT_EQ(members(6), (std::vector<int32_t>{9, 10, 29, 25, 26, 11}));
    EXPECT_EQ(members(3), (std::vector<int32_t>{6, 4, 12}));
    EXPECT_EQ(members(9), (std::vector<int32_t>{18, 16, 30, 31, 32, 33, 34}));
}

// The remaining eight buttons are the ones that get a flyout marker and open a list when held.
TEST(KestrobarGroups, SingleToolButtonsAreTheSelectionEditAndBracketButtons) {
    std::vector<int32_t> single;
    for (int32_t b = 0; b < buttonCount; ++b)
        if (buttonGroups()[static_cast<size_t>(b)].size == 1) single.push_back(b);
    EXPECT_EQ(single, (std::vector<int32_t>{0, 1, 4, 5, 8, 13}));
}

TEST(KestrobarGroups, EachButtonStartsWithItsFirstTool) {
    std::array<int32_t, buttonCount> faces{};
    // Each face must equal the first member of its group, such as 6 for button 3 and 18 for button
    // 9.
    for (size_t b = 0; b < faces.size(); ++b)
        faces[b] = toolNumber(initialFaces()[b]);
    EXPECT_EQ(faces,
              (std::array<int32_t, buttonCount>{1, 17, 3, 6, 7, 8, 9, 13, 14, 18, 19, 21, 23, 40}));
}

TEST(KestrobarEnable, OnlyToolsOneToFortyTwoWithADocument) {
    EXPECT_TRUE(toolEnabled(Tool::Select, true));
    EXPECT_TRUE(toolEnabled(Tool::MinusDelta, true));
    EXPECT_FALSE(toolEnabled(Tool::Reserved, true));
    // Number 0 lies just below the range and must be refused even with a document open.
    EXPECT_FALSE(toolEnabled(toolNumbered(0), true));
    for (int32_t t = 1; t <= toolCount; ++t)
        EXPECT_FALSE(toolEnabled(toolNumbered(t), false)) << t;
}

// One row of the hint table; language 0 is English and 1 is Russian.
struct HintCase {
    int32_t tool, language;
    std::string text;
};

class KestrobarHints : public testing::TestWithParam<HintCase> {};

TEST_P(KestrobarHints, AreTheTextsOfTheLanguage) {
    const HintCase& c = GetParam();
    // A tool or language outside the table, such as tool 44 or language -1, gives an empty text,
    // the same as a known tool without a hint.
    EXPECT_EQ(toolHint(toolNumbered(c.tool), c.language), c.text);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KestrobarHints,
    testing::Values(HintCase{1, 0, "Select/move"}, HintCase{1, 1, "Выделить/переместить"},
                    HintCase{8, 1, "Ластик"}, HintCase{29, 0, "Draw cyclopentane type2"},
                    HintCase{10, 1, "Нарисовать циклопентан тип2"},
                    HintCase{32, 1, "Нарисовать перечеркнутую стрелку"},
                    HintCase{41, 0, "Plus delta charge"}, HintCase{42, 0, "Minus delta charge"},
                    HintCase{41, 1, ""}, HintCase{42, 1, ""}, HintCase{43, 0, ""},
                    HintCase{1, 2, ""}, HintCase{3, -1, ""}, HintCase{0, 0, ""},
                    HintCase{44, 1, ""}));

TEST(KestrobarHints, FitTheirRowsInTheSingleByteCodePage) {
    for (const int32_t language : {0, 1})
        for (int32_t t = 1; t <= toolCount; ++t) {
            // The length is measured after conversion, because a Cyrillic letter takes two bytes
            // in UTF-8 but one in Windows-1251.
            const std::string row =
                utf8ToBytes(toolHint(toolNumbered(t), language), CodePage::Windows1251);
            EXPECT_LE(row.size(), 119u) << t;
            // A '?' would point to a character that the code page lacks, so no hint may contain a
            // question mark of its own.
            EXPECT_EQ(row.find('?'), std::string::npos) << t;
        }
}

TEST(KestrobarPlacement, FloatsOverTheToolbarRow) {
    // For a toolbar at (100, 40) the strip lies 194 to the right and 2 down.
    EXPECT_EQ(stripPlacement(100, 40), (WindowGeometry{294, 42, 330, 26}));
}

TEST(KestrobarPlacement, TheRingFlyoutIsSixItemsHighUnderItsButton) {
    const WindowGeometry strip{294, 42, 330, 26};
    // The left edge is the strip's plus 12 + 22 * 6 = 144, and the top is its lower edge, 42 + 26
    // = 68. Six items need 22 * 6 + 21 = 153 in height, two need 65.
    EXPECT_EQ(flyoutPlacement(strip, 6, 6), (WindowGeometry{294 + 144, 68, 27, 153}));
    EXPECT_EQ(flyoutPlacement(strip, 2, 2), (WindowGeometry{294 + 56, 68, 27, 65}));
}

// A point and the index expected there, -1 for none. The flyout tests use the same type, with
// button holding the item index.
struct HitCase {
    int32_t x, y, button;
};

class KestrobarButtonAt : public testing::TestWithParam<HitCase> {};

TEST_P(KestrobarButtonAt, FindsTheButtonUnderThePointer) {
    const HitCase& c = GetParam();
    EXPECT_EQ(buttonAt(c.x, c.y, initialFaces(), true), c.button);
    // Without a document no point hits, not even one that is on a button.
    EXPECT_EQ(buttonAt(c.x, c.y, initialFaces(), false), -1);
}

// Buttons include both edges, and where two meet the later one wins: 36 is button 0 and 37 is
// button 1. The last has no neighbour, so it keeps its end at 323. Rows run from 2 to 22.
INSTANTIATE_TEST_SUITE_P(Edges, KestrobarButtonAt,
                         testing::Values(HitCase{15, 2, 0}, HitCase{14, 10, -1}, HitCase{36, 10, 0},
                                         HitCase{37, 10, 1}, HitCase{38, 22, 1}, HitCase{20, 1, -1},
                                         HitCase{20, 23, -1}, HitCase{323, 12, 13},
                                         HitCase{324, 12, -1}, HitCase{5, 10, -1}));

class KestrobarFlyoutItemAt : public testing::TestWithParam<HitCase> {};

TEST_P(KestrobarFlyoutItemAt, FindsTheItemUnderThePointer) {
    const HitCase& c = GetParam();
    // Group 6 has six items, so the list ends at 15 + 6 * 22 = 147.
    const ButtonGroup& rings = buttonGroups()[6];
    EXPECT_EQ(flyoutItemAt(c.x, c.y, rings, true), c.button);
    EXPECT_EQ(flyoutItemAt(c.x, c.y, rings, false), -1);
}

// The same edge rule as on the strip, turned upright: y = 36 is item 0, 37 is item 1, and the last
// item keeps 147. Across, items cover x = 2 to 22.
INSTANTIATE_TEST_SUITE_P(Edges, KestrobarFlyoutItemAt,
                         testing::Values(HitCase{2, 15, 0}, HitCase{22, 36, 0}, HitCase{10, 37, 1},
                                         HitCase{10, 14, -1}, HitCase{1, 20, -1},
                                         HitCase{23, 20, -1}, HitCase{10, 147, 5},
                                         HitCase{10, 148, -1}));

// The strip is 330 by 26 and accepts 1 to 329 and 1 to 25. The flyout is 27 by 153 for six items
// and accepts 0 up to those very numbers.
TEST(KestrobarInside, TheStripExcludesItsEdgesAndTheFlyoutIncludesThem) {
    EXPECT_FALSE(insideStrip(0, 10));
    EXPECT_TRUE(insideStrip(1, 1));
    EXPECT_TRUE(insideStrip(329, 25));
    EXPECT_FALSE(insideStrip(330, 10));
    EXPECT_FALSE(insideStrip(10, 26));

    EXPECT_TRUE(insideFlyout(0, 0, 6));
    EXPECT_TRUE(insideFlyout(27, 153, 6));
    EXPECT_FALSE(insideFlyout(28, 10, 6));
    EXPECT_FALSE(insideFlyout(10, 154, 6));
    EXPECT_FALSE(insideFlyout(-1, 10, 6));
}

} // namespace
} // namespace kestro
