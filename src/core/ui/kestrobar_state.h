// SPDX-License-Identifier: GPL-3.0-or-later
/// @brief What the Kestrobar and its flyout do with the pointer, the mouse button and the timer
/// tick.
///
/// Each handler updates the state and returns what the windows must do about it.
#pragma once

#include "core/ui/kestrobar_table.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace kestro {

struct FlyoutState {
    int32_t hoveredItem = -1;
    Tool hoveredTool = Tool::None;
    bool hover = false;
    Tool lastHinted = Tool::None;
    bool captured = false; ///< sees the pointer wherever it goes
};

struct KestrobarState {
    std::array<Tool, buttonCount> faces = initialFaces();
    int32_t language = 0;          ///< of the hints
    bool documentOpen = false;     ///< the tools are enabled and a draw window exists
    Tool currentTool = Tool::None; ///< the draw window's tool
    Tool selectedTool = Tool::None;
    int32_t selectedButton = -1; ///< the flyout opens under it
    Tool hoveredTool = Tool::None;
    int32_t hoveredButton = -1;
    bool hover = false;
    Tool lastHinted = Tool::None;
    bool pressed = false;  ///< the button went down on the strip and is still held there
    bool captured = false; ///< the strip sees the pointer wherever it goes
    std::optional<FlyoutState> flyout; ///< present while the flyout is open
};

/// What a handler asks of the windows.
struct KestrobarEffects {
    bool repaintStrip = false;
    bool repaintFlyout = false;
    std::optional<std::string_view> hint; ///< new status text of part 0
    Tool chosenTool = Tool::None;         ///< the tool just made current
    bool openFlyout = false;              ///< under the selected button
    bool closeFlyout = false;
    bool refreshDrawWindow = false; ///< repaint the draw window and give it the keyboard focus
    bool resetOverlay = false;      ///< and show its overlay first
};

/// The document opened or closed. Closing forgets the choice and the hover.
KestrobarEffects setDocumentOpen(KestrobarState& state, bool open);

KestrobarEffects stripMove(KestrobarState& state, int32_t x, int32_t y);
KestrobarEffects stripPress(KestrobarState& state);
KestrobarEffects stripRelease(KestrobarState& state);
KestrobarEffects stripTick(KestrobarState& state);

KestrobarEffects flyoutMove(KestrobarState& state, int32_t x, int32_t y);
KestrobarEffects flyoutRelease(KestrobarState& state);

/// The group the flyout lists: the selected button's.
const ButtonGroup& flyoutGroup(const KestrobarState& state);

enum class PointerTarget : uint8_t { None, Strip, Flyout };

/// Which window a pointer event belongs to: the one that captured the pointer, else the one
/// under it.
PointerTarget pointerTarget(const KestrobarState& state, bool overStrip, bool overFlyout);

} // namespace kestro
