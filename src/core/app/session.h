// SPDX-License-Identifier: GPL-3.0-or-later
/// @brief One editing session: the document, the settings, the shared application values, the
/// draw window's view and interaction state and the internal clipboard, with the door every
/// change to the document goes through. The main window, the command line and the tests each
/// make one.
#pragma once

#include "core/app/app_state.h"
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

    /// Runs one edit of the drawing, then applies what it reports.
    void edit(const EditStep& step);
    /// Runs a step that puts another drawing in place of this one: New, Open, Close.
    void replaceDocument(const ReplaceStep& step);
    /// Takes what an edit reports: the modified flag and the overlay mode it sets, and the
    /// repaint it asks for.
    void apply(const EditResult& result);
    /// Counts the steps that marked the document modified and the drawings put in its place:
    /// what was copied at one count needs no new copy while the count stays.
    uint64_t changes() const { return changes_; }

    /// What the readers need, with the session's settings and drawing colour.
    ReadContext readContext() const;

    /// The draw window's mouse and keys, with the pointer in document units.
    void press(int32_t x, int32_t y);
    void pointerMove(int32_t x, int32_t y);
    void release();
    void key(int32_t virtualKey);

  private:
    EditContext editContext();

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
    uint64_t changes_ = 0;
};

} // namespace kestro
