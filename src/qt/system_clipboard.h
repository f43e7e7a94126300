// SPDX-License-Identifier: GPL-3.0-or-later
/// @brief The picture of the selection on the system clipboard, never read back.
#pragma once

namespace kestro {

class Surface;
struct Document;
struct Settings;

/// The system clipboard's MIME type of the metafile picture.
inline constexpr char emfMimeType[] = "image/x-emf";

/// Replaces the system clipboard's contents with the picture of the selection: the enhanced
/// metafile as "image/x-emf", for programs that read it, and the same drawing as an image
/// (two pixels a document unit, antialiased, on white), which Linux desktops offer as PNG.
/// `metrics` measures text for the metafile.
void putSelectionPicture(const Document& doc, const Settings& settings, Surface& metrics);

} // namespace kestro
