// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/app/menu_state.h"

#include "core/app/app_state.h"
#include "core/commands.h"
#include "core/common/texts.h"

#include <initializer_list>

namespace kestro {

namespace {

// Keeps the sets of greyed and checked command ids in step with the windows, the selection, the
// clipboard, the colour and the language. An id missing from the greyed set counts as enabled, so
// a fresh CommandState has everything enabled and nothing checked. The functions that take a state
// edit it in place and leave the ids they don't name alone, which makes the result depend on what
// was set before; menuAfterLanguageSwitch instead builds a whole state from nothing.
void grey(CommandState& s, std::initializer_list<int32_t> ids) {
    for (const int32_t id : ids)
        s.greyed.insert(id);
}

void enable(CommandState& s, std::initializer_list<int32_t> ids) {
    for (const int32_t id : ids)
        s.greyed.erase(id);
}

} // namespace

void setEnabled(CommandState& s, int32_t id, bool enabled) {
    if (enabled)
        s.greyed.erase(id);
    else
        s.greyed.insert(id);
}

void setChecked(CommandState& s, int32_t id, bool checked) {
    if (checked)
        s.checked.insert(id);
    else
        s.checked.erase(id);
}

/// The zoom commands work on the draw window.
void setZoomEnabled(CommandState& s, bool enabled) {
    for (const int32_t id : cmd::zoomCommands)
        setEnabled(s, id, enabled);
}

void greyAtStartup(CommandState& s) {
    grey(s, {cmd::Close, cmd::Save, cmd::SaveAs, cmd::Print, cmd::Undo, cmd::Redo, cmd::Cut,
             cmd::Copy, cmd::Paste, cmd::Properties, cmd::DeselectAll, cmd::SelectAll,
             cmd::CopySmiles, cmd::CleanUp, cmd::Statistics});
    setZoomEnabled(s, false);
}

void enableDocumentCommands(CommandState& s, bool selectionExists, bool clipboardFilled) {
    // The selection only greys here: when there is one, these five commands keep the state they
    // came with.
    if (!selectionExists)
        grey(s, {cmd::Cut, cmd::Copy, cmd::DeselectAll, cmd::CopySmiles, cmd::CleanUp});
    // An empty clipboard leaves Paste as it was, which is greyed after greyAtStartup or
    // greyDocumentCommands.
    if (clipboardFilled) enable(s, {cmd::Paste});
    enable(s, {cmd::Save, cmd::SaveAs, cmd::Print, cmd::Properties, cmd::Close, cmd::SelectAll,
               cmd::Statistics});
    setZoomEnabled(s, true);
    setChecked(s, cmd::DrawWindow, true);
}

void greyDocumentCommands(CommandState& s) {
    grey(s, {cmd::Undo, cmd::Redo, cmd::Copy, cmd::Cut, cmd::Paste, cmd::Close, cmd::Save,
             cmd::SaveAs, cmd::Properties, cmd::Print, cmd::SelectAll, cmd::DeselectAll,
             cmd::CopySmiles, cmd::CleanUp, cmd::Statistics});
    setZoomEnabled(s, false);
    setChecked(s, cmd::DrawWindow, false);
}

void setColorChecks(CommandState& s, int32_t colorIndex) {
    // Goes through the whole list so that the former check is cleared too; an index outside it
    // leaves no colour checked.
    for (int32_t i = 0; i < static_cast<int32_t>(cmd::colors.size()); ++i)
        setChecked(s, cmd::colors[static_cast<size_t>(i)], i == colorIndex);
}

void setLanguageChecks(CommandState& s, int32_t language) {
    // Any value but Russian counts as English, so exactly one of the two is checked.
    setChecked(s, cmd::English, language != Russian);
    setChecked(s, cmd::Russian, language == Russian);
}

CommandState menuAfterLanguageSwitch(const OpenWindows& windows, const AppState& app,
                                     bool selectionExists) {
    CommandState s;
    if (windows.drawWindow) {
        setChecked(s, cmd::DrawWindow, true);
        if (!app.clipboardFilled) grey(s, {cmd::Paste});
    } else {
        // Cut, Copy and the others that need a selection are missing here because the selection
        // test below deals with them.
        grey(s, {cmd::SelectAll, cmd::Properties, cmd::Close, cmd::Save, cmd::SaveAs, cmd::Print,
                 cmd::Paste, cmd::Statistics});
        setZoomEnabled(s, false);
    }
    setChecked(s, cmd::Kestrobar, windows.kestrobar);
    setChecked(s, cmd::StatusBar, windows.statusBar);
    if (!selectionExists)
        grey(s, {cmd::Cut, cmd::Copy, cmd::DeselectAll, cmd::CopySmiles, cmd::CleanUp});
    // The session names the steps Undo and Redo take, or leaves them greyed.
    grey(s, {cmd::Undo, cmd::Redo});
    setColorChecks(s, app.colorIndex);
    setLanguageChecks(s, app.language);
    return s;
}

} // namespace kestro
