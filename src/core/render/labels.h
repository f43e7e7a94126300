// SPDX-License-Identifier: GPL-3.0-or-later
/// @brief Label fonts, formula character roles, label measurement and label drawing.
///
/// Label text is bytes in the code page of the label's charset. Halves in the geometry below
/// are real halves; only the final coordinates are truncated toward zero.
#pragma once

#include "core/render/surface.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace kestro {

struct Document;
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
/// Background mode (and colour when opaque) and text colour from the label, as set before each
/// of its fonts is made for drawing.
void applyLabelColors(Surface& surface, const Label& label);

enum class CharRole : uint8_t {
    Ordinary,
    Leading, ///< a digit read as a coefficient, in the normal font
    Subscript,
    PositiveCharge,
    NegativeCharge,
};

/// The role of every byte of a formula-style text.
std::vector<CharRole> formulaRoles(std::string_view text);
/// The colour of a role when formulae are coloured.
Rgb formulaColor(CharRole role);
constexpr bool isReduced(CharRole role) {
    return role == CharRole::Subscript || role == CharRole::PositiveCharge ||
           role == CharRole::NegativeCharge;
}

/// Character height of the label's normal font on the surface.
int32_t labelHeight(Surface& surface, const Label& label);
/// Advance of one character in the label's normal or reduced font.
int32_t charWidth(Surface& surface, const Label& label, char c, bool reduced);
/// Width of the label as drawn: reduced widths for subscripts and charges in formula style.
int32_t textWidth(Surface& surface, const Label& label);

/// Draws the label shifted by the origin (ox, oy). An atom label is placed by its atom's
/// position, a free label by its box.
void drawLabel(Surface& surface, const Document& doc, const Label& label, int32_t ox, int32_t oy,
               bool colorFormulae);

} // namespace kestro
