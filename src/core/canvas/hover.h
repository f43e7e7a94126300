// SPDX-License-Identifier: GPL-3.0-or-later
/// @brief The object under the pointer, as the last hit test found it, and the decision
/// whether a pointer move must repaint the draw window.
#pragma once

#include "core/canvas/edit_result.h"

#include <cstdint>

namespace kestro {

struct Document;

enum class HoverKind : int32_t { None = 0, Atom = 1, Bond = 2, Structure = 3, Label = 4 };

struct HoverTarget {
    HoverKind kind = HoverKind::None;
    int32_t atom = -1;
    int32_t bondFirst = -1, bondSecond = -1; ///< the hovered bond's atoms, first the higher index
    int32_t structure = -1;                  ///< not cleared by a miss
    int32_t label = -1;
    bool overObject = false;
    /// Set when an object of the kind was taken; cleared only by a test that finds nothing.
    bool atomHit = false, bondHit = false, structureHit = false, labelHit = false;
    /// A structure taken at its first point (or one without a second point), not its second.
    bool grabbedFirstPoint = false;
    bool wasOverObject = false; ///< any hit flag was set at the last repaint
    int32_t rememberedAtom = -1;
    int32_t rememberedBondFirst = -1, rememberedBondSecond = -1;
    int32_t rememberedStructure = -1;
    int32_t rememberedLabel = -1;
    bool repaintNeeded = false;
};

inline bool anyHit(const HoverTarget& h) {
    return h.atomHit || h.bondHit || h.structureHit || h.labelHit;
}

/// The kind of the object under the pointer: None when the last test found nothing, when a
/// deletion has cleared the over-object flag since, or when the target names no live entry.
HoverKind pointedKind(const HoverTarget& hover, const Document& doc);

/// Runs at every pointer move before the hit test, on what the previous test left: repaints
/// when the pointer came onto or left every object, or when the target changed; a new or
/// changed target shows the gesture overlay.
EditResult hoverRepaintDecision(HoverTarget& hover);

} // namespace kestro
