// SPDX-License-Identifier: GPL-3.0-or-later
/// @brief The overlay's valence warnings: a red ring on every atom in view whose valence is
/// impossible, and the reason in the status bar when the pointer is on one. Neither is part of
/// the drawing, so no picture, print or clipboard shows them.
#pragma once

#include "core/render/screen_view.h"

#include <cstdint>

namespace kestro {

class DrawingIndex;
class Host;
class Surface;
struct Document;
struct HoverTarget;
struct Settings;

/// Rings of a fixed size on the screen around the atoms near the surface's clip box whose
/// valence is impossible, when the settings ask for them; with an index in step with the
/// drawing only the atoms it finds in view are looked at.
void valenceMarkPass(Surface& s, const Document& doc, const Settings& settings,
                     const ScreenView& view, const DrawingIndex* index = nullptr);

/// The atom under the pointer, or the atom of the label under it: when its valence is
/// impossible, its reason goes to the first part of the status bar.
void showValenceReason(const HoverTarget& hover, const Document& doc, int32_t language, Host& host);

} // namespace kestro
