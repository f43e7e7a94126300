// SPDX-License-Identifier: GPL-3.0-or-later
/// @brief What an edit reports back for the session to apply: the modified flag and the
/// overlay mode it leaves, and whether the draw window has to be painted again.
#pragma once

#include <cstdint>
#include <optional>

namespace kestro {

struct [[nodiscard]] EditResult {
    std::optional<bool> modified = std::nullopt;   ///< the modified flag's new value, if set
    std::optional<int32_t> overlay = std::nullopt; ///< the view's new overlay mode, if set
    bool repaint = false;
    /// The drawing is as it was before the edit, so what is kept about it stays valid. Only
    /// edits that know they changed nothing in the drawing say so.
    bool drawingUntouched = false;

    /// This edit followed by `later`: what the later one sets wins, repaints add up, and the
    /// drawing is untouched only when neither touched it.
    EditResult& then(const EditResult& later) {
        if (later.modified) modified = later.modified;
        if (later.overlay) overlay = later.overlay;
        repaint = repaint || later.repaint;
        drawingUntouched = drawingUntouched && later.drawingUntouched;
        return *this;
    }
    friend bool operator==(const EditResult&, const EditResult&) = default;
};

/// The overlay mode set and the window painted again.
constexpr EditResult repaintWith(int32_t overlay) {
    return {.overlay = overlay, .repaint = true};
}

} // namespace kestro
