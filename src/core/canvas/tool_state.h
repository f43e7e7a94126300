// SPDX-License-Identifier: GPL-3.0-or-later
/// @brief What the draw window keeps between the press, the moves and the release of a mouse
/// gesture, and the table of tools the palette may offer.
#pragma once

#include "core/canvas/drag_angle.h"
#include "core/canvas/hit_test.h"
#include "core/canvas/hover.h"
#include "core/canvas/selection.h"
#include "core/canvas/template_preview.h"

#include <array>
#include <cstdint>

namespace kestro {

inline constexpr int32_t toolCount = 43;

struct ToolState {
    std::array<uint8_t, toolCount> enabled{}; ///< tool n at n - 1
    bool buttonDown = false;                  ///< a press in this window awaits its release
    bool dragging = false;                    ///< pointer moves run the tool's drag
    int32_t pressx = 0, pressy = 0;
    PressAtom pressAtom;
    TemplatePreview preview;
    DragAngle drag;
};

/// The interaction state the draw window owns.
struct CanvasState {
    ToolState tools;
    HoverTarget hover;
    Selection selection;
};

/// A draw window opened: tools 1..42 may be picked, tool 43 not.
void enableTools(ToolState& tools);
/// The draw window closed: no tool may be picked.
void disableTools(ToolState& tools);
/// Whether the palette may make `tool` current.
bool isToolEnabled(const ToolState& tools, int32_t tool);

} // namespace kestro
