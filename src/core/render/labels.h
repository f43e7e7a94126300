// SPDX-License-Identifier: GPL-3.0-or-later
/// @brief Label drawing: label colours, formula colours by role, and the label itself.
///
/// Label text is bytes in the code page of the label's charset. Halves in the geometry below
/// are real halves; only the final coordinates are truncated toward zero.
#pragma once

#include "core/model/label_metrics.h"
#include "core/render/surface.h"

#include <cstdint>

namespace kestro {

struct Document;
struct Label;

/// Background mode (and colour when opaque) and text colour from the label, as set before each
/// of its fonts is made for drawing.
void applyLabelColors(Surface& surface, const Label& label);

/// The colour of a role when formulae are coloured.
Rgb formulaColor(CharRole role);

/// Draws the label shifted by the origin (ox, oy). An atom label is placed by its atom's
/// position, a free label by its box.
void drawLabel(Surface& surface, const Document& doc, const Label& label, int32_t ox, int32_t oy,
               bool colorFormulae);

/// Sets the text colour, background colour and background mode as drawing the label leaves
/// them, without drawing it.
void setColorsAfterLabel(Surface& surface, const Document& doc, const Label& label,
                         bool colorFormulae);

} // namespace kestro
