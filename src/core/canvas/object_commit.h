// SPDX-License-Identifier: GPL-3.0-or-later
/// @brief Commits of the bond templates and of the one- and two-point graphic objects.
#pragma once

#include "core/canvas/drag_angle.h"
#include "core/canvas/template_preview.h"
#include "core/canvas/template_store.h"
#include "core/model/store.h"

#include <cstdint>

namespace kestro {

/// A bond from the atom at segment 0's first point to the atom at its second, creating the
/// missing ends. Where the two atoms are already bonded, `replaces` swaps that bond for the new
/// one; otherwise the drawing stays as it is.
void commitBond(Document& doc, TemplatePreview& preview, DragAngle& drag, int32_t type,
                int32_t typeex, bool replaces, const BondStyle& style);
/// A sign at the press point.
void commitOnePoint(Document& doc, TemplatePreview& preview, DragAngle& drag,
                    ObjectType structureType);
/// An object from the press point to the pointer. One shorter than 4 units both ways becomes a
/// 50-unit horizontal line, or with `boxDefault` a 50 × 20 box, at angle 0.
void commitTwoPoint(Document& doc, TemplatePreview& preview, DragAngle& drag,
                    ObjectType structureType, bool boxDefault);

} // namespace kestro
