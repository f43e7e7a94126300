// SPDX-License-Identifier: GPL-3.0-or-later
/// @brief Deleting the selected labels, structures and atoms.
#pragma once

#include "core/canvas/edit_result.h"

namespace kestro {

struct Document;
struct HoverTarget;
struct Selection;

/// Removes the selected labels, then the selected structures (a benzene drawn with a circle
/// leaves single bonds where its aromatic bonds were), then the selected atoms with their bonds
/// and, with them, every atom left without a bond; the label of a removed atom stays as a free
/// label. The pointer is over nothing and the selection box is gone afterwards. A Delete step;
/// suppresses the overlay and repaints.
EditResult deleteSelection(Document& doc, HoverTarget& hover, Selection& selection);

} // namespace kestro
