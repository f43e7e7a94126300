// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/ui/kestrobar_paint.h"

namespace kestro {

namespace {

// Turns the palette state into ordered lists of image draws, one list for the strip and one for
// the flyout; nothing is drawn here. Vector order is painting order, so each list starts with its
// fixed image, goes on with the plain buttons or items and ends with the highlighted ones, whose
// boxes must cover what lies beneath. Positions come from the layout helpers of the table, and a
// highlighted picture is moved by -1 on both axes so that it looks raised.
constexpr Point shifted(Point p, int32_t d) {
    return {p.x + d, p.y + d};
}

/// The highlight box at the image's place and the enabled image one pixel up and left, with the
/// marker when the group has more than one tool.
void highlightButton(std::vector<PaletteDraw>& out, int32_t button, Tool tool) {
    // The box has to go first, or it would hide the picture. For button 2 the box is at (59, 2),
    // the image at (58, 1) and the marker at (73, 18).
    out.push_back({PaletteImage::Highlight, buttonImageAt(button), Tool::None});
    out.push_back({PaletteImage::Enabled, shifted(buttonImageAt(button), -1), tool});
    if (buttonGroups()[static_cast<size_t>(button)].size > 1)
        out.push_back({PaletteImage::Marker, shifted(buttonMarkerAt(button), -1), Tool::None});
}

} // namespace

std::vector<PaletteDraw> stripPaint(const KestrobarState& state) {
    std::vector<PaletteDraw> out{{PaletteImage::Grip, gripAt, Tool::None}};
    for (int32_t i = 0; i < buttonCount; ++i) {
        // Only the selected button is left out; a hovered one is painted plain here and then
        // covered by its highlight.
        if (i == state.selectedButton) continue;
        const Tool tool = state.faces[static_cast<size_t>(i)];
        if (!toolEnabled(tool, state.documentOpen)) {
            out.push_back({PaletteImage::Disabled, buttonImageAt(i), tool});
            continue;
        }
        out.push_back({PaletteImage::Enabled, buttonImageAt(i), tool});
        if (buttonGroups()[static_cast<size_t>(i)].size > 1)
            out.push_back({PaletteImage::Marker, buttonMarkerAt(i), Tool::None});
    }
    if (state.hover && state.hoveredButton >= 0)
        highlightButton(out, state.hoveredButton, state.hoveredTool);
    // The selection comes after the hover, so when both are the same button the selected tool's
    // image ends on top.
    if (state.selectedTool != Tool::None && state.selectedButton >= 0)
        highlightButton(out, state.selectedButton, state.selectedTool);
    return out;
}

std::vector<PaletteDraw> flyoutPaint(const KestrobarState& state) {
    std::vector<PaletteDraw> out{{PaletteImage::Header, {0, 0}, Tool::None}};
    // Guards the dereference below: with no flyout open the list is just the header.
    if (!state.flyout) return out;
    const FlyoutState& f = *state.flyout;
    const ButtonGroup& group = flyoutGroup(state);
    for (int32_t i = 0; i < group.size; ++i) {
        // hoveredItem is -1 when the pointer is on no item, and then the loop skips nothing.
        if (i == f.hoveredItem) continue;
        const Tool tool = group.tools[static_cast<size_t>(i)];
        const bool enabled = toolEnabled(tool, state.documentOpen);
        out.push_back(
            {enabled ? PaletteImage::Enabled : PaletteImage::Disabled, flyoutImageAt(i), tool});
    }
    if (f.hover && f.hoveredItem >= 0) {
        out.push_back({PaletteImage::Highlight, flyoutImageAt(f.hoveredItem), Tool::None});
        out.push_back(
            {PaletteImage::Enabled, shifted(flyoutImageAt(f.hoveredItem), -1), f.hoveredTool});
    }
    return out;
}

} // namespace kestro
