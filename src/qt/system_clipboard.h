// SPDX-License-Identifier: GPL-3.0-or-later
/// @brief The selection on the system clipboard as pictures and as a Molfile, and Molfile
/// text that other programs put there.
#pragma once

#include <optional>
#include <string>

namespace kestro {

class Surface;
struct Document;
struct Settings;

/// The system clipboard's MIME type of the metafile picture.
inline constexpr char emfMimeType[] = "image/x-emf";
/// The MIME type of Molfile text.
inline constexpr char molfileMimeType[] = "chemical/x-mdl-molfile";
/// Marks what this program's Copy put on the system clipboard.
inline constexpr char ownCopyMimeType[] = "application/x-kestrobel-copy";

/// Replaces the system clipboard's contents with the selection: the enhanced metafile as
/// "image/x-emf", for programs that read it, the same drawing as an image (two pixels a
/// document unit, antialiased, on white), which Linux desktops offer as PNG, and, when atoms
/// are selected, their Molfile as chemical/x-mdl-molfile and as plain text. `metrics` measures
/// text for the metafile.
void putSelectionPicture(const Document& doc, const Settings& settings, Surface& metrics);

/// The Molfile or SD text another program put on the system clipboard: its
/// chemical/x-mdl-molfile data, else plain text that has a Molfile's end line; nothing when
/// there is neither, or when the clipboard holds this program's own copy.
std::optional<std::string> molfileFromOtherProgram();

} // namespace kestro
