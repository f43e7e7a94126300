// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/app/session.h"

#include "core/canvas/keyboard.h"
#include "core/canvas/tools.h"
#include "core/host.h"

namespace kestro {

Session::Session(Host& host, Surface& measure) : host_(host), measure_(measure) {}

const DrawingIndex& Session::drawingIndex() {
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
                return labelDialog_ && labelDialog_(doc_, request);
            },
            index};
}

void Session::edit(const EditStep& step) {
    EditContext ctx = editContext();
    const EditResult result = step(ctx);
    if (!result.drawingUntouched) indexStale_ = true;
    apply(result);
}

void Session::replaceDocument(const ReplaceStep& step) {
    step(doc_);
    indexStale_ = true;
    ++changes_;
}

void Session::apply(const EditResult& result) {
    if (result.modified) app_.modified = *result.modified;
    if (result.modified == true) ++changes_;
    if (result.overlay) view_.overlayMode = *result.overlay;
    if (result.repaint) host_.invalidate();
}

ReadContext Session::readContext() const {
    return {settings_, measure_, app_.drawingColor};
}

void Session::press(int32_t x, int32_t y) {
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
