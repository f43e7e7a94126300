// SPDX-License-Identifier: GPL-3.0-or-later
/// @brief Stretching the selection with the handles of its box: positions scale about the
/// opposite edge or corner, label sizes with them, and a corner handle also scales bond spacing
/// (and, when set, bond width) and can offer the new bond size as the default.
#pragma once

#include "core/canvas/edit_result.h"
#include "core/common/texts.h"

#include <cstdint>

namespace kestro {

struct CanvasState;
struct EditContext;
struct Selection;

inline constexpr Text resizeStatusText{"Move mouse to change size",
                                       "Переместите мышь для изменения размера"};
inline constexpr Text rememberBondQuestion{"Remember current bond length and width?",
                                           "Запомнить текущую длину и ширину связи?"};
inline constexpr char bondNotFoundText[] = "Could not find selected bond!";

/// One pointer move with a resize handle held: moves the grabbed edges by the pointer's way
/// from the press and places the selection from its anchors by the box's new scale.
EditResult resizeStep(EditContext& ctx, CanvasState& canvas, int32_t px, int32_t py);

/// Ends the resize: the atoms' labels are laid out again for their new sizes.
void finishResize(EditContext& ctx, Selection& selection);

/// Asks whether the first bond of the lowest selected atom gives the bond length and width
/// for new bonds; nothing is asked without a selected atom.
void rememberBondSize(EditContext& ctx);

} // namespace kestro
