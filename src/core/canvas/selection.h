// SPDX-License-Identifier: GPL-3.0-or-later
/// @brief The draw window's selection state: the box with its handles, the rubber band, and
/// what a selection gesture holds on to. The selected flags themselves live in the store.
#pragma once

#include "core/canvas/edit_result.h"
#include "core/canvas/view_state.h"
#include "core/common/box.h"
#include "core/common/texts.h"

#include <array>
#include <cstdint>

namespace kestro {

class Host;
struct Document;

struct RubberBand {
    bool active = false;
    int32_t startx = 0, starty = 0, endx = 0, endy = 0;
};

/// Handle ids: 1 the whole box, 2 left, 3 right, 4 top, 5 bottom middle, 6 top left,
/// 7 bottom left, 8 top right, 9 bottom right.
inline constexpr int32_t handleCount = 9;

struct Selection {
    bool exists = false; ///< a selection box is shown
    Box box;
    Box savedBox;                           ///< the box when the current gesture began
    std::array<Box, handleCount> handles{}; ///< handle n at n - 1
    int32_t grabbedHandle = 0;              ///< 0 none, 1 move, 2..9 resize
    bool resizing = false;
    bool cornerResized = false; ///< a corner handle scaled the selection since the last release
    RubberBand band;
    int32_t draggedAtom = -1; ///< the atom the position tool holds, -1 for none
};

/// The status text while a selection can be moved.
inline constexpr Text moveStructureText{"Move mouse to move structure",
                                        "Переместите мышь для изменения положения структуры"};

/// Selects the label showing the atom, if it has one.
void selectLabelOf(Document& doc, int32_t atom);
/// Selects the atom the label shows, if it shows one.
void selectAtomOf(Document& doc, int32_t label);

/// Places every selected atom and label at its anchor moved by (dx, dy).
void moveSelectedAtomsAndLabels(Document& doc, int32_t dx, int32_t dy);

/// Clears the selected flag of every atom, structure and label.
void clearSelectedFlags(Document& doc);

/// Recomputes the box and its handles from the selected objects, saves the box, shows it and
/// repaints.
EditResult computeSelectionBox(Selection& selection, const Document& doc);

/// Grows the selection over bonds to whole molecules: every atom reached gets its first label,
/// then every selected atom's ring structure is selected.
void extendToMolecules(Document& doc);

/// Whether any atom is selected.
bool atomsSelected(const Document& doc);

/// Enables (or greys) Copy and Cut on the toolbar and in the menu, Deselect All and Copy as
/// SMILES, and Clean Up Structure when an atom of `doc` is selected; greying them clears the
/// selection's formula.
void enableSelectionCommands(Host& host, const Document& doc, bool enabled);

/// Selects every atom, structure and label and takes the anchors, with the bond widths; shows
/// the box, enables the selection commands and has the host tell the formula. An empty drawing
/// is left alone.
EditResult selectAll(Document& doc, Selection& selection, int32_t language, Host& host);

/// Clears every selected flag and takes the anchors from the current positions; the box goes,
/// the overlay is shown again and the selection commands are greyed.
EditResult deselectAll(Document& doc, Selection& selection, Host& host);

/// The cursor over (px, py): the grabbed handle's, else the first handle under the pointer in
/// the order 9, 5, 7, 3, 2, 8, 4, 6, 1, else the arrow.
CanvasCursor chooseCursor(const Selection& selection, int32_t px, int32_t py);

/// Whether (px, py) lies in the box, edges included.
inline bool contains(const Box& b, int32_t px, int32_t py) {
    return px >= b.left && px <= b.right && py >= b.top && py <= b.bottom;
}

} // namespace kestro
