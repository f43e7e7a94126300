// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/ui/kestrobar_state.h"

namespace kestro {

namespace {

// Keeps the palette's interaction state and reports what the windows must do after each event. A
// move sets the hover, a press turns the hover into the selection, a tick during the press opens
// the flyout of a group with several tools, and a release over a flyout item makes that item the
// button's tool. While the flyout is open, selectedButton has to stay valid, because the listed
// group and the changed face are both found through it. In the returned effects an absent hint
// leaves the status text alone, whereas an empty one clears it.
std::string_view hintOf(const KestrobarState& state, Tool tool) {
    return toolHint(tool, state.language);
}

} // namespace

const ButtonGroup& flyoutGroup(const KestrobarState& state) {
    // Static, so that a reference to it can be returned. Its size of 0 makes loops over the group
    // do nothing when no button is selected.
    static constexpr ButtonGroup none{};
    const int32_t b = state.selectedButton;
    return b >= 0 && b < buttonCount ? buttonGroups()[static_cast<size_t>(b)] : none;
}

KestrobarEffects setDocumentOpen(KestrobarState& state, bool open) {
    KestrobarEffects fx;
    state.documentOpen = open;
    fx.repaintStrip = true;
    if (open) return fx;
    // The choice goes, but faces is left alone, so the buttons keep the tools last picked from
    // their flyouts.
    state.currentTool = state.selectedTool = state.hoveredTool = Tool::None;
    state.selectedButton = state.hoveredButton = -1;
    state.hover = false;
    state.lastHinted = Tool::None;
    if (state.flyout) {
        // Without a selected button there is no group to list.
        state.flyout.reset();
        fx.closeFlyout = true;
    }
    return fx;
}

KestrobarEffects stripMove(KestrobarState& state, int32_t x, int32_t y) {
    KestrobarEffects fx;
    // Each move takes the capture, and the end of this method gives it back once the pointer is
    // outside; that is how leaving the strip is noticed.
    state.captured = true;
    state.hover = false;
    const int32_t button = buttonAt(x, y, state.faces, state.documentOpen);
    if (button >= 0) {
        const Tool tool = state.faces[static_cast<size_t>(button)];
        state.hoveredTool = tool;
        state.hoveredButton = button;
        state.hover = true;
        // Comparing with the last hinted tool avoids a repaint for every move within the same
        // button.
        if (tool != state.lastHinted) {
            fx.repaintStrip = true;
            state.lastHinted = tool;
            fx.hint = hintOf(state, tool);
        }
    } else if (state.lastHinted != Tool::None) {
        fx.repaintStrip = true;
        state.lastHinted = Tool::None;
        fx.hint = std::string_view{};
    }
    if (insideStrip(x, y)) return fx;
    // Dropping pressed here stops a later tick from opening the flyout after the pointer has left
    // the strip.
    state.pressed = false;
    state.captured = false;
    fx.hint = std::string_view{};
    return fx;
}

KestrobarEffects stripPress(KestrobarState& state) {
    KestrobarEffects fx;
    state.pressed = true;
    // A press beside the buttons, on the grip for example, keeps the earlier selection.
    if (state.hover && state.hoveredTool != Tool::None) {
        state.selectedTool = state.hoveredTool;
        state.currentTool = state.hoveredTool;
        state.selectedButton = state.hoveredButton;
        fx.chosenTool = state.currentTool;
        fx.repaintStrip = true;
    }
    fx.refreshDrawWindow = fx.resetOverlay = state.documentOpen;
    return fx;
}

KestrobarEffects stripRelease(KestrobarState& state) {
    KestrobarEffects fx;
    state.pressed = false;
    if (state.flyout) {
        state.flyout.reset();
        fx.closeFlyout = true;
        fx.refreshDrawWindow = state.documentOpen;
    }
    return fx;
}

KestrobarEffects stripTick(KestrobarState& state) {
    KestrobarEffects fx;
    // A tick matters only during a press, and an open flyout is not replaced, so its hover
    // survives further ticks.
    if (!state.pressed || state.flyout) return fx;
    if (flyoutGroup(state).size > 1) {
        state.flyout = FlyoutState{};
        fx.openFlyout = true;
    }
    fx.refreshDrawWindow = state.documentOpen;
    return fx;
}

KestrobarEffects flyoutMove(KestrobarState& state, int32_t x, int32_t y) {
    KestrobarEffects fx;
    if (!state.flyout) return fx;
    FlyoutState& f = *state.flyout;
    const ButtonGroup& group = flyoutGroup(state);
    f.captured = true;
    f.hover = false;
    f.hoveredItem = flyoutItemAt(x, y, group, state.documentOpen);
    if (f.hoveredItem >= 0) {
        const Tool tool = group.tools[static_cast<size_t>(f.hoveredItem)];
        f.hoveredTool = tool;
        f.hover = true;
        if (tool != f.lastHinted) {
            fx.repaintFlyout = true;
            f.lastHinted = tool;
            fx.hint = hintOf(state, tool);
        }
    } else if (f.lastHinted != Tool::None) {
        fx.repaintFlyout = true;
        f.lastHinted = Tool::None;
        fx.hint = std::string_view{};
    }
    if (insideFlyout(x, y, group.size)) return fx;
    fx.hint = std::string_view{};
    // f refers into the optional and must not be used after this reset; group stays usable because
    // it refers to the static table.
    state.flyout.reset();
    fx.closeFlyout = true;
    fx.refreshDrawWindow = state.documentOpen;
    return fx;
}

KestrobarEffects flyoutRelease(KestrobarState& state) {
    KestrobarEffects fx;
    if (!state.flyout || !state.flyout->hover || state.flyout->hoveredTool == Tool::None) return fx;
    // Copied first, because the flyout that holds it is reset further down.
    const Tool tool = state.flyout->hoveredTool;
    state.selectedTool = tool;
    state.currentTool = tool;
    // The picked tool becomes the button's face: DoubleBond taken from the flyout of button 3
    // replaces SingleBond there. The index is valid because a flyout opens only for a selected
    // button.
    state.faces[static_cast<size_t>(state.selectedButton)] = tool;
    fx.chosenTool = tool;
    fx.hint = std::string_view{};
    state.flyout.reset();
    fx.closeFlyout = true;
    fx.repaintStrip = true;
    fx.refreshDrawWindow = state.documentOpen;
    return fx;
}

PointerTarget pointerTarget(const KestrobarState& state, bool overStrip, bool overFlyout) {
    // Capture outranks position, and the strip's capture outranks the flyout's when both are set.
    if (state.captured) return PointerTarget::Strip;
    if (state.flyout && state.flyout->captured) return PointerTarget::Flyout;
    if (overStrip) return PointerTarget::Strip;
    if (overFlyout && state.flyout) return PointerTarget::Flyout;
    return PointerTarget::None;
}

} // namespace kestro
