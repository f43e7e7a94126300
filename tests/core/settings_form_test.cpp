// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/ui/settings_form.h"

#include <gtest/gtest.h>

namespace kestro {
namespace {

// Checks the pure functions behind the settings form: finding the tab under a click, turning bond
// values into field text and back, and choosing the news text by language.
TEST(SettingsForm, TabCaptionsUnderAClick) {
    // Both ends of a caption belong to it: x 7 to 89, 90 to 170 and 171 to 272, with y from 6 to
    // 30. One unit outside gives 0, meaning no page.
    const struct {
        int32_t x, y, page;
    } cases[] = {
        {7, 6, generalPage},
        {89, 30, generalPage},
        {90, 18, drawingPage},
        {170, 18, drawingPage},
        {171, 18, newsPage},
        {272, 18, newsPage},
        {6, 18, 0},
        {273, 18, 0},
        {50, 5, 0},
        {50, 31, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(settingsPageAt(c.x, c.y), c.page) << c.x << "," << c.y;
}

TEST(SettingsForm, BondFieldsShowOneDecimalAndReadTheLeadingNumber) {
    EXPECT_EQ(bondFieldText(30.f), "30.0");
    EXPECT_EQ(bondFieldText(1.3f), "1.3");
    // Leading spaces are skipped and reading stops at the first character that is not part of the
    // number. Text without a number gives 0.
    const struct {
        const char* text;
        float value;
    } cases[] = {{"30", 30.f}, {" 2.5mm", 2.5f}, {"-4", -4.f}, {"abc", 0.f}, {"", 0.f}};
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(bondFieldValue(c.text), c.value) << c.text;
}

TEST(SettingsForm, WhatIsNewListsTheChangesInEnglishOnly) {
    EXPECT_EQ(whatIsNewText(English),
              "Kestrobel 2.6:\r\n\r\n* Drawing engine updated\r\n* Kestrobar redesign\r\n");
    EXPECT_EQ(whatIsNewText(Russian), "Kestrobel 2.6:\r\n\r\n");
}

} // namespace
} // namespace kestro
