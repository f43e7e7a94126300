// SPDX-License-Identifier: GPL-3.0-or-later
/// @brief Greyed and checked commands. A toolbar button follows the menu item of its id.
#pragma once

#include <cstdint>
#include <set>

namespace kestro {

struct AppState;

struct CommandState {
    std::set<int32_t> greyed, checked;
};

inline bool isEnabled(const CommandState& s, int32_t id) {
    return !s.greyed.contains(id);
}
inline bool isChecked(const CommandState& s, int32_t id) {
    return s.checked.contains(id);
}
void setEnabled(CommandState& s, int32_t id, bool enabled);
void setChecked(CommandState& s, int32_t id, bool checked);

/// What the main window greys (and disables on the toolbar) before any document is open.
void greyAtStartup(CommandState& s);
/// A draw window came into being: the document commands become usable, "Draw window" checked.
void enableDocumentCommands(CommandState& s, bool selectionExists, bool clipboardFilled);
/// The draw window is gone: every command that needs a document is greyed.
void greyDocumentCommands(CommandState& s);
/// Checks the Color item of the index and unchecks the other eight.
void setColorChecks(CommandState& s, int32_t colorIndex);
/// Checks the item of the interface language in the Language submenu.
void setLanguageChecks(CommandState& s, int32_t language);

/// Which windows exist when a freshly loaded menu takes over.
struct OpenWindows {
    bool drawWindow = false, kestrobar = false, statusBar = false;
};

/// The state of a menu loaded afresh by a language switch, restored from the windows and flags;
/// Undo and Redo are greyed until the session shows its history.
CommandState menuAfterLanguageSwitch(const OpenWindows& windows, const AppState& app,
                                     bool selectionExists);

} // namespace kestro
