// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/app/session.h"

#include "core/app/menus.h"
#include "core/canvas/keyboard.h"
#include "core/canvas/selection.h"
#include "core/canvas/tools.h"
#include "core/commands.h"
#include "core/host.h"
#include "core/status_parts.h"

#include <algorithm>

namespace kestro {

// Passes changes to the drawing through edit or replaceDocument, so that the index, the history,
// the change count and the host's menu stay in step. Mouse and key handlers wrap a tool call in
// edit, which runs it on a fresh context, notes the change it names and commits that once no
// button is down. Undo, redo and saving commit pending work first, then act on the history.
Session::Session(Host& host, Surface& measure) : host_(host), measure_(measure) {}

const DrawingIndex& Session::drawingIndex() {
    // Edits only set the flag, so the cost of syncing falls on the next caller that needs the
    // index.
    if (indexStale_) index_.sync(doc_);
    indexStale_ = false;
    return index_;
}

EditContext Session::editContext() {
    const DrawingIndex* index = &drawingIndex();
    return {doc_,
            settings_,
            host_,
            measure_,
            app_.currentTool,
            app_.language,
            app_.drawingColor,
            [this](const LabelDialogRequest& request) {
                // With no dialog set the request counts as not confirmed.
                return labelDialog_ && labelDialog_(doc_, request);
            },
            index};
}

void Session::edit(const EditStep& step) {
    // The drawing as it came is taken before it first changes.
    if (!history_.started()) history_.start(doc_);
    EditContext ctx = editContext();
    const EditResult result = step(ctx);
    if (!result.drawingUntouched) indexStale_ = true;
    // The first change named wins: a drag whose later moves report other changes keeps the first
    // name.
    if (pendingChange_ == Change::None) pendingChange_ = result.change;
    // Tested after the step, so a release that clears buttonDown commits the whole gesture in the
    // same call.
    if (!canvas_.tools.buttonDown) commitChange();
    apply(result);
}

void Session::commitChange() {
    if (pendingChange_ == Change::None) return;
    const Change change = pendingChange_;
    pendingChange_ = Change::None;
    // A negative setting would wrap to a huge size, so it becomes 0. The shift turns megabytes
    // into bytes: 64 gives 67108864. Setting the limits here lets a changed setting take effect at
    // the next step.
    const size_t megabytes = static_cast<size_t>(std::max(settings_.undoMemoryMB, 0));
    history_.setLimits({.bytes = megabytes << 20, .steps = maxUndoSteps});
    // When nothing is recorded, the count stays and no new recovery copy becomes due.
    if (!history_.record(change, doc_)) return;
    ++changes_;
    showHistory();
}

void Session::replaceDocument(const ReplaceStep& step) {
    step(doc_);
    indexStale_ = true;
    ++changes_;
    // A pending change belongs to the old drawing, so it is dropped rather than recorded.
    pendingChange_ = Change::None;
    history_.clear();
    showHistory();
}

void Session::apply(const EditResult& result) {
    if (result.overlay) view_.overlayMode = *result.overlay;
    if (result.repaint) host_.invalidate();
}

bool Session::undo() {
    // An unfinished gesture becomes a step of its own first, so it is what undo takes back.
    commitChange();
    const DocumentSnapshot* state = history_.undo();
    if (state) restore(*state);
    return state != nullptr;
}

bool Session::redo() {
    commitChange();
    const DocumentSnapshot* state = history_.redo();
    if (state) restore(*state);
    return state != nullptr;
}

void Session::restore(const DocumentSnapshot& state) {
    restoreSnapshot(state, doc_);
    indexStale_ = true;
    ++changes_;
    // Must come before canvas_ is reset, which forgets that a selection existed.
    if (canvas_.selection.exists) enableSelectionCommands(host_, doc_, false);
    canvas_ = {};
    host_.clearSelectedFormula();
    host_.setStatusText(statusMessagePart, "");
    view_.overlayMode = Overlay::Suppressed;
    host_.invalidate();
    showHistory();
}

void Session::markSaved() {
    // Otherwise a pending edit would be recorded after the mark and leave the saved drawing
    // modified.
    commitChange();
    history_.markSaved();
}

void Session::markUnsaved() {
    // Started here, the history is not started again by the next edit.
    if (!history_.started()) history_.start(doc_);
    history_.forgetSaved();
}

void Session::showHistory() {
    const Change undo = history_.undoable(), redo = history_.redoable();
    host_.enableCommand(cmd::Undo, undo != Change::None);
    host_.enableCommand(cmd::Redo, redo != Change::None);
    host_.setCommandText(cmd::Undo, undoItemText(undo, app_.language));
    host_.setCommandText(cmd::Redo, redoItemText(redo, app_.language));
}

ReadContext Session::readContext() const {
    return {settings_, measure_, app_.drawingColor};
}

void Session::press(int32_t x, int32_t y) {
    // A gesture whose release never came is over.
    commitChange();
    edit([&](EditContext& ctx) { return toolPress(ctx, canvas_, x, y); });
}

void Session::pointerMove(int32_t x, int32_t y) {
    edit([&](EditContext& ctx) { return toolPointerMove(ctx, canvas_, x, y); });
}

void Session::release() {
    edit([&](EditContext& ctx) { return toolRelease(ctx, canvas_); });
}

void Session::key(int32_t virtualKey) {
    edit([&](EditContext& ctx) { return handleKey(ctx, canvas_, view_, virtualKey); });
}

} // namespace kestro
