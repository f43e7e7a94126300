// SPDX-License-Identifier: GPL-3.0-or-later
/// @brief One editing session: the document, the settings, the shared application values, the
/// draw window's view and interaction state and the internal clipboard, with the door every
/// change to the document goes through. The main window, the command line and the tests each
/// make one.
#pragma once

#include "core/app/app_state.h"
#include "core/app/history.h"
#include "core/canvas/edit_context.h"
#include "core/canvas/edit_result.h"
#include "core/canvas/tool_state.h"
#include "core/canvas/view_state.h"
#include "core/common/settings.h"
#include "core/formats/read_context.h"
#include "core/model/clipboard.h"
#include "core/model/store.h"
#include "core/render/drawing_index.h"

#include <cstdint>
#include <functional>

namespace kestro {

class Host;
class Surface;

class Session {
  public:
    /// The label dialog on the drawing for one request; true when the user confirmed it.
    using LabelDialog = std::function<bool(Document&, const LabelDialogRequest&)>;
    using EditStep = std::function<EditResult(EditContext&)>;
    using ReplaceStep = std::function<void(Document&)>;

    /// `host` stands for the platform; `measure` measures label text.
    Session(Host& host, Surface& measure);
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    /// The drawing, for reading: changes go through edit or replaceDocument.
    const Document& document() const { return doc_; }
    /// Where the drawing's entries lie, in step with the drawing.
    const DrawingIndex& drawingIndex();
    Settings& settings() { return settings_; }
    const Settings& settings() const { return settings_; }
    AppState& app() { return app_; }
    const AppState& app() const { return app_; }
    ViewState& view() { return view_; }
    const ViewState& view() const { return view_; }
    CanvasState& canvas() { return canvas_; }
    const CanvasState& canvas() const { return canvas_; }
    Clipboard& clipboard() { return clipboard_; }
    const Clipboard& clipboard() const { return clipboard_; }
    Host& host() { return host_; }
    Surface& measure() { return measure_; }

    void setLabelDialog(LabelDialog dialog) { labelDialog_ = std::move(dialog); }

    /// Runs one edit of the drawing, then applies what it reports. The step it names goes into
    /// the history when the drawing changed; while a mouse button is down the gesture's edits
    /// make one step, named by the first of them that names one, recorded at the release.
    void edit(const EditStep& step);
    /// Runs a step that puts another drawing in place of this one: New, Open, Close. The
    /// history starts afresh, with the new drawing as the saved state.
    void replaceDocument(const ReplaceStep& step);
    /// Takes what an edit reports: the overlay mode it sets and the repaint it asks for.
    void apply(const EditResult& result);
    /// Counts the steps recorded, undone and redone and the drawings put in the document's
    /// place: what was copied at one count needs no new copy while the count stays.
    uint64_t changes() const { return changes_; }

    /// Edit ▸ Undo and Redo: the drawing as it was before the last step, or after the next one;
    /// the selection, hover, previews and gesture are dropped. False, changing nothing, when
    /// there is no such step.
    bool undo();
    bool redo();
    /// The step undo or redo would take, Change::None when there is none.
    Change undoable() const { return history_.undoable(); }
    Change redoable() const { return history_.redoable(); }
    /// The drawing as it stands is the one saved.
    void markSaved();
    /// The drawing is saved nowhere (a recovered copy): modified whatever is undone.
    void markUnsaved();
    /// The drawing differs from the one last saved, or opened.
    bool modified() const { return history_.modified() || pendingChange_ != Change::None; }
    /// Greys Undo and Redo or names their steps, through the host.
    void showHistory();
    const History& history() const { return history_; }

    /// What the readers need, with the session's settings and drawing colour.
    ReadContext readContext() const;

    /// The draw window's mouse and keys, with the pointer in document units.
    void press(int32_t x, int32_t y);
    void pointerMove(int32_t x, int32_t y);
    void release();
    void key(int32_t virtualKey);

  private:
    EditContext editContext();
    /// Records the step of the edits since the last one.
    void commitChange();
    /// The drawing of a state undo or redo reached, with nothing left of the gesture.
    void restore(const DocumentSnapshot& state);

    Host& host_;
    Surface& measure_;
    Document doc_;
    Settings settings_;
    AppState app_;
    ViewState view_;
    CanvasState canvas_;
    Clipboard clipboard_; ///< survives New, Open and Close
    LabelDialog labelDialog_;
    DrawingIndex index_;
    bool indexStale_ = true; ///< the drawing may have changed since the index was synced
    uint64_t changes_ = 0;   ///< steps recorded, undone or redone, and drawings put in place
    History history_;
    Change pendingChange_ = Change::None; ///< the step of a gesture not yet released
};

} // namespace kestro
