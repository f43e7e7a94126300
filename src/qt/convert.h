// SPDX-License-Identifier: GPL-3.0-or-later
/// @brief `kestrobel --convert` with Qt: pictures painted, text measured by the font system.
#pragma once

#include "core/app/conversion.h"

#include <iosfwd>

namespace kestro {

/// Draws PNG, SVG and PDF pictures of the page.
PictureDrawer paintedPictures();

/// One conversion with a measuring surface of its own; messages go to `err`.
ConvertExit convertWithQt(const ConvertRequest& request, const Settings& settings,
                          std::ostream& err);

} // namespace kestro
