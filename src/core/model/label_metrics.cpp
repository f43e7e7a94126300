// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/model/label_metrics.h"

#include "core/common/numbers.h"
#include "core/common/settings.h"
#include "core/model/font_table.h"
#include "core/model/store.h"

#include <array>

namespace kestro {
namespace {

/// Reduced heights of the label size list, by size list index.
constexpr std::array<int32_t, 17> reducedForItem = {54, 36, 27, 21, 20, 18, 17, 15, 14,
                                                    12, 11, 9,  8,  7,  7,  6,  4};

constexpr int32_t fallbackHeight = 14, fallbackReducedHeight = 9;

// `height` counts only for a font index inside the table; otherwise `fallback` replaces it and the
// label's bold, italic and other style fields are dropped.
Font labelFont(const Label& label, int32_t height, int32_t fallback) {
    if (!isFontIndex(label.font)) return Font{std::string(fontFace(label.font)), fallback};
    return Font{std::string(fontFace(label.font)),
                height,
                label.bold ? 700 : 400,
                label.italic != 0,
                label.underline != 0,
                label.strikeout != 0,
                label.charset};
}

// The font selected before the call is put back after measuring, so callers can mix normal and
// reduced fonts without disturbing each other.
int32_t advance(TextMetrics& metrics, const Font& font, std::string_view bytes) {
    const Font previous = metrics.selectFont(font);
    const int32_t width = metrics.textAdvance(bytes);
    metrics.selectFont(previous);
    return width;
}

} // namespace

// Filled by position: the first two values are both int32_t, so swapping them would still compile.
LabelDefaults labelDefaults(const Settings& settings, Rgb drawingColor) {
    return {settings.fontItem, settings.font, settings.colorFormulae, drawingColor};
}

std::string_view fontFace(int32_t index) {
    // The index is checked before the cast, so a negative one never becomes a huge subscript.
    return fontTable[static_cast<size_t>(isFontIndex(index) ? index : timesNewRoman)];
}

int32_t reducedSize(int32_t size) {
    // The reduced heights pair with the label size list by index, so both must keep the same
    // order.
    for (size_t item = 0; item < reducedForItem.size(); ++item)
        if (labelSizeForItem(static_cast<int32_t>(item)) == size) return reducedForItem[item];
    // A size missing from the list shrinks to three quarters, fraction dropped: 50 would give 37.
    return truncToInt(size * 0.75);
}

Font normalFont(const Label& label) {
    return labelFont(label, label.size, fallbackHeight);
}

Font reducedFont(const Label& label) {
    return labelFont(label, reducedSize(label.size), fallbackReducedHeight);
}

std::vector<CharRole> formulaRoles(std::string_view text) {
    std::vector<CharRole> roles(text.size(), CharRole::Ordinary);
    // `leading` starts true so that the first 2 of "2H2O" is a coefficient, while the second
    // becomes a subscript.
    bool leading = true, charge = false, positive = true;
    const auto chargeRole = [&] {
        return positive ? CharRole::PositiveCharge : CharRole::NegativeCharge;
    };
    // Digits counting hydrogens stay subscripts before a charge ("NH4+"), which the sign after
    // them then is.
    bool hydrogens = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (isDigit(c) && !leading) {
            // Stays set through further digits, so in "H12+" both digits are subscripts and only
            // the sign is a charge.
            if (i > 0 && text[i - 1] == 'H') hydrogens = true;
            // A digit that ends the text has no next byte and keeps the current state, so right
            // after a charge sign it joins that charge.
            if (i + 1 < text.size()) {
                const char next = text[i + 1];
                charge = next == '+' || next == '-';
                if (charge) positive = next == '+';
            }
            roles[i] = charge && !hydrogens ? chargeRole() : CharRole::Subscript;
        } else if ((c == '+' || c == '-') && charge) {
            // Reached only when a digit came before the sign: "Ca2+" raises both 2 and +, but the
            // + of "Na+" stays ordinary.
            positive = c == '+';
            roles[i] = chargeRole();
            leading = false;
            hydrogens = false;
        } else {
            roles[i] = isDigit(c) ? CharRole::Leading : CharRole::Ordinary;
            charge = false;
            hydrogens = false;
            // Digits, blanks, points and commas keep a coefficient going, so "2.5H2O" reads 2.5 as
            // leading.
            leading = isDigit(c) || c == ' ' || c == '.' || c == ',';
        }
    }
    return roles;
}

int32_t labelHeight(TextMetrics& metrics, const Label& label) {
    const Font previous = metrics.selectFont(normalFont(label));
    const int32_t height = metrics.charHeight();
    metrics.selectFont(previous);
    return height;
}

int32_t charWidth(TextMetrics& metrics, const Label& label, char c, bool reduced) {
    return advance(metrics, reduced ? reducedFont(label) : normalFont(label),
                   std::string_view(&c, 1));
}

int32_t textWidth(TextMetrics& metrics, const Label& label) {
    const std::string_view text = label.text;
    // Value-initialised roles are Ordinary, so text outside formula style is measured wholly in
    // the normal font.
    const std::vector<CharRole> roles =
        label.formula == 1 ? formulaRoles(text) : std::vector<CharRole>(text.size());
    const Font normal = normalFont(label), reduced = reducedFont(label);
    // Characters are measured one by one, each in its role's font, and summed in 64 bits before
    // narrowing.
    int64_t width = 0;
    for (size_t i = 0; i < text.size(); ++i)
        width += advance(metrics, isReduced(roles[i]) ? reduced : normal, text.substr(i, 1));
    return truncToInt(static_cast<double>(width));
}

} // namespace kestro
