// SPDX-License-Identifier: GPL-3.0-or-later
/// @brief The draw window's selection state: the box with its handles, the rubber band, and
/// what a selection gesture holds on to. The selected flags themselves live in the store.
#pragma once

#include "core/common/box.h"

#include <array>
#include <cstdint>

namespace kestro {

struct RubberBand {
    bool active = false;
    int32_t startx = 0, starty = 0, endx = 0, endy = 0;
};

/// Handle ids: 1 the whole box, 2 left, 3 right, 4 top, 5 bottom middle, 6 top left,
/// 7 bottom left, 8 top right, 9 bottom right.
inline constexpr int32_t handleCount = 9;

struct Selection {
    bool exists = false; ///< a selection box is shown
    Box box;
    Box savedBox;                           ///< the box when the current gesture began
    std::array<Box, handleCount> handles{}; ///< handle n at n - 1
    int32_t grabbedHandle = 0;              ///< 0 none, 1 move, 2..9 resize
    bool resizing = false;
    RubberBand band;
    int32_t draggedAtom = -1; ///< the atom the position tool holds, -1 for none
};

} // namespace kestro
