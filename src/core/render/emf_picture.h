// SPDX-License-Identifier: GPL-3.0-or-later
/// @brief The metafile picture of a selection, as the .emf file and the clipboard get it.
#pragma once

#include "core/common/box.h"
#include "core/render/surface.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace kestro {

/// Records the picture of a selection: the anisotropic mapping of window extent 1000 x 1000 over
/// viewport extent 100 x 100 (ten logical units per reference pixel), a white rectangle without
/// outline over `box` grown by 5 units on every side, then `drawSelection`, called with the stock
/// black pen and the null brush selected, drawing at ten logical units per document unit.
/// `metrics` measures text (see EmfSurface). `comment`, when not empty, is recorded as a comment
/// record before everything else. Returns the file bytes.
std::string emfPicture(const Box& box, Surface& metrics, std::string_view comment,
                       const std::function<void(Surface&)>& drawSelection);

} // namespace kestro
