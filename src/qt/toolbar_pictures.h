// SPDX-License-Identifier: GPL-3.0-or-later
/// @brief Toolbar pictures: the desktop theme's icons, or our own drawings where the theme has
/// none.
#pragma once

#include <QIcon>
#include <QSize>

#include <cstdint>

namespace kestro {

inline constexpr QSize toolbarPictureSize{18, 17};

/// Picture `image` of the strip: 0 New, 1 Open, 2 Save, 3 Cut, 4 Copy, 5 Paste, 6 Print.
QIcon toolbarPicture(int32_t image);

} // namespace kestro
