// SPDX-License-Identifier: GPL-3.0-or-later
/// @brief Which object lies under the pointer, which atom a press landed on, and two small bond
/// operations. Stored coordinates are truncated toward zero before they meet the pointer.
#pragma once

#include "core/canvas/hover.h"
#include "core/model/store.h"
#include "core/render/document_renderer.h"

#include <cstdint>

namespace kestro {

class DrawingIndex;
class Host;

/// The atom a button press landed on: the anchor of the bond and ring templates.
struct PressAtom {
    bool found = false;
    float x = 0, y = 0;
};

/// Finds the one object under the pointer (px, py) and names it in the first part of the status
/// bar. Atoms (and the labels showing them) within 4 units win over bonds, which are found within 4
/// units of their midpoint only, the later object winning; then graphic objects within 7 units
/// of an end point, or 4 of a segment's middle; then free labels anywhere in their box. The hit
/// flags of the last test that found something decide which kinds are tested at all. With an
/// index in step with the drawing only the entries it finds near the pointer are tested.
void updateHoverTarget(HoverTarget& hover, const Document& doc, int32_t px, int32_t py,
                       int32_t language, Host& host, const DrawingIndex* index = nullptr);

/// The last atom strictly within 3 units of the press in both axes.
PressAtom findPressAtom(const Document& doc, int32_t px, int32_t py,
                        const DrawingIndex* index = nullptr);

/// Swaps the ends of the bond joining a and b, if there is one.
void reverseBond(Document& doc, int32_t a, int32_t b);

/// `Bond.typeex` of the bond joining a and b, 0 when they are not bonded.
int32_t bondTypeex(const Document& doc, int32_t a, int32_t b);

} // namespace kestro
