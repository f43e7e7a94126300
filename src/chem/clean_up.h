// SPDX-License-Identifier: GPL-3.0-or-later
/// @brief Clean Up Structure: the selected molecules laid out afresh as SMILES are drawn.
#pragma once

#include "core/formats/io_result.h"
#include "core/formats/read_context.h"

namespace kestro {

struct Document;

/// New coordinates for the selected molecules from RDKit's depictor, as `depict` lays out a
/// SMILES: each molecule (selected atoms joined by bonds) keeps the middle of its atoms and
/// takes the bond length of the settings. Wedges are drawn afresh from the stereo the drawing
/// has, ring double bonds and ring circles follow their rings, and atom labels their atoms, as
/// the editor labels them. Free labels and the other objects stay where they are. Fails,
/// changing nothing, without a selected atom or when RDKit cannot read the selection.
IoResult cleanUpSelection(Document& doc, const ReadContext& context);

} // namespace kestro
