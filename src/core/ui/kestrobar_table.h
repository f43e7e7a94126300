// SPDX-License-Identifier: GPL-3.0-or-later
/// @brief The Kestrobar's fixed tables: button groups, tool hints, and where its buttons, images
/// and flyout lie.
///
/// Coordinates are client pixels of the strip or of the flyout.
#pragma once

#include "core/canvas/tool.h"
#include "core/canvas/view_state.h"
#include "core/render/surface.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace kestro {

inline constexpr int32_t buttonCount = 14;
inline constexpr int32_t maxGroupSize = 7;

/// A button's tools in flyout order; the first is the button's face when the strip is created.
struct ButtonGroup {
    int32_t size = 0;
    std::array<Tool, maxGroupSize> tools{};
};

const std::array<ButtonGroup, buttonCount>& buttonGroups();

/// The face tools of a new strip, button by button.
std::array<Tool, buttonCount> initialFaces();

/// A tool can be hovered and chosen only while a document is open, and the reserved one never.
bool toolEnabled(Tool tool, bool documentOpen);

/// The status-bar hint of a tool in UTF-8: English for language 0, Russian for 1, empty for any
/// other language, for the reserved tool and for the delta charges in Russian.
std::string_view toolHint(Tool tool, int32_t language);

inline constexpr int32_t stripWidth = 330, stripHeight = 26;
inline constexpr int32_t pictureSize = 21;
inline constexpr int32_t gripWidth = 3, gripHeight = 15;
inline constexpr int32_t markerWidth = 5, markerHeight = 3;
inline constexpr int32_t headerWidth = 26, headerHeight = 12;
inline constexpr int32_t flyoutWidth = 27;

/// The strip over the toolbar row: 194 right of the main window's client left edge and 2 below
/// the toolbar's top edge.
WindowGeometry stripPlacement(int32_t clientLeft, int32_t toolbarTop);

/// The flyout of `button` with `groupSize` tools, under that button of the strip at `strip`.
WindowGeometry flyoutPlacement(const WindowGeometry& strip, int32_t button, int32_t groupSize);

inline constexpr Point gripAt{4, 5};
constexpr Point buttonImageAt(int32_t button) {
    return {15 + 22 * button, 2};
}
constexpr Point buttonMarkerAt(int32_t button) {
    return {30 + 22 * button, 19};
}
constexpr Point flyoutImageAt(int32_t item) {
    return {2, 15 + 22 * item};
}

/// The enabled button under (x, y), -1 for none. Neighbouring buttons share a column; the
/// right-hand one wins.
int32_t buttonAt(int32_t x, int32_t y, const std::array<Tool, buttonCount>& faces,
                 bool documentOpen);

/// The enabled item of `group` under (x, y) in the flyout, -1 for none. Neighbouring items share
/// a row; the lower one wins.
int32_t flyoutItemAt(int32_t x, int32_t y, const ButtonGroup& group, bool documentOpen);

/// The pointer is still over the strip when strictly inside its client rectangle, and over the
/// flyout when inside its client rectangle or on its edges.
bool insideStrip(int32_t x, int32_t y);
bool insideFlyout(int32_t x, int32_t y, int32_t groupSize);

} // namespace kestro
