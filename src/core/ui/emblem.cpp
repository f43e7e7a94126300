// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/ui/emblem.h"

#include "core/render/bond_primitives.h"
#include "core/render/primitives.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace kestro {

namespace {

constexpr Rgb ringColor{0, 90, 160}, nameColor{30, 30, 30};

} // namespace

void drawRing(Surface& s, PointF centre, double radius) {
    // Vertices clockwise from the top, so each bond's inner side is +n.
    std::array<PointF, 7> corners;
    // Six corners and the first one again, so that each bond runs from k to k + 1 without wrapping
    // round.
    for (size_t k = 0; k < corners.size(); ++k) {
        // With y down, -90 degrees is the top, and growing angles run clockwise.
        const double t = (-90.0 + 60.0 * static_cast<double>(k)) * std::numbers::pi / 180.0;
        corners[k] = {centre.x + radius * std::cos(t), centre.y + radius * std::sin(t)};
    }
    // The line grows with the ring, 2 units at radius 36, but never falls below 1.
    const Pen oldPen = s.selectPen(outlinePen(std::max(1.0, radius / 18.0), ringColor));
    const double rate = radius / 25.0;
    for (size_t k = 0; k + 1 < corners.size(); ++k) {
        // Bonds 0, 2 and 4 are double, so double and single bonds alternate round the ring.
        if (k % 2 == 0)
            drawRingDoubleBond(s, corners[k], corners[k + 1], rate);
        else
            strokeLine(s, corners[k], corners[k + 1]);
    }
    s.selectPen(oldPen);
}

void drawEmblem(Surface& s, int32_t width, int32_t height) {
    // The null pen keeps the white background free of an outline. drawRing selects its own pen and
    // puts this one back.
    const Pen oldPen = s.selectPen(Pen::stockNull());
    const Brush oldBrush = s.selectBrush(Brush::stockWhite());
    s.rectangle(0, 0, width + 1, height + 1);

    drawRing(s, {height * 0.5, height * 0.5}, height * 0.3);

    Font name;
    name.face = "Arial";
    name.height = static_cast<int32_t>(height * 0.22);
    name.weight = 700;
    const Font oldFont = s.selectFont(name);
    // Smaller when the name would run past the right edge.
    const int32_t x = static_cast<int32_t>(height * 0.95);
    // Leaves a margin of a tenth of the height: at 300 by 100 the room is 300 - 95 - 10 = 195.
    const int32_t room = width - x - height / 10;
    const int32_t advance = s.textAdvance("Kestrobel");
    if (advance > room && advance > 0) {
        // Scales the height by room over advance: 22 * 195 / 220 gives 19. The product is 64-bit
        // so that it cannot overflow, and negative room counts as zero, which ends in height 1.
        const int64_t fitting = int64_t{name.height} * std::max(room, 0) / advance;
        name.height = std::max(1, static_cast<int32_t>(fitting));
        // The returned font is ignored, because oldFont already holds the caller's.
        s.selectFont(name);
    }
    const Rgb oldColor = s.setTextColor(nameColor);
    const BkMode oldMode = s.setBkMode(BkMode::Transparent);
    // Uses the height after any shrinking, so the name stays centred vertically.
    s.textOut(x, static_cast<int32_t>(height * 0.5) - name.height / 2, "Kestrobel");

    // The surface belongs to the caller, so each state changed above is put back.
    s.setBkMode(oldMode);
    s.setTextColor(oldColor);
    s.selectFont(oldFont);
    s.selectBrush(oldBrush);
    s.selectPen(oldPen);
}

} // namespace kestro
