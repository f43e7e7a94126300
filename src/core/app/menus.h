// SPDX-License-Identifier: GPL-3.0-or-later
/// @brief How commands are reached: the menu bars of both languages, the accelerators and the
/// toolbar buttons.
#pragma once

#include "core/canvas/edit_result.h"
#include "core/common/texts.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kestro {

/// The id of the menu entry that stands for the list of recent documents.
inline constexpr int32_t recentFilesPlace = -1;

/// A menu entry: a command (id and text), a submenu (text and items), a separator (neither) or
/// the place of the recent documents. Texts are UTF-8; "&" marks the mnemonic that follows it.
struct MenuItem {
    int32_t id = 0;
    std::string_view text;
    std::vector<MenuItem> items;

    bool isSeparator() const { return id == 0 && text.empty(); }
    bool isSubmenu() const { return id == 0 && !text.empty(); }
    bool isRecentFiles() const { return id == recentFilesPlace; }
};

/// The menu bar of the language: menu 109 for English, 148 for Russian (same ids).
const std::vector<MenuItem>& menuBar(int32_t language);

/// Which key set binds a key: Ctrl+X is Exit in the classic set and Cut in the standard one.
enum class KeyScheme { Both, Classic, Standard };

struct Accelerator {
    int32_t id;
    std::string_view keys; ///< portable key text, as "Ctrl+X"
    KeyScheme scheme;
};

/// The keys offered before the window sees a key, in the classic set or the standard one. A
/// command's first key is the one its menu item shows.
std::vector<Accelerator> accelerators(bool standardKeys);

struct ToolbarButton {
    int32_t id;               ///< command id, 0 for a separator
    int32_t image;            ///< index into the toolbar's picture strip
    std::string_view tooltip; ///< the string resource of the same number (English only)

    bool isSeparator() const { return id == 0; }
};

/// The toolbar, left to right.
std::span<const ToolbarButton> toolbarButtons();

/// Edit ▸ Undo and Redo as the menus load them, before any step.
inline constexpr Text undoItem{"&Undo", "От&менить"};
inline constexpr Text redoItem{"&Redo", "&Повторить"};

/// The Undo and Redo items naming the step they take back or again ("&Undo Delete"); the plain
/// item for Change::None.
std::string undoItemText(Change step, int32_t language);
std::string redoItemText(Change step, int32_t language);

} // namespace kestro
