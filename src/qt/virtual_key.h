// SPDX-License-Identifier: GPL-3.0-or-later
/// @brief Qt key events as the Windows virtual-key codes the core's key handling takes.
#pragma once

#include <cstdint>

class QKeyEvent;

namespace kestro {

/// The code of the key pressed, 0 for a key the drawing has no use for. Letter and main-row digit
/// keys are known by their place: the letter a US layout has there, under any layout, as capitals
/// whatever the modifiers. Keypad digits keep their own codes.
int32_t virtualKey(const QKeyEvent& event);

} // namespace kestro
