// SPDX-License-Identifier: GPL-3.0-or-later
/// @brief What an edit reports back for the session to apply: the step it may have made in the
/// drawing, the overlay mode it leaves, and whether the draw window has to be painted again.
#pragma once

#include "core/canvas/overlay_mode.h"

#include <cstdint>
#include <optional>

namespace kestro {

/// The kind of step an edit makes in the drawing, which names it in Edit ▸ Undo and Redo.
/// An edit names the step it may have made; the history keeps it only when the drawing differs.
enum class Change : uint8_t {
    None,          ///< the drawing is as it was (a selection, a scroll, a preview)
    Draw,          ///< a template, bond, ring, arrow or delta label put on the page
    ChangeType,    ///< the change-type tool's click
    Erase,         ///< the eraser's click
    Delete,        ///< the Delete key
    Element,       ///< an element typed with the change-type tool
    BondOrder,     ///< a bond order typed with the change-type tool
    Reverse,       ///< a bond reversed with the change-type tool
    Move,          ///< the selection dragged
    Position,      ///< the position tool's drag
    Resize,        ///< the selection resized by a handle
    Paste,         ///< the internal clipboard pasted
    PasteMolecule, ///< a Molfile or SMILES of another program pasted
    Cut,           ///< the selection cut
    Recolour,      ///< the selection given a colour
    EditLabel,     ///< the label dialog's OK
    Properties,    ///< the Properties dialog's OK
    AcsStyle,      ///< the selection given the ACS 1996 document style
    CleanUp,       ///< the selected structures cleaned up
};

struct [[nodiscard]] EditResult {
    Change change = Change::None;                  ///< the step the edit may have made
    std::optional<Overlay> overlay = std::nullopt; ///< the view's new overlay mode, if set
    bool repaint = false;
    /// The drawing is as it was before the edit, so what is kept about it stays valid. Only
    /// edits that know they changed nothing in the drawing say so.
    bool drawingUntouched = false;

    /// This edit followed by `later`: what the later one sets wins, repaints add up, and the
    /// drawing is untouched only when neither touched it.
    EditResult& then(const EditResult& later) {
        if (later.change != Change::None) change = later.change;
        if (later.overlay) overlay = later.overlay;
        repaint = repaint || later.repaint;
        drawingUntouched = drawingUntouched && later.drawingUntouched;
        return *this;
    }
    friend bool operator==(const EditResult&, const EditResult&) = default;
};

/// The overlay mode set and the window painted again, after a step of the kind if one is given.
constexpr EditResult repaintWith(Overlay overlay, Change change = Change::None) {
    return {.change = change, .overlay = overlay, .repaint = true};
}

} // namespace kestro
