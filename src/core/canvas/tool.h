// SPDX-License-Identifier: GPL-3.0-or-later
/// @brief The draw window's tools and one row of traits for each: its hint, the figure it
/// places, how the overlay previews that figure and how the Kestrobar pictures the tool.
#pragma once

#include "core/canvas/template_tools.h"
#include "core/common/texts.h"
#include "core/render/primitives.h"

#include <cstdint>
#include <string_view>

namespace kestro {

/// Numbered as the Kestrobar numbers its tools.
enum class Tool : int32_t {
    None = -1, ///< no document is open
    Select = 1,
    AtomNumbers = 2, ///< has no button
    BenzeneType1 = 3,
    DoubleBond = 4,
    BenzeneType2 = 5,
    SingleBond = 6,
    ChangeType = 7,
    Eraser = 8,
    CyclopentaneType1 = 9,
    CyclopentaneType2 = 10,
    Cyclohexane = 11,
    TripleBond = 12,
    CircledPlus = 13,
    Label = 14,
    CircledMinus = 15,
    TwoArrows = 16,
    Position = 17,
    Arrow = 18,
    Wedge = 19,
    HashedWedge = 20,
    Line = 21,
    DashedLine = 22,
    Rectangle = 23,
    DashedRectangle = 24,
    Cyclopropane = 25,
    Cyclobutane = 26,
    BoldBand = 27,
    HashedBand = 28,
    CyclopentaneType2Mirrored = 29,
    DashedArrow = 30,
    TwinArrow = 31,
    CrossArrow = 32,
    CounterclockwiseArrow = 33,
    ClockwiseArrow = 34,
    Plus = 35,
    Minus = 36,
    WavyLine = 37,
    Circle = 38,
    DashedBond = 39,
    Brackets = 40,
    PlusDelta = 41,
    MinusDelta = 42,
    Reserved = 43, ///< has no button and cannot be chosen
};

inline constexpr int32_t toolCount = 43;

constexpr int32_t toolNumber(Tool tool) {
    return static_cast<int32_t>(tool);
}
/// The tool of a number; a number of no tool gives a value with the traits of none.
constexpr Tool toolNumbered(int32_t number) {
    return static_cast<Tool>(number);
}

/// How the overlay draws the figure of a template tool while it is dragged.
enum class ToolPreview : uint8_t {
    None,
    Segments,    ///< edge by edge, as the template builds them
    Stroke,      ///< a line in the overlay's pen
    Object,      ///< the placed object's own drawing
    Wedge,       ///< the wedge bond at the drawing's bond width
    HashedWedge, ///< the hashed wedge bond at the drawing's bond width
};

/// What the Kestrobar's 21 × 21 picture of a tool shows.
enum class PictureKind : uint8_t {
    None,
    Pointer,
    MoveCross,
    ChangeType,
    Eraser,
    Label,
    Ring,         ///< the template's ring, fitted to the picture
    Bond,         ///< the template's bond from lower left to upper right
    Object,       ///< the placed object's drawing between the picture's points
    FilledObject, ///< the same, filled white
    Box,          ///< a plain rectangle
    Charge,       ///< the label the tool places
};

struct ToolPicture {
    PictureKind kind = PictureKind::None;
    PointF from{}, to{}; ///< objects: the points they are drawn between
    double width = 1;    ///< objects and bonds: the unit width; multiple bonds: the line distance
    double dash = 0;     ///< dashed and wavy objects and bonds
};

struct ToolTraits {
    Tool tool = Tool::None;
    Text hint{};          ///< the status-bar hint; empty for none
    bool enabled = false; ///< can be hovered and chosen while a document is open
    TemplateTool figure{};
    ToolPreview preview = ToolPreview::None;
    int32_t snapStep = 15;    ///< degrees a dragged figure's angle snaps to
    std::string_view label{}; ///< the free label the tool places, in the Greek code page
    ToolPicture picture{};
};

/// The row of a tool; Tool::None and values of no tool get a row with no trait.
const ToolTraits& traitsOf(Tool tool);

/// The code page of the delta-charge labels.
inline constexpr int32_t greekCharset = 161;

} // namespace kestro
