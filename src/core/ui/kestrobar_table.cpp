// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/ui/kestrobar_table.h"

#include "core/common/texts.h"

#include <initializer_list>

namespace kestro {

namespace {

// Holds the palette's button groups and the arithmetic that places and hit-tests buttons and
// flyout items. The index in the group table is the button number used by the faces, the positions
// and the selection alike. Buttons run along x and items along y with the same step of 22 from 15,
// so a change to the step must be made in the hit tests, the placement and the image positions
// together. Both hit tests ask toolEnabled, so a disabled tool is never reported as hit.
constexpr ButtonGroup group(std::initializer_list<Tool> tools) {
    // Unused places keep the default tool. A list longer than maxGroupSize would index past the
    // array, which fails to compile in a constant expression; the arrows fill all 7 places.
    ButtonGroup g;
    for (const Tool t : tools)
        g.tools[static_cast<size_t>(g.size++)] = t;
    return g;
}

// A button's number is its place here. Fewer entries than buttonCount would still compile and
// leave empty groups at the end.
constexpr std::array<ButtonGroup, buttonCount> groups{
    group({Tool::Select}),
    group({Tool::Position}),
    group({Tool::BenzeneType1, Tool::BenzeneType2}),
    group({Tool::SingleBond, Tool::DoubleBond, Tool::TripleBond}),
    group({Tool::ChangeType}),
    group({Tool::Eraser}),
    group({Tool::CyclopentaneType1, Tool::CyclopentaneType2, Tool::CyclopentaneType2Mirrored,
           Tool::Cyclopropane, Tool::Cyclobutane, Tool::Cyclohexane}),
    group({Tool::CircledPlus, Tool::CircledMinus, Tool::Plus, Tool::Minus, Tool::PlusDelta,
           Tool::MinusDelta}),
    group({Tool::Label}),
    group({Tool::Arrow, Tool::TwoArrows, Tool::DashedArrow, Tool::TwinArrow, Tool::CrossArrow,
           Tool::CounterclockwiseArrow, Tool::ClockwiseArrow}),
    group({Tool::Wedge, Tool::HashedWedge, Tool::BoldBand, Tool::HashedBand, Tool::DashedBond}),
    group({Tool::Line, Tool::DashedLine, Tool::WavyLine}),
    group({Tool::Rectangle, Tool::DashedRectangle, Tool::Circle}),
    group({Tool::Brackets}),
};

bool within(int32_t v, int32_t lo, int32_t hi) {
    return v >= lo && v <= hi;
}

} // namespace

const std::array<ButtonGroup, buttonCount>& buttonGroups() {
    return groups;
}

std::array<Tool, buttonCount> initialFaces() {
    std::array<Tool, buttonCount> faces{};
    for (size_t i = 0; i < faces.size(); ++i)
        faces[i] = groups[i].tools[0];
    return faces;
}

bool toolEnabled(Tool tool, bool documentOpen) {
    return documentOpen && traitsOf(tool).enabled;
}

std::string_view toolHint(Tool tool, int32_t language) {
    if (language != English && language != Russian) return {};
    return traitsOf(tool).hint.in(language);
}

WindowGeometry stripPlacement(int32_t clientLeft, int32_t toolbarTop) {
    return {clientLeft + 194, toolbarTop + 2, stripWidth, stripHeight};
}

WindowGeometry flyoutPlacement(const WindowGeometry& strip, int32_t button, int32_t groupSize) {
    // For button 3 with 3 tools this gives x = strip.x + 78, the y of the strip's lower edge and a
    // height of 87.
    return {strip.x + 22 * button + 12, strip.y + strip.height, flyoutWidth, 22 * groupSize + 21};
}

int32_t buttonAt(int32_t x, int32_t y, const std::array<Tool, buttonCount>& faces,
                 bool documentOpen) {
    if (!within(y, 2, 22)) return -1;
    // The loop does not stop at the first hit. At x = 37 both button 0 (15 to 37) and button 1 (37
    // to 59) match and 1 is returned, but if button 1 is disabled the result stays 0.
    int32_t hit = -1;
    for (int32_t i = 0; i < buttonCount; ++i)
        if (within(x, 15 + 22 * i, 37 + 22 * i) &&
            toolEnabled(faces[static_cast<size_t>(i)], documentOpen))
            hit = i;
    return hit;
}

int32_t flyoutItemAt(int32_t x, int32_t y, const ButtonGroup& group, bool documentOpen) {
    if (!within(x, 2, 22)) return -1;
    // Same scheme along y: y = 37 matches items 0 and 1, and the later enabled one is kept.
    int32_t hit = -1;
    for (int32_t i = 0; i < group.size; ++i)
        if (within(y, 15 + 22 * i, 37 + 22 * i) &&
            toolEnabled(group.tools[static_cast<size_t>(i)], documentOpen))
            hit = i;
    return hit;
}

bool insideStrip(int32_t x, int32_t y) {
    return x > 0 && x < stripWidth && y > 0 && y < stripHeight;
}

bool insideFlyout(int32_t x, int32_t y, int32_t groupSize) {
    // The height repeats the one in flyoutPlacement and has to change with it. With 3 tools the
    // last item ends at y = 81 and the flyout at 87.
    return within(x, 0, flyoutWidth) && within(y, 0, 22 * groupSize + 21);
}

} // namespace kestro
