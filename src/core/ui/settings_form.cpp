// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/ui/settings_form.h"

#include "core/common/numbers.h"
#include "core/common/version.h"

#include <cstdio>

namespace kestro {

namespace {

// Stateless helpers behind the Settings dialog: a hit test for its tab captions, bond numbers
// turned into edit text and back, and the text of the news page.
constexpr int32_t tabTop = 6, tabBottom = 30;

} // namespace

int32_t settingsPageAt(int32_t x, int32_t y) {
    // Both bounds belong to a tab, so y = 6 and y = 30 still hit one, and so do x = 7 and x = 89.
    if (y < tabTop || y > tabBottom) return 0;
    if (x >= 7 && x <= 89) return generalPage;
    if (x >= 90 && x <= 170) return drawingPage;
    if (x >= 171 && x <= 272) return newsPage;
    return 0;
}

std::string bondFieldText(float value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.1f", double(value));
    return text;
}

float bondFieldValue(std::string_view text) {
    return float(parseFloat(text));
}

std::string whatIsNewText(int32_t language) {
    std::string text = std::string(programNameAndVersion) + ":\r\n\r\n";
    if (language != Russian) text += "* Drawing engine updated\r\n* Kestrobar redesign\r\n";
    return text;
}

} // namespace kestro
