// SPDX-License-Identifier: GPL-3.0-or-later
/// @brief Label fonts, formula character roles and label measurement.
///
/// Label text is bytes in the code page of the label's charset.
#pragma once

#include "core/common/rgb.h"
#include "core/common/text_metrics.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace kestro {

struct Label;
struct Settings;

/// What new labels and formula drawing take from the settings and the drawing colour.
struct LabelDefaults {
    int32_t fontItem = 11;     ///< index into the label size list
    int32_t font = 1;          ///< index into the font table
    bool colorFormulae = true; ///< colour formula characters by role
    Rgb drawingColor;          ///< text colour of new labels
};

LabelDefaults labelDefaults(const Settings& settings, Rgb drawingColor);

/// The face of a font table index; "Times New Roman" outside the table.
std::string_view fontFace(int32_t index);

/// Character height of subscripts and charges for a label `size`.
int32_t reducedSize(int32_t size);

/// The label's font at its own size; a font index outside the table gives plain
/// Times New Roman of height 14 with charset 1.
Font normalFont(const Label& label);
/// The same at the reduced size (9 for the Times New Roman fallback).
Font reducedFont(const Label& label);

enum class CharRole : uint8_t {
    Ordinary,
    Leading, ///< a digit read as a coefficient, in the normal font
    Subscript,
    PositiveCharge,
    NegativeCharge,
};

/// The role of every byte of a formula-style text.
std::vector<CharRole> formulaRoles(std::string_view text);
constexpr bool isReduced(CharRole role) {
    return role == CharRole::Subscript || role == CharRole::PositiveCharge ||
           role == CharRole::NegativeCharge;
}

/// Character height of the label's normal font.
int32_t labelHeight(TextMetrics& metrics, const Label& label);
/// Advance of one character in the label's normal or reduced font.
int32_t charWidth(TextMetrics& metrics, const Label& label, char c, bool reduced);
/// Width of the label as drawn: reduced widths for subscripts and charges in formula style.
int32_t textWidth(TextMetrics& metrics, const Label& label);

} // namespace kestro
