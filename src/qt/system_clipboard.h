// SPDX-License-Identifier: GPL-3.0-or-later
/// @brief The selection on the system clipboard as pictures and as a Molfile; the drawing such
/// a picture carries back, and Molfile or SMILES text that other programs put there.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kestro {

class Surface;
struct Document;
struct Settings;

/// The system clipboard's MIME types of the pictures.
inline constexpr char emfMimeType[] = "image/x-emf";
inline constexpr char svgMimeType[] = "image/svg+xml";
inline constexpr char pngMimeType[] = "image/png";
/// The MIME type of Molfile text.
inline constexpr char molfileMimeType[] = "chemical/x-mdl-molfile";
/// Marks what this program's Copy put on the system clipboard.
inline constexpr char ownCopyMimeType[] = "application/x-kestrobel-copy";

/// Replaces the system clipboard's contents with the selection: the enhanced metafile as
/// "image/x-emf", the clean SVG as "image/svg+xml", a PNG at the picture resolution
/// (antialiased; transparent when the picture settings say so) as "image/png" and as image data
/// for programs that take a bitmap, each picture carrying `drawing`, the KSB document of the
/// selection; and, when atoms are selected, their Molfile as chemical/x-mdl-molfile and as
/// plain text. `metrics` measures text.
void putSelectionPicture(const Document& doc, const Settings& settings, Surface& metrics,
                         std::string_view drawing);

/// The KSB document that a picture on the system clipboard carries, from the first of its SVG,
/// PNG and metafile that has one; nothing when none has.
std::optional<std::string> drawingOnClipboard();

/// The Molfile or SD text another program put on the system clipboard: its
/// chemical/x-mdl-molfile data, else plain text that has a Molfile's end line; nothing when
/// there is neither, or when the clipboard holds this program's own copy.
std::optional<std::string> molfileFromOtherProgram();

/// Plain text another program put on the system clipboard that looks like SMILES, one or more
/// lines of it; nothing when there is none, or when the clipboard holds this program's own copy.
std::optional<std::string> smilesFromOtherProgram();

/// Replaces the system clipboard's contents with `smiles` as plain text.
void putSmilesText(const std::string& smiles);

} // namespace kestro
