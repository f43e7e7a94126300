// SPDX-License-Identifier: GPL-3.0-or-later
/// @brief The program's own clipboard: the selected part of the drawing with its positions made
/// relative to the visible part of the page, pasted back as a new selected group.
#pragma once

#include "core/model/store.h"

#include <cstdint>
#include <vector>

namespace kestro {

struct ClipAtom {
    int32_t source = -1; ///< atom index in the drawing it was copied from
    int32_t type = 0;
    int32_t label = -1;
    float x = 0, y = 0;     ///< relative to the scroll offsets
    int32_t structure = -1; ///< source structure index
};

struct ClipStructure {
    int32_t source = -1;
    ObjectType type{};
    float x = 0, y = 0, x2 = 0, y2 = 0; ///< relative to the scroll offsets
    double angle = 0.0;
};

/// Labels keep their box relative to the scroll offsets and the source index of their atom;
/// bonds keep the source indices of their atoms.
struct Clipboard {
    std::vector<ClipAtom> atoms;
    std::vector<ClipStructure> structures;
    std::vector<Label> labels;
    std::vector<Bond> bonds;
};

/// Replaces the clipboard with the selected atoms, structures and labels and the bonds whose
/// two atoms are selected; (scrollX, scrollY) is the document point at the view's corner.
void copySelection(Clipboard& clip, const Document& doc, int32_t scrollX, int32_t scrollY);

/// Appends the clipboard to the drawing, 10 units right of and below where it was copied in the
/// view scrolled to (scrollX, scrollY), with every index remapped onto the new entries, which
/// are selected with their anchors at their positions. An empty clipboard adds nothing.
void pasteClipboard(const Clipboard& clip, Document& doc, int32_t scrollX, int32_t scrollY);

/// The selected atoms, structures and labels and the bonds between selected atoms as a document
/// of their own, at their places, nothing selected, with the drawing's title and author.
Document selectedPart(const Document& doc);

/// Replaces the clipboard with the whole of `doc`, positions as they are in it: pasted into a
/// view scrolled to (x, y), the copy lands 10 units right of and below (x, y) + its position.
void copyDocument(Clipboard& clip, const Document& doc);

} // namespace kestro
