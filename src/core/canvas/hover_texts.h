// SPDX-License-Identifier: GPL-3.0-or-later
/// @brief The names the status bar shows for the object under the pointer.
#pragma once

#include "core/common/texts.h"
#include "core/model/object_type.h"

#include <cstdint>

namespace kestro {

/// Name of an `Atom.type`; empty outside 1..7.
Text elementName(int32_t type);
/// Name of a `Bond.type`; empty outside 1..4.
Text bondName(int32_t type);
/// Name of a graphic object hovered at its first or its second point; empty for a value of no
/// kind.
Text structureName(ObjectType type, bool secondPoint);

/// Atom labels are named in English in both languages.
inline constexpr Text atomLabelName{"Label", "Label"};
inline constexpr Text atomFormulaName{"Formula", "Formula"};
inline constexpr Text freeLabelName{"Text", "Текст"};
inline constexpr Text freeFormulaName{"Formula", "Формула"};

} // namespace kestro
