// SPDX-License-Identifier: GPL-3.0-or-later
/// @brief Qt key events as the Windows virtual-key codes the core's key handling takes.
#pragma once

#include <cstdint>

class QKeyEvent;

namespace kestro {

/// The code of the key pressed, 0 for a key the drawing has no use for. Letters come as their
/// capitals whatever the modifiers; keypad digits keep their own codes, apart from the main row.
int32_t virtualKey(const QKeyEvent& event);

} // namespace kestro
