// SPDX-License-Identifier: GPL-3.0-or-later
/// @brief The box around the selected objects, in whole document units.
#pragma once

#include "core/common/box.h"

namespace kestro {

struct Document;

/// Atoms and object points count with a margin of 15 across and 10 down, circle arrows and
/// circles with their whole circle, labels with their box and a margin of 3 and 2; a box
/// narrower than 20 or lower than 18 grows by 8 or 6 on each side.
Box selectionBounds(const Document& doc);

/// Selects every atom, structure and label (bonds follow their atoms).
void selectEverything(Document& doc);

} // namespace kestro
