// SPDX-License-Identifier: GPL-3.0-or-later
/// @brief What each drawing tool places with one drag: its figure and what its commit writes.
#pragma once

#include "core/model/object_type.h"

#include <cstdint>

namespace kestro {

enum class Tool : int32_t;

enum class TemplateKind : uint8_t { None, Bond, Ring, TwoPoint, OnePoint };

/// How a ring commit joins its edges and vertices onto the drawing.
enum class RingKind : uint8_t { Plain, Benzene1, Benzene2 };

/// One tool's template. Fields that do not belong to the tool's kind stay at their defaults.
struct TemplateTool {
    TemplateKind kind = TemplateKind::None;
    ObjectType structureType{}; ///< `Structure.type` written by rings and objects
    int32_t members = 0;        ///< rings: vertices of the generating polygon
    int32_t omitted = -1;       ///< rings: polygon vertex left out of the figure, -1 for none
    RingKind ring = RingKind::Plain;
    int32_t bondType = 0;    ///< bonds: `Bond.type`
    int32_t typeex = 0;      ///< bonds: `Bond.typeex`
    bool replaces = false;   ///< bonds: an existing bond between the ends is replaced, not kept
    bool boxDefault = false; ///< two-point objects: a click gives a 50 × 20 box, not a line
};

/// The template of a tool (its row's figure); tools without one give kind None.
TemplateTool templateTool(Tool tool);

} // namespace kestro
