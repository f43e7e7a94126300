// SPDX-License-Identifier: GPL-3.0-or-later
/// @brief Drawings built by hand, the store invariants every edit keeps, and a draw window
/// without a window: the state a mouse gesture runs on.
#pragma once

#include "core/app/settings.h"
#include "core/canvas/edit_context.h"
#include "core/canvas/tool_state.h"
#include "core/canvas/tools.h"
#include "core/common/texts.h"
#include "core/model/store.h"
#include "core/render/recording_surface.h"
#include "support/fixtures.h"

#include "support/store_invariants.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace kestro::test {

inline size_t at(int32_t i) {
    return static_cast<size_t>(i);
}

inline int32_t addAtom(Document& doc, float x, float y, int32_t type = Element::C) {
    ensureHeadroom(doc);
    const int32_t index = appendAtom(doc);
    Atom& a = doc.atoms[at(index)];
    a.type = type;
    a.x = x;
    a.y = y;
    return index;
}

inline void addPlainBond(Document& doc, int32_t a, int32_t b, int32_t type = 1) {
    ensureHeadroom(doc);
    ASSERT_TRUE(addBond(doc, a, b, type, 0, 1.3f, 1.0f, 0, 0, 0));
}

inline int32_t addStructure(Document& doc, ObjectType type, float x, float y, float x2 = 0,
                            float y2 = 0) {
    ensureHeadroom(doc);
    const int32_t index = appendStructure(doc);
    Structure& s = doc.structures[at(index)];
    s.type = type;
    s.x = x;
    s.y = y;
    s.x2 = x2;
    s.y2 = y2;
    return index;
}

/// A label with the box (left, top)-(right, bottom), showing `atom` or free.
inline int32_t addLabel(Document& doc, float left, float top, float right, float bottom,
                        int32_t atom = -1, uint8_t style = 0) {
    ensureHeadroom(doc);
    const int32_t index = appendLabel(doc);
    Label& l = doc.labels[at(index)];
    l.text = "X";
    l.left = left;
    l.top = top;
    l.right = right;
    l.bottom = bottom;
    l.atom = atom;
    l.formula = style;
    l.size = 12;
    if (atom >= 0) doc.atoms[at(atom)].label = index;
    return index;
}

/// A host that also records what the tools enable and grey.
class CommandHost : public FakeHost {
  public:
    std::map<int32_t, bool> commands;
    void enableCommand(int32_t id, bool enabled) override { commands[id] = enabled; }
};

/// The draw window's side of a gesture, in document units, with the last step an edit named and
/// the overlay mode that the session keeps.
struct Canvas {
    Document doc;
    Settings settings;
    CommandHost host;
    RecordingSurface measure;
    CanvasState state;
    Tool tool = Tool::Select;
    int32_t language = English;
    Rgb color{10, 20, 30};
    Change change = Change::None;
    Overlay overlayMode = Overlay::Shown;
    std::vector<LabelDialogRequest> dialogs; ///< each one cancelled

    EditContext context() {
        const auto dialog = [this](const LabelDialogRequest& r) {
            dialogs.push_back(r);
            return false;
        };
        return {doc, settings, host, measure, tool, language, color, dialog};
    }
    /// Takes what an edit reports, as the session does.
    void apply(const EditResult& r) {
        if (r.change != Change::None) change = r.change;
        if (r.overlay) overlayMode = *r.overlay;
        if (r.repaint) host.invalidate();
    }
    void move(int32_t x, int32_t y) {
        EditContext ctx = context();
        apply(toolPointerMove(ctx, state, x, y));
    }
    void press(int32_t x, int32_t y) {
        EditContext ctx = context();
        apply(toolPress(ctx, state, x, y));
    }
    void release() {
        EditContext ctx = context();
        apply(toolRelease(ctx, state));
    }
    /// The pointer comes to (x, y), which updates the hover target, then press and release.
    void click(int32_t x, int32_t y) {
        move(x, y);
        press(x, y);
        release();
    }
    void drag(int32_t x, int32_t y, int32_t tx, int32_t ty) {
        move(x, y);
        press(x, y);
        move(tx, ty);
        release();
    }
};

} // namespace kestro::test
