// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/render/labels.h"

#include "core/common/numbers.h"
#include "core/model/label_metrics.h"
#include "core/model/store.h"

namespace kestro {
namespace {

// Places and paints atom labels and free labels on a Surface. drawLabel sets the colours, measures
// the full and the reduced font, takes a start point from the atom or the label's box, and then
// sends the text either whole or one character at a time with a font, height and colour by role.
// setColorsAfterLabel derives from the same label fields the colours that such a drawing ends
// with, so the two have to change together. The font is put back afterwards, while the colours
// stay set.
Rgb rgb(int32_t r, int32_t g, int32_t b) {
    return {static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b)};
}

// Null means a free label: an index below 0 or from atomCount up counts as no atom, and the label
// is then placed by its own box.
const Atom* labelledAtom(const Document& doc, const Label& label) {
    if (label.atom < 0 || label.atom >= doc.atomCount) return nullptr;
    return &doc.atoms[static_cast<size_t>(label.atom)];
}

/// Saturating sum of two coordinates.
int32_t offset(int32_t a, int64_t b) {
    // b has 64 bits so that the sum cannot wrap, and so that callers can pass -int64_t{ox} even
    // for the lowest int32_t, whose negation does not fit 32 bits.
    return truncToInt(static_cast<double>(a + b));
}

} // namespace

void applyLabelColors(Surface& surface, const Label& label) {
    if (label.transparent) {
        surface.setBkMode(BkMode::Transparent);
    } else {
        surface.setBkMode(BkMode::Opaque);
        surface.setBkColor(rgb(label.colorbr, label.colorbg, label.colorbb));
    }
    surface.setTextColor(rgb(label.colorr, label.colorg, label.colorb));
}

Rgb formulaColor(CharRole role) {
    switch (role) {
    case CharRole::Leading:
        return {20, 20, 200};
    case CharRole::Subscript:
        return {50, 150, 50};
    case CharRole::PositiveCharge:
        return {200, 20, 20};
    case CharRole::NegativeCharge:
        return {150, 80, 150};
    case CharRole::Ordinary:
        break;
    }
    return {0, 0, 0};
}

void drawLabel(Surface& surface, const Document& doc, const Label& label, int32_t ox, int32_t oy,
               bool colorFormulae) {
    const std::string_view text = label.text;
    const Atom* atom = labelledAtom(doc, label);
    surface.beginLabel();

    applyLabelColors(surface, label);
    const Font normal = normalFont(label);
    const Font reduced = reducedFont(label);
    // Only this first selection returns the caller's font; it is selected again on both ways out.
    const Font previous = surface.selectFont(normal);
    const int32_t hn = surface.charHeight();
    surface.selectFont(reduced);
    const int32_t hr = surface.charHeight();
    surface.selectFont(normal);

    // Needs the normal font selected. For empty text, size() - 1 wraps to the largest index, which
    // also gives 0, so an empty label needs no case of its own.
    const auto normalWidth = [&](size_t i) {
        return i < text.size() ? surface.textAdvance(text.substr(i, 1)) : 0;
    };
    int32_t x0 = offset(truncToInt(static_cast<double>(label.left)), -int64_t{ox});
    int32_t y0 = offset(truncToInt(static_cast<double>(label.top)), -int64_t{oy});
    if (atom) {
        const double ax = truncToInt(static_cast<double>(atom->x));
        // The line is centred on the atom by height: with y 100, hn 15 and oy 0, 92.5 is truncated
        // to 92.
        y0 = truncToInt(truncToInt(static_cast<double>(atom->y)) - hn / 2.0 - oy);
        // The first character is centred on the atom, or the last one when the text runs leftwards
        // from it: with ax 100 and a width of 8, x0 is 96 or 104.
        if (label.formula != 1 || label.align == 0 || label.align == 3)
            x0 = truncToInt(ax - normalWidth(0) / 2.0 - ox);
        else if (label.align == 2)
            x0 = truncToInt(ax + normalWidth(text.size() - 1) / 2.0 - ox);
    }

    if (label.formula != 1) {
        surface.labelText(x0, y0, text, TextShift::None);
        surface.selectFont(previous);
        surface.endLabel();
        return;
    }

    // A quarter of the reduced height hangs below the normal line: with y0 92, hn 16 and hr 12 the
    // subscript starts at 99 and ends at 111, the line at 108.
    const int32_t ySubscript = truncToInt(static_cast<double>(y0) + hn - 0.75 * hr);
    bool smallSelected = false;
    const auto select = [&](bool small) {
        if (small != smallSelected) surface.selectFont(small ? reduced : normal);
        smallSelected = small;
    };
    // Each character goes out alone, with coloured formulae in the colour of its role.
    const auto put = [&](int32_t x, char c, CharRole role) {
        if (atom) {
            surface.setBkColor({255, 255, 255});
            surface.setBkMode(BkMode::Transparent);
        }
        if (colorFormulae) surface.setTextColor(formulaColor(role));
        const TextShift shift = role == CharRole::Subscript ? TextShift::Subscript
                                : isReduced(role)           ? TextShift::Superscript
                                                            : TextShift::None;
        surface.labelText(x, shift == TextShift::Subscript ? ySubscript : y0,
                          std::string_view(&c, 1), shift);
    };

    int32_t x = x0;
    if (label.align == 2) {
        // Right to left from the start; every digit is set as a subscript.
        for (size_t i = text.size(); i-- > 0;) {
            const bool digit = isDigit(text[i]);
            select(digit);
            // x is a character's left edge, so the advance comes off before drawing, and in the
            // font just selected.
            x = offset(x, -int64_t{surface.textAdvance(text.substr(i, 1))});
            put(x, text[i], digit ? CharRole::Subscript : CharRole::Ordinary);
        }
    } else {
        const std::vector<CharRole> roles = formulaRoles(text);
        for (size_t i = 0; i < text.size(); ++i) {
            select(isReduced(roles[i]));
            put(x, text[i], roles[i]);
            x = offset(x, surface.textAdvance(text.substr(i, 1)));
        }
    }
    surface.selectFont(previous);
    surface.endLabel();
}

void setColorsAfterLabel(Surface& surface, const Document& doc, const Label& label,
                         bool colorFormulae) {
    applyLabelColors(surface, label);
    const std::string_view text = label.text;
    // With no characters drawn one by one, the label's own colours stand; this also keeps text[0]
    // and back() below off empty text.
    if (label.formula != 1 || text.empty()) return;
    if (labelledAtom(doc, label)) {
        surface.setBkColor({255, 255, 255});
        surface.setBkMode(BkMode::Transparent);
    }
    if (!colorFormulae) return;
    // The character drawn last: the first one when drawing right to left.
    if (label.align == 2)
        surface.setTextColor(
            formulaColor(isDigit(text[0]) ? CharRole::Subscript : CharRole::Ordinary));
    else
        surface.setTextColor(formulaColor(formulaRoles(text).back()));
}

} // namespace kestro
