// SPDX-License-Identifier: GPL-3.0-or-later
/// @brief What the draw window keeps between the press, the moves and the release of a mouse
/// gesture.
#pragma once

#include "core/canvas/drag_angle.h"
#include "core/canvas/hit_test.h"
#include "core/canvas/hover.h"
#include "core/canvas/selection.h"
#include "core/canvas/template_preview.h"

#include <cstdint>

namespace kestro {

struct ToolState {
    bool buttonDown = false; ///< a press in this window awaits its release
    bool dragging = false;   ///< pointer moves run the tool's drag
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

} // namespace kestro
