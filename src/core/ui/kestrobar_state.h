// SPDX-License-Identifier: GPL-3.0-or-later
/// @brief What the Kestrobar and its flyout do with the pointer, the mouse button and the timer
/// tick.
///
/// Each handler updates the state and returns what the windows must do about it. The selected,
/// hovered and last hinted tools are held as tool − 1 (−1 for none); faces and the current tool
/// are tool numbers.
#pragma once

#include "core/ui/kestrobar_table.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace kestro {

struct FlyoutState {
    int32_t hoveredItem = -1;
    int32_t hoveredTool = -1;
    bool hover = false;
    int32_t lastHinted = -1;
    bool captured = false; ///< sees the pointer wherever it goes
};

struct KestrobarState {
    std::array<int32_t, buttonCount> faces = initialFaces();
    int32_t language = 0;      ///< of the hints
    bool documentOpen = false; ///< tools 1..42 are enabled and a draw window exists
    int32_t currentTool = -1;  ///< the draw window's tool number
    int32_t selectedTool = -1;
    int32_t selectedButton = -1; ///< the flyout opens under it
    int32_t hoveredTool = -1;
    int32_t hoveredButton = -1;
    bool hover = false;
    int32_t lastHinted = -1;
    bool pressed = false;  ///< the button went down on the strip and is still held there
    bool captured = false; ///< the strip sees the pointer wherever it goes
    std::optional<FlyoutState> flyout; ///< present while the flyout is open
};

/// What a handler asks of the windows.
struct KestrobarEffects {
    bool repaintStrip = false;
    bool repaintFlyout = false;
    std::optional<std::string_view> hint; ///< new status text of part 0
    int32_t chosenTool = 0;               ///< the tool just made current, 0 for none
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
