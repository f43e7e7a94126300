// SPDX-License-Identifier: GPL-3.0-or-later
/// @brief The Edit menu's clipboard and selection commands and the Color menu, on a session.
#pragma once

#include "core/common/geometry.h"
#include "core/common/rgb.h"
#include "core/formats/io_result.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string_view>

namespace kestro {

class Session;
struct Document;
struct ReadContext;

/// The colours of the Color items by colour index; Other... (8) is chosen in the colour dialog.
inline constexpr std::array<Rgb, 8> itemColors = {
    Rgb{0, 0, 0},     Rgb{255, 255, 0}, Rgb{255, 0, 255}, Rgb{255, 0, 0},
    Rgb{0, 255, 255}, Rgb{0, 255, 0},   Rgb{0, 0, 255},   Rgb{255, 255, 255}};

/// Cut: the selection goes into the clipboard (Paste is usable from then on) and its picture
/// onto the system clipboard, then it is deleted and the selection commands are greyed. False,
/// doing nothing, without a selection.
bool cutCommand(Session& session);

/// Copy: the selection goes into the clipboard (Paste is usable from then on) and its picture
/// onto the system clipboard, then it is deselected. False, doing nothing, without a selection.
bool copyCommand(Session& session);

/// Paste: the clipboard's copy is added to the drawing and becomes the whole selection, ready to
/// be moved. Nothing happens before anything was copied or when the clipboard is empty.
void pasteCommand(Session& session);

/// Paste of a Molfile or SD text from another program: its records go into the drawing with
/// the top-left of the first at `at` and become the whole selection, ready to be moved, and
/// what the drawing cannot show of the text is told. False, changing nothing, when the text
/// holds no record.
bool pasteMolfileCommand(Session& session, std::string_view text, DocPoint at);

/// Reads text from another program into the drawing with its top-left at (left, top).
using PastedTextReader =
    std::function<IoResult(Document& doc, float left, float top, const ReadContext& context)>;

/// Paste of text another program put on the clipboard, read by `read`: what it adds becomes the
/// whole selection, as with a Molfile, and its message is told. When it fails, the drawing is
/// left as it was and the failure is returned untold.
IoResult pasteTextCommand(Session& session, DocPoint at, const PastedTextReader& read);

/// Gives the selected molecules of the drawing new coordinates; fails with the reason,
/// changing nothing.
using StructureCleaner = std::function<IoResult(Document& doc, const ReadContext& context)>;

/// Clean Up Structure, as one edit: `clean` redraws the selected molecules, the selection box
/// follows them, and it is one Clean Up step. A message it gives is told; when it fails
/// the drawing is left as it was. False, doing nothing, without a selected atom.
bool cleanUpCommand(Session& session, const StructureCleaner& clean);

/// Select All, with the gesture overlay.
void selectAllCommand(Session& session);
/// Deselect All.
void deselectAllCommand(Session& session);

/// A Color command (id of one of the nine items). With a selection, its bonds (both atoms
/// selected) and labels take the colour; otherwise the colour becomes the drawing colour and
/// its item the checked one. Other... asks the colour dialog, starting from the drawing colour,
/// and does nothing when it is cancelled. False for an id that is not a Color item.
bool colorCommand(Session& session, int32_t id);

} // namespace kestro
