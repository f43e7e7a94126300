// SPDX-License-Identifier: GPL-3.0-or-later
/// @brief The interaction overlay: what the draw window paints over the drawing for the
/// gesture in progress, all black and one screen pixel wide.
#pragma once

#include "core/canvas/overlay_mode.h"
#include "core/render/screen_view.h"

#include <cstdint>

namespace kestro {

class Surface;
struct CanvasState;
struct Document;
struct Settings;
enum class Tool : int32_t;

/// After the screen pass, in its view: the figure a template tool is dragging (at the view's
/// scale), the mark on the object under the pointer (not while a selection box is shown), the
/// selection box with its eight handles, and the rubber band. Marks and handles keep their size
/// in screen pixels. A suppressed overlay draws nothing.
void overlayPass(Surface& s, const Document& doc, const Settings& settings,
                 const CanvasState& canvas, Tool tool, Overlay overlayMode, const ScreenView& view);

} // namespace kestro
