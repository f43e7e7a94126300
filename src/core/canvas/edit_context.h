// SPDX-License-Identifier: GPL-3.0-or-later
/// @brief What an edit works on and with: the drawing, the settings, the shared application
/// values and what it asks of the window around the draw window. What it changes beyond the
/// drawing it reports in an EditResult.
#pragma once

#include "core/canvas/edit_result.h"
#include "core/canvas/tool.h"
#include "core/render/surface.h"

#include <cstdint>
#include <functional>

namespace kestro {

class DrawingIndex;
class Host;
struct Document;
struct Settings;

enum class LabelDialogMode : int32_t { New = 0, Edit = 1 };

/// The label dialog's arguments: where it places a new label, and the label it edits or the
/// atom a new label will show (-1 for none).
struct LabelDialogRequest {
    int32_t x = 0, y = 0;
    LabelDialogMode mode = LabelDialogMode::New;
    int32_t label = -1, atom = -1;
    friend bool operator==(const LabelDialogRequest&, const LabelDialogRequest&) = default;
};

struct EditContext {
    Document& doc;
    Settings& settings; ///< a corner resize may keep its bond size for new bonds
    Host& host;
    Surface& measure; ///< measures label text
    Tool tool;        ///< the current tool
    int32_t language; ///< 0 English, 1 Russian
    Rgb drawingColor; ///< given to new bonds and labels
    /// Opens the modal label dialog on the drawing; true when the user confirmed it.
    std::function<bool(const LabelDialogRequest&)> openLabelDialog;
    /// Where the drawing's entries lie as the edit begins, for hit testing; none: every entry
    /// is tested.
    const DrawingIndex* index = nullptr;
};

} // namespace kestro
