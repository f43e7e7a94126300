// SPDX-License-Identifier: GPL-3.0-or-later
/// @brief The values of the label dialog: how they are filled for a label or a new one, how
/// Formula and Transparent hold each other, and what OK does to the store.
#pragma once

#include "core/render/surface.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace kestro {

struct Document;
struct Label;
struct Settings;

/// The charset list of the dialog: Default, Russian, Greek.
inline constexpr std::array<int32_t, 3> labelCharsets = {1, 204, 161};

/// Entries of the label size list (labelSizeForItem).
inline constexpr int32_t labelSizeCount = 17;

/// Position of a charset in the charset list, -1 when it has none.
int32_t charsetItem(int32_t charset);
/// Position of a size in the label size list, -1 when it has none.
int32_t sizeItem(int32_t size);

/// What the dialog shows and edits.
struct LabelForm {
    std::string text; ///< UTF-8 as typed; stored in the code page of `charset`
    bool formula = false;
    bool bold = false, underline = false, italic = false, strikeout = false;
    bool transparent = false;
    int32_t font = -1;   ///< font table index, -1 when none is chosen
    int32_t size = 12;   ///< kept as it is when the size list has no such entry
    int32_t charset = 1; ///< kept as it is when the charset list has no such entry
    Rgb color;
    Rgb background{255, 255, 255};
};

/// Which of the coupled controls can be changed.
struct LabelFormEnabled {
    bool underline, italic, strikeout, transparent, background;
};
LabelFormEnabled enabledControls(const LabelForm& form);

/// Formula style clears underline, italic and strike-out and makes the label transparent;
/// leaving it changes nothing else.
void setFormula(LabelForm& form, bool on);

/// The form of an existing label.
LabelForm labelFormFor(const Label& label);
/// The form of a new label, from the label defaults of the settings.
LabelForm newLabelForm(const Settings& settings);

/// True when the text fits a label in the code page of `charset`.
bool fitsLabelText(std::string_view utf8, int32_t charset);

/// The label the dialog edits, or where a new one goes.
struct LabelTarget {
    int32_t label = -1; ///< label being edited, -1 for a new one
    int32_t atom = -1;  ///< atom a new label belongs to, -1 for a free label
    float x = 0, y = 0; ///< top-left corner of a new label
};

/// A new label for a live atom, placed up and left of its centre until it is laid out.
LabelTarget atomLabelTarget(const Document& doc, int32_t atom);

enum class LabelChange { None, Added, Changed, Removed };

/// OK: writes the form into the target label or a new one, measures its box on `measure` and
/// lays out an atom's label on its atom. An empty text removes an edited label and adds nothing.
LabelChange applyLabelForm(Document& doc, Surface& measure, const LabelTarget& target,
                           const LabelForm& form);

} // namespace kestro
