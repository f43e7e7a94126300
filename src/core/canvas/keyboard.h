// SPDX-License-Identifier: GPL-3.0-or-later
/// @brief The keys of the draw window: scrolling the page, deleting what is under the pointer or
/// the selection, and, with the change-type tool, typing an element or a bond order.
#pragma once

#include "core/canvas/edit_result.h"

#include <cstdint>

namespace kestro {

struct CanvasState;
struct EditContext;
struct ViewState;

/// Keys arrive as Windows virtual-key codes; letters and main-row digits are their characters.
namespace vk {
inline constexpr int32_t pageUp = 0x21, pageDown = 0x22, end = 0x23, home = 0x24;
inline constexpr int32_t left = 0x25, up = 0x26, right = 0x27, down = 0x28;
inline constexpr int32_t del = 0x2E;
inline constexpr int32_t numpad0 = 0x60; ///< the keypad digits follow it
} // namespace vk

/// One key-down in the draw window. Up and Down scroll the page by a line and show the overlay
/// again; Delete removes the object under the pointer, or else the selection. With the
/// change-type tool and the pointer over an object: C N O S F L B give an atom (or the atom a
/// label shows) its element, L turning only carbon into chlorine; 1-4 replace a bond by a plain
/// bond of that order; D reverses a bond. Edits suppress the overlay and repaint. Every other
/// key does nothing.
EditResult handleKey(EditContext& ctx, CanvasState& canvas, ViewState& view, int32_t virtualKey);

} // namespace kestro
