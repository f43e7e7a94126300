// SPDX-License-Identifier: GPL-3.0-or-later
/// @brief The metafile picture of the current selection, for .emf files and the clipboard.
#pragma once

#include <string>

namespace kestro {

class Surface;
struct Document;
struct Settings;

/// The selection drawn by the selection pass on its white background; `metrics` measures text.
std::string selectionMetafile(const Document& doc, const Settings& settings, Surface& metrics);

} // namespace kestro
