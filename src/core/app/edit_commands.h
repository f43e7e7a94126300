// SPDX-License-Identifier: GPL-3.0-or-later
/// @brief The Edit menu's clipboard commands and the Color menu.
#pragma once

#include "core/common/rgb.h"

#include <array>
#include <cstdint>

namespace kestro {

class Host;
struct AppState;
struct Clipboard;
struct Document;
struct Selection;
struct ViewState;

/// The colours of the Color items by colour index; Other... (8) is chosen in the colour dialog.
inline constexpr std::array<Rgb, 8> itemColors = {
    Rgb{0, 0, 0},     Rgb{255, 255, 0}, Rgb{255, 0, 255}, Rgb{255, 0, 0},
    Rgb{0, 255, 255}, Rgb{0, 255, 0},   Rgb{0, 0, 255},   Rgb{255, 255, 255}};

/// Copy and Cut: the selection goes into the clipboard, and Paste is usable from then on.
void copyToClipboard(Clipboard& clip, const Document& doc, const ViewState& view, AppState& app,
                     Host& host);

/// Paste: the clipboard's copy is added to the drawing and becomes the whole selection, ready to
/// be moved; the drawing counts as modified. An empty clipboard changes nothing.
void pasteFromClipboard(const Clipboard& clip, Document& doc, ViewState& view, Selection& selection,
                        AppState& app, Host& host);

/// A Color command (id of one of the nine items). With a selection, its bonds (both atoms
/// selected) and labels take the colour; otherwise the colour becomes the drawing colour and
/// its item the checked one. Other... asks the colour dialog, starting from the drawing colour,
/// and does nothing when it is cancelled. False for an id that is not a Color item.
bool colorCommand(int32_t id, Document& doc, const Selection& selection, AppState& app,
                  int32_t& overlayMode, Host& host);

} // namespace kestro
