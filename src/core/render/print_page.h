// SPDX-License-Identifier: GPL-3.0-or-later
/// @brief The page on paper: ten logical units per document unit over the physical sheet.
#pragma once

#include "core/common/sheet.h"

namespace kestro {

class Surface;
struct Document;
struct Settings;

/// Sets the isotropic print mapping on the surface and runs the paper document pass with the
/// printable-area offset in document units as origin.
void printPage(Surface& s, const Document& doc, const Settings& settings, const Sheet& sheet);

} // namespace kestro
