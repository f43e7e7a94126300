// SPDX-License-Identifier: GPL-3.0-or-later
/// @brief Atom labels with their implied hydrogens, their layout beside the atom, and new
/// free labels. Every measurement is taken on the metrics passed in.
#pragma once

#include "core/model/label_metrics.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace kestro {

struct Document;

/// Chooses the label's `align` from its atom's bond and sets its box around the atom:
/// centred inside a chain, starting on the atom when its one bond comes from the left (or
/// straight above or below), ending on it when the bond comes from the right.
/// A free label or an index outside the table is left alone.
void layoutAtomLabel(TextMetrics& metrics, Document& doc, int32_t label);

/// The label text an atom of `element` gets at its place in the drawing; nothing for carbon,
/// element codes outside 2-7 and a nitrogen or oxygen whose one bond is of no order it knows.
/// `atom` must be a live atom.
std::optional<std::string_view> elementLabelText(const Document& doc, int32_t atom,
                                                 int32_t element);

/// Sets the atom's type and gives it the label of its element: creates or rewrites the label
/// and lays it out (a label whose text has no rule keeps it); carbon removes the label; other
/// codes leave it.
void setAtomElement(TextMetrics& metrics, Document& doc, const LabelDefaults& defaults,
                    int32_t atom, int32_t element);

/// Appends a formula-style label for the atom and lays it out; returns its index, or -1 when
/// `atom` is not a live atom.
int32_t createAtomLabel(TextMetrics& metrics, Document& doc, const LabelDefaults& defaults,
                        int32_t atom, std::string_view text);

/// Appends a text-style free label whose box is centred on (x, y); returns its index.
int32_t createFreeLabel(TextMetrics& metrics, Document& doc, const LabelDefaults& defaults, float x,
                        float y, std::string_view text, int32_t charset);

/// The same with the box starting at x and `align` 3.
int32_t createFreeLabelFromLeft(TextMetrics& metrics, Document& doc, const LabelDefaults& defaults,
                                float x, float y, std::string_view text, int32_t charset);

} // namespace kestro
